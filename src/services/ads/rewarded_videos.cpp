/*
 * Counts rewarded videos per day in a record kept in the preferences, and passes the reward for a
 * watched video to the code that asked for it. RewardEventData reads, renews and stores the
 * counts. AdsProxy asks the ad manager whether a video is there, keeps the caller's callback and
 * runs it when the manager signals completion, which reaches it only if RewardedSubscribe ran
 * while a manager existed.
 */
#include "services/ads/rewarded_videos.h"

#include "core/clock.h"
#include "core/json.h"
#include "core/log.h"
#include "platform/preferences.h"
#include "services/ads/ads_manager.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace {

AdsProxy* g_proxy = nullptr;

// Gives nothing for an absent key or a value that is no integer, such as a string or 1.5, so the
// caller can choose the default.
std::optional<int32_t> IntField(const core::Json& record, const char* key) {
    auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer())
        return std::nullopt;
    return found->get<int32_t>();
}

} // namespace

int32_t RewardEventData::GetCurrentDate() {
    using namespace std::chrono;
    // Days are cut in UTC and counted from 1: 1 February lies 31 days after 1 January and gives
    // 32.
    const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(core::Clock::Current().NowMs())));
    const year_month_day date(day);
    return static_cast<int32_t>((day - sys_days(date.year() / January / 1)).count()) + 1;
}

std::string RewardEventData::ToJson() const {
    // The session counters are left out, so a stored record brings back the day's counts only.
    core::Json record = core::Json::object();
    record["date"] = date;
    record["ReqDay"] = ReqDay;
    record["ImpDay"] = ImpDay;
    record["LoadedDay"] = LoadedDay;
    record["place"] = static_cast<int32_t>(place);
    return core::WriteJson(record);
}

std::optional<RewardEventData> RewardEventData::FromJson(const std::string& text) {
    const std::optional<core::Json> read = core::ReadJsonObject(text);
    if (!read)
        return std::nullopt;
    const core::Json& record = *read;
    RewardEventData data;
    data.date = IntField(record, "date").value_or(0);
    data.ReqDay = IntField(record, "ReqDay").value_or(0);
    data.ImpDay = IntField(record, "ImpDay").value_or(0);
    data.LoadedDay = IntField(record, "LoadedDay").value_or(0);
    data.place = IntField(record, "place").value_or(0) == 1 ? Place::Magic : Place::Hint;
    return data;
}

RewardEventData RewardEventData::LoadEventData() {
    std::string text = platform::Preferences::Current().GetString(kPrefKey);
    if (!text.empty()) {
        auto stored = FromJson(text);
        // A record of another day is not carried on: one stored with 32 and read on day 33 gives
        // way to a fresh one, which is saved at once.
        if (stored && stored->date == GetCurrentDate())
            return *stored;
    }
    RewardEventData fresh;
    fresh.date = GetCurrentDate();
    fresh.SaveEventData();
    return fresh;
}

void RewardEventData::SaveEventData() const {
    platform::Preferences::Current().SetString(kPrefKey, ToJson());
}

// Changes the counts in memory only; SaveEventData must follow for the day's count to be stored.
void RewardEventData::IterateRequest() {
    ++ReqDay;
    ++ReqSession;
    WYLogger::vAds("rewarded. req d:" + std::to_string(ReqDay) + "s" + std::to_string(ReqSession));
}

void RewardEventData::IterateImpression() {
    ++ImpDay;
    ++ImpSession;
    WYLogger::vAds("rewarded. imp d:" + std::to_string(ImpDay) + "s" + std::to_string(ImpSession));
}

void RewardEventData::IterateLoaded() {
    ++LoadedDay;
    ++LoadedSession;
    WYLogger::vAds("rewarded. loaded d:" + std::to_string(LoadedDay) + "s" + std::to_string(LoadedSession));
}

AdsProxy::AdsProxy() {
    if (g_proxy)
        return;
    core::Log::Info("AdsProxy::Start");
    g_proxy = this;
    core::Log::Info("AdsProxy::Load");
}

AdsProxy::~AdsProxy() {
    // Only the registered proxy clears the pointer, so destroying a surplus one leaves the first
    // reachable.
    if (g_proxy == this)
        g_proxy = nullptr;
}

AdsProxy* AdsProxy::Instance() { return g_proxy; }

bool AdsProxy::HasRewarded() {
    IAdsManager* manager = AdsManager::Instance();
    if (!manager || !manager->HasRewardedVideo())
        return false;
    // The flag limits the event to one per video, however often this is asked;
    // ShowRewardedWithCallback clears it for the next.
    if (!isRewardedLoaded_) {
        isRewardedLoaded_ = true;
        AdReports::Event().Raise("ads_rewarded_loaded");
    }
    return true;
}

void AdsProxy::ShowRewardedWithCallback(std::function<void()> rewardCallback) {
    if (!HasRewarded()) {
        core::Log::Error("Trying to show not loaded rewarded ADS");
        return;
    }
    AdReports::EventAcc().Raise("acc_watch_ad", 1);
    isRewardedLoaded_ = false;
    // Stored before the video starts, so a completion signalled during that call already finds it.
    rewardCallback_ = std::move(rewardCallback);
    AdsManager::Instance()->ShowRewardedVideo();
}

void AdsProxy::RewardedSubscribe() {
    if (IAdsManager* manager = AdsManager::Instance())
        rewardSubscription_ = manager->RewardedVideoComplete().Connect([this] { OnRewardedCompleted(); });
}

void AdsProxy::OnRewardedCompleted() {
    if (!rewardCallback_)
        return;
    // Taken out of the member before it runs, so it runs once, and a callback that starts another
    // video can store a new one without losing it.
    auto callback = std::move(rewardCallback_);
    rewardCallback_ = nullptr;
    callback();
}
