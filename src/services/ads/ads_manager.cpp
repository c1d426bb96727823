/*
 * Decides when banners, interstitials and rewarded videos may appear and passes the permitted
 * requests to an ad network object. SetParams loads the stored configuration or a default, Init
 * then asks the server for a newer one and creates the network, and the reply is parsed, saved and
 * partly merged into the running configuration. AdsManager registers one instance whose
 * implementation the game reaches through Instance. Most entry points do nothing until the network
 * exists, and again once ads are disabled. Times run on core::Clock, in milliseconds for pauses
 * and in seconds for the interstitial interval.
 */
#include "services/ads/ads_manager.h"

#include "core/clock.h"
#include "core/json.h"
#include "core/log.h"
#include "core/numeric.h"
#include "core/random.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "services/android_bridge.h"
#include "services/screen_utils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kConfigTimeoutSeconds = 5.0;
constexpr int kFallbackApiLevel = 15;
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

// The registered manager, set by the first constructor to run and cleared by that same object's
// destructor.
AdsManager* g_manager = nullptr;

// Server names of the placements, searched in both directions by ParsePlacement and
// AdPlacementToString. A placement missing here is dropped from server replies.
const std::pair<AdPlacement, const char*> kPlacementTexts[] = {
    {AdPlacement::Solved, "game_complete"},      {AdPlacement::GameboardBack, "gameScreen_back"},
    {AdPlacement::GameboardStart, "start_game"}, {AdPlacement::MenuNav, "tabMenu"},
    {AdPlacement::FeedNav, "tabMyFeed"},         {AdPlacement::LibNav, "tabLibrary"},
    {AdPlacement::AppResume, "appResume"},       {AdPlacement::AppLaunch, "appLaunch"},
};

// Limits instead of wrapping: 3000000000 becomes 2147483647.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), kMaxInt));
}

/// A field of a plain record: its value when present and of the right kind, else the kind's default.
int32_t Int(const core::Json& record, const char* key) {
    if (!record.is_object())
        return 0;
    auto found = record.find(key);
    if (found == record.end() || !found->is_number())
        return 0;
    // Whole numbers are read at 64 bits first, so that a value too large for 32 bits is clamped
    // rather than cut.
    if (found->is_number_integer())
        return Clamp32(found->get<int64_t>());
    return core::SaturatingCast<int32_t>(found->get<double>());
}

float Float(const core::Json& record, const char* key) {
    auto found = record.find(key);
    return found != record.end() && found->is_number() ? found->get<float>() : 0.0f;
}

bool Bool(const core::Json& record, const char* key) {
    auto found = record.find(key);
    return found != record.end() && found->is_boolean() && found->get<bool>();
}

std::string Text(const core::Json& record, const char* key) {
    auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

const core::Json* Object(const core::Json& record, const char* key) {
    auto found = record.find(key);
    return found != record.end() && found->is_object() ? &*found : nullptr;
}

std::vector<int32_t> IntList(const core::Json& record, const char* key) {
    std::vector<int32_t> list;
    auto found = record.find(key);
    // An item that is no whole number becomes 0 instead of being dropped, because placements and
    // chances are paired by index: [100, "x", 50] reads as 100, 0, 50.
    if (found != record.end() && found->is_array())
        for (const auto& item : *found)
            list.push_back(item.is_number_integer() ? Clamp32(item.get<int64_t>()) : 0);
    return list;
}

// The keys must match those in RewardConfigFrom, which reads this record back from the
// preferences.
core::Json RewardConfigJson(const RewardConfig& c) {
    return core::Json{{"dailyBonus", c.dailyBonus},
                      {"timingBonus", c.timingBonus},
                      {"timingBonusShowTime", c.timingBonusShowTime},
                      {"timingInterval", c.timingInterval},
                      {"colorSelectedTime", core::JsonFloat(c.colorSelectedTime)},
                      {"emptyHintsTime", core::JsonFloat(c.emptyHintsTime)},
                      {"hintStreakTime", core::JsonFloat(c.hintStreakTime)},
                      {"hintStreakCheckerTime", core::JsonFloat(c.hintStreakCheckerTime)},
                      {"actionTimersEnabled", c.actionTimersEnabled}};
}

RewardConfig RewardConfigFrom(const core::Json& r) {
    RewardConfig c;
    c.dailyBonus = Int(r, "dailyBonus");
    c.timingBonus = Int(r, "timingBonus");
    c.timingBonusShowTime = Int(r, "timingBonusShowTime");
    c.timingInterval = Int(r, "timingInterval");
    c.colorSelectedTime = Float(r, "colorSelectedTime");
    c.emptyHintsTime = Float(r, "emptyHintsTime");
    c.hintStreakTime = Float(r, "hintStreakTime");
    c.hintStreakCheckerTime = Float(r, "hintStreakCheckerTime");
    c.actionTimersEnabled = Bool(r, "actionTimersEnabled");
    return c;
}

bool IsTabletScreen() { return ScreenUtils::CanFitTabletBanner(); }

} // namespace

bool AdsConfig::HasPlacement(AdPlacement placement) const {
    return !adsDisabled && std::find(placements.begin(), placements.end(), placement) != placements.end();
}

bool AdsConfig::HasBannerPlacement(BannerPlacement placement) const {
    return !adsDisabled && bannerPlaces &&
           std::find(bannerPlaces->begin(), bannerPlaces->end(), placement) != bannerPlaces->end();
}

// Pairs the first match in placements with the chance at the same index; a placement beyond the
// end of chances gets 0. Each call that finds the placement draws anew, so asking twice can give
// two different answers.
bool AdsConfig::WantToShowPlacement(AdPlacement placement) const {
    if (!HasPlacement(placement))
        return false;
    auto index = std::find(placements.begin(), placements.end(), placement) - placements.begin();
    const int32_t chance = static_cast<std::size_t>(index) < chances.size() ? chances[index] : 0;
    return core::Random::Range(0, 100) < chance;
}

// Merges only the interstitial settings. The disabled flag, banner settings and rewards of the
// running configuration stay as they were; since OnConfigReply saves the whole new configuration,
// those take effect when SetParams next loads it.
void AdsConfig::Update(const AdsConfig* newConfig) {
    if (!newConfig)
        return;
    startInterval = newConfig->startInterval;
    placements = newConfig->placements;
    chances = newConfig->chances;
    appResumeFsBlockTime = newConfig->appResumeFsBlockTime;
}

std::string AdsConfig::ToJson() const {
    core::Json record = core::Json::object();
    record["adsDisabled"] = adsDisabled;
    core::Json list = core::Json::array();
    // Enums are stored as their numbers, so renumbering one changes the meaning of configurations
    // already saved.
    for (auto p : placements)
        list.push_back(static_cast<int32_t>(p));
    record["placements"] = list;
    record["chances"] = chances;
    record["startInterval"] = startInterval;
    record["bannerPos"] = static_cast<int32_t>(bannerPos);
    // Absent banner places are written as an empty list and an absent reward record as a default
    // one, so the difference between absent and empty is lost on reading back.
    core::Json places = core::Json::array();
    if (bannerPlaces)
        for (auto p : *bannerPlaces)
            places.push_back(static_cast<int32_t>(p));
    record["bannerPlaces"] = places;
    record["rewardConfig"] = RewardConfigJson(rewardConfig.value_or(RewardConfig{}));
    record["appResumeFsBlockTime"] = appResumeFsBlockTime;
    return core::WriteJson(record);
}

// Returns nothing only when the text is no readable JSON object. Missing or mistyped fields read
// as zero, false or an empty list, so an older record still loads.
std::optional<AdsConfig> AdsConfig::FromJson(const std::string& text) {
    const std::optional<core::Json> read = core::ReadJsonObject(text);
    if (!read)
        return std::nullopt;
    const core::Json& record = *read;
    AdsConfig config;
    config.adsDisabled = Bool(record, "adsDisabled");
    for (int32_t p : IntList(record, "placements"))
        config.placements.push_back(static_cast<AdPlacement>(p));
    config.chances = IntList(record, "chances");
    config.startInterval = Int(record, "startInterval");
    config.bannerPos = static_cast<BannerPosition>(Int(record, "bannerPos"));
    config.bannerPlaces.emplace();
    for (int32_t p : IntList(record, "bannerPlaces"))
        config.bannerPlaces->push_back(static_cast<BannerPlacement>(p));
    if (const core::Json* reward = Object(record, "rewardConfig"))
        config.rewardConfig = RewardConfigFrom(*reward);
    config.appResumeFsBlockTime = Int(record, "appResumeFsBlockTime");
    return config;
}

namespace AdsUtils {

// Empty and unreadable text both give no configuration, which SetParams answers by storing the
// default one.
std::optional<AdsConfig> LoadAdsConfig() {
    std::string text = platform::Preferences::Current().GetString(cfgKey);
    if (text.empty()) {
        WYLogger::vCore("cfg str is empty");
        return std::nullopt;
    }
    WYLogger::vCore("cfg str: " + text);
    return AdsConfig::FromJson(text);
}

void SaveConfig(const AdsConfig* config) {
    if (!config)
        return;
    // This changes the value in memory; it reaches the disk with the next Preferences::Flush.
    platform::Preferences::Current().SetString(cfgKey, config->ToJson());
    WYLogger::vAds("saving new cfg");
}

RewardConfig DefaultRewardConfig() {
    RewardConfig c;
    c.dailyBonus = 1;
    c.timingBonus = 2;
    c.timingBonusShowTime = 10;
    c.timingInterval = 300;
    return c;
}

AdsConfig DefaultConfig() {
    AdsConfig c;
    // The two lists run in parallel: entry n of chances belongs to entry n of placements.
    c.placements = {AdPlacement::Solved, AdPlacement::GameboardStart};
    c.chances = {100, 100};
    c.startInterval = 90;
    c.bannerPos = BannerPosition::Bottom;
    c.bannerPlaces = std::vector<BannerPlacement>{BannerPlacement::Gameboard};
    c.rewardConfig = DefaultRewardConfig();
    return c;
}

// The match is exact, including case; other text gives Unknown, which ConfigFromResponse skips.
AdPlacement ParsePlacement(const std::string& text) {
    for (const auto& [placement, name] : kPlacementTexts)
        if (text == name)
            return placement;
    return AdPlacement::Unknown;
}

std::string AdPlacementToString(AdPlacement placement) {
    for (const auto& [p, name] : kPlacementTexts)
        if (p == placement)
            return name;
    return "unknown";
}

BannerPlacement ParseBannerPlacement(const std::string& text) {
    if (text == "game_screen")
        return BannerPlacement::Gameboard;
    if (text == "game_result")
        return BannerPlacement::Solved;
    if (text == "all_tabs")
        return BannerPlacement::Menu;
    return BannerPlacement::Unknown;
}

BannerPosition ParseBannerPosition(const std::string& text) {
    if (text == "top")
        return BannerPosition::Top;
    if (text == "bottom")
        return BannerPosition::Bottom;
    return BannerPosition::None;
}

// Translates the server's reply, whose field names and units differ from the stored form that
// FromJson reads. Throws when the reply is no JSON object; OnConfigReply catches that. Other gaps
// are filled with limits or defaults.
AdsConfig ConfigFromResponse(const std::string& responseText) {
    core::Json reply = core::ReadJson(responseText);
    if (!reply.is_object())
        throw std::runtime_error("the configuration is not a JSON object");
    AdsConfig config;
    // A missing field reads as 0 here and therefore disables ads.
    config.adsDisabled = Int(reply, "ad_module_active") == 0;
    // Milliseconds become whole seconds: 90000 gives 90, 1500 gives 1, and a negative delay gives
    // 0.
    config.startInterval = std::max(0, Int(reply, "interstitial_delay_onstart") / 1000);
    // Stays in milliseconds, since HasInterstitial compares it with a pause measured in them. A
    // value of 5000 is cut to 3000.
    config.appResumeFsBlockTime = std::clamp(Int(reply, "app_resume_interstitial_block_time"), 0, 3000);
    auto fullscreen = reply.find("fullscreen_showing_config");
    if (fullscreen != reply.end() && fullscreen->is_array()) {
        for (const auto& item : *fullscreen) {
            AdPlacement placement =
                item.is_object() ? ParsePlacement(Text(item, "id")) : AdPlacement::Unknown;
            // Skipping before either list grows keeps placements and chances aligned.
            if (placement == AdPlacement::Unknown)
                continue;
            config.placements.push_back(placement);
            // A missing chance counts as 0, and 250 is cut to 100.
            config.chances.push_back(std::clamp(Int(item, "chance"), 0, 100));
        }
    }
    const core::Json* banner = Object(reply, "banner_showing_config");
    const core::Json* ids = nullptr;
    // Without an array of ids the banner record is ignored and the position stays None.
    if (banner && banner->contains("id") && banner->at("id").is_array())
        ids = &banner->at("id");
    config.bannerPos = BannerPosition::None;
    if (ids) {
        config.bannerPos = ParseBannerPosition(Text(*banner, "show"));
        // With no valid position bannerPlaces stays absent, and HasBannerPlacement then answers
        // false for any placement.
        if (config.bannerPos != BannerPosition::None) {
            config.bannerPlaces.emplace();
            for (const core::Json& name : *ids) {
                auto place = ParseBannerPlacement(name.is_string() ? name.get<std::string>() : std::string{});
                if (place != BannerPlacement::Unknown)
                    config.bannerPlaces->push_back(place);
            }
        }
    }
    if (const core::Json* rewarded = Object(reply, "rewarded_config")) {
        RewardConfig c;
        // The lower limits keep missing or zero values usable: an absent bonus becomes 1 hint.
        c.dailyBonus = std::clamp(Int(*rewarded, "dailyBonusHints"), 1, 1000);
        c.timingBonus = std::clamp(Int(*rewarded, "timingBonusHints"), 1, 1000);
        // Divided before the limit applies, so 10500 gives 10 seconds and 400 gives 1 rather than
        // 0.
        c.timingBonusShowTime = std::clamp(Int(*rewarded, "timingBonusShowTime") / 1000, 1, kMaxInt);
        c.timingInterval =
            std::clamp(Int(*rewarded, "timingBonusInterval") / 1000, r_minTimingInterval, kMaxInt);
        config.rewardConfig = c;
    } else {
        config.rewardConfig = DefaultRewardConfig();
    }
    return config;
}

} // namespace AdsUtils

// An empty endpoint leaves the URL empty, which RequestConfig takes as the sign to send nothing.
// The start time is the zero point for SecondsSinceStart.
AdsManagerTAdsImpl::AdsManagerTAdsImpl(const std::string& endpoint)
    : adsUrl_(endpoint.empty() ? std::string{} : endpoint + kConfigPath),
      startTime_(core::Clock::Current().NowMs()) {
    WYLogger::vCore("using AdsManagerTAdsImpl");
}

RewardConfig AdsManagerTAdsImpl::GetRewardConfig() const {
    // A stored record can be present yet hold only zeros, as ToJson writes one even when there was
    // none, so validity is checked besides presence.
    if (adsConfig_ && adsConfig_->rewardConfig && adsConfig_->rewardConfig->IsValid())
        return *adsConfig_->rewardConfig;
    core::Log::Error("***ALERT. Missing reward config");
    return AdsUtils::DefaultRewardConfig();
}

// Both arguments are ignored. Run this before Init, which needs the loaded configuration for the
// banner position and the tablet flag for the request.
void AdsManagerTAdsImpl::SetParams(const std::string&, int32_t) {
    isTablet_ = IsTabletScreen();
    adsConfig_ = AdsUtils::LoadAdsConfig();
    if (!adsConfig_) {
        adsConfig_ = AdsUtils::DefaultConfig();
        AdsUtils::SaveConfig(&*adsConfig_);
    }
    rewardInfo_ = RewardEventData::LoadEventData();
}

// The network must exist before SubscribeReward, which uses it unchecked, and before DisableAds,
// which otherwise has nothing to switch off.
void AdsManagerTAdsImpl::Init() {
    if (adsDisabled_)
        return;
    RequestConfig();
    IAds& ads = CreateAdsNetwork();
    ads.SetBannerPosition(adsConfig_ ? adsConfig_->bannerPos : BannerPosition::None);
    SubscribeReward();
    if (adsConfig_ && adsConfig_->adsDisabled)
        DisableAds();
}

// Creates the network on the first call and returns the same one afterwards. If ConsentProvider
// was asked earlier, its object is used, so that consent and ads share one instance. ads_ owns
// nothing; it points into consentProvider_ or ownNetwork_.
IAds& AdsManagerTAdsImpl::CreateAdsNetwork() {
    if (!ads_) {
        if (consentProvider_) {
            ads_ = consentProvider_.get();
        } else {
            ownNetwork_ = std::make_unique<TAdsNetwork>();
            ads_ = ownNetwork_.get();
        }
        ads_->EnableAds();
    }
    return *ads_;
}

// Forwards the network's completion event to the manager's own event. The flag tells
// LoadRewardedVideo that the link already exists.
void AdsManagerTAdsImpl::SubscribeReward() {
    rewardSubscription_ = ads_->RewardedComplete().Connect([this] { rewardedVideoComplete_.Raise(); });
    rewardInited_ = true;
}

void AdsManagerTAdsImpl::RequestConfig() {
    // Without an endpoint the stored or default configuration stays in use, as after a failed request.
    if (adsUrl_.empty())
        return;
    core::Log::Info("[ADS] request config from {}", adsUrl_);
    // A level that is not positive is replaced by the fallback, so the form then says Android15.
    const int apiLevel = services::AndroidBridge::ApiLevel();
    platform::FormFields form = {
        {"app_id", kAppId},
        {"app_version", platform::Device::AppVersion()},
        {"os_name", "Android"},
        {"os_version", "Android" + std::to_string(apiLevel > 0 ? apiLevel : kFallbackApiLevel)},
        {"api_version", "1.0.0"},
        {"module_version", "1.0.0"},
        {"device_type", isTablet_ ? "tablet" : "phone"},
        {"package_name", platform::Device::PackageIdentifier()},
    };
    // This JSON copy exists only for the log; the request sends the form itself.
    core::Json fields = core::Json::object();
    for (const auto& [key, value] : form)
        fields[key] = value;
    core::Log::Info("[ADS] {} {}", adsUrl_, core::WriteJson(fields));
    // The reply may arrive after this manager is gone. The callback holds a weak pointer, which
    // does not prolong the manager's life, and tests it before touching any member.
    std::weak_ptr<bool> alive = alive_;
    platform::Http::Current().PostForm(
        adsUrl_, form, kConfigTimeoutSeconds, [this, alive](const platform::HttpRequest& web) {
            if (alive.expired())
                return;
            core::Log::Info("[ADS] config reply: {}", web.Body());
            // Only a finished request with code 200 counts; otherwise OnConfigReply gets an empty
            // text and leaves everything unchanged.
            const bool success = web.GetStatus() == platform::HttpRequest::Status::Done && web.Code() == 200;
            OnConfigReply(success, success ? web.Body() : std::string{});
        });
}

void AdsManagerTAdsImpl::OnConfigReply(bool success, const std::string& text) {
    if (!success || text.empty())
        return;
    try {
        // Parsing comes first, so a reply that throws here is neither saved nor merged.
        AdsConfig config = AdsUtils::ConfigFromResponse(text);
        AdsUtils::SaveConfig(&config);
        if (adsConfig_)
            adsConfig_->Update(&config);
        // Covers a reply that arrives before Init has created the network.
        IAds& ads = CreateAdsNetwork();
        core::Log::Info("[ADS] Reinitialize confige with: {}", text);
        // The network receives the raw reply, not the parsed configuration.
        ads.Initialize(text);
        // Tested on the new configuration, because Update does not copy this flag to the running
        // one.
        if (config.adsDisabled) {
            WYLogger::vAds("disable ads from config");
            DisableAds();
        }
    } catch (const std::exception& e) {
        WYLogger::vAds(std::string("config parse ex. msg:") + e.what());
    }
}

void AdsManagerTAdsImpl::DisableAds() {
    if (adsDisabled_)
        return;
    // Must come before the flag is set: HideBanner returns at once when ads are disabled, and the
    // banner would stay up.
    HideBanner(true);
    if (ads_) {
        ads_->UtilizeBanner();
        ads_->DisableAds();
    }
    adsDisabled_ = true;
    WYLogger::vAds("AdsManager - disable ads");
}

// Also works without Init, creating the network and the reward link by itself. Once
// rewardVideoLoad_ is set, further calls return early.
void AdsManagerTAdsImpl::LoadRewardedVideo() {
    if (adsDisabled_ || rewardVideoLoad_)
        return;
    CreateAdsNetwork();
    if (!rewardInited_) {
        SubscribeReward();
        WYLogger::vAds("Init rewarded only");
    }
    WYLogger::vAds("start load reward video");
    rewardVideoLoad_ = true;
    ads_->RequestRewardedVideo();
}

bool AdsManagerTAdsImpl::HasRewardedVideo() { return !adsDisabled_ && ads_ && ads_->HasRewardedVideo(); }

void AdsManagerTAdsImpl::ShowRewardedVideo() {
    if (!adsDisabled_ && ads_)
        ads_->ShowRewardedVideo();
}

// Losing focus hides the banner but remembers its placement, so that regaining focus can show it
// again. Without a network neither direction does anything, and the pause time is not recorded
// either.
void AdsManagerTAdsImpl::OnApplicationFocus(bool hasFocus) {
    if (!ads_)
        return;
    if (hasFocus) {
        // The request to skip holds for one return only; the placement is kept, so a later return
        // shows the banner again.
        if (skipBannerAutoResume_) {
            skipBannerAutoResume_ = false;
            WYLogger::vCore("skip banner auto resume.");
            return;
        }
        if (currentBannerPlacement_ != BannerPlacement::Unknown)
            ShowBanner(currentBannerPlacement_);
        return;
    }
    if (currentBannerPlacement_ != BannerPlacement::Unknown)
        HideBanner(false);
    if (rewardInfo_)
        rewardInfo_->SaveEventData();
    // HasInterstitial measures the length of the pause from here for the AppResume placement.
    appPauseTime_ = core::Clock::Current().NowMs();
}

void AdsManagerTAdsImpl::OnDestroy() {
    if (!adsDisabled_ && ads_)
        ads_->Utilize();
}

// Call this before the network is created if both are to be the same object; CreateAdsNetwork
// looks for it only once.
IConsentProvider* AdsManagerTAdsImpl::ConsentProvider() {
    if (!consentProvider_)
        consentProvider_ = std::make_unique<TAdsNetwork>();
    return consentProvider_.get();
}

// Does not check the configured places; HasBannerPlacement answers that question.
void AdsManagerTAdsImpl::ShowBanner(BannerPlacement placement) {
    if (!ads_ || adsDisabled_)
        return;
    currentBannerPlacement_ = placement;
    ads_->ShowBanner();
    isShowingBanner_ = true;
}

void AdsManagerTAdsImpl::HideBanner(bool resetPlacement) {
    if (!ads_ || adsDisabled_)
        return;
    // Passing false keeps the placement for OnApplicationFocus to restore; true forgets it, so no
    // banner returns by itself.
    if (resetPlacement)
        currentBannerPlacement_ = BannerPlacement::Unknown;
    ads_->HideBanner();
    isShowingBanner_ = false;
}

void AdsManagerTAdsImpl::SkipAutoBannerShowOnAppResume() {
    skipBannerAutoResume_ = true;
    WYLogger::vCore("skip banner on resume is on");
}

BannerPosition AdsManagerTAdsImpl::GetBannerPosition() const {
    return ads_ && !adsDisabled_ && adsConfig_ ? adsConfig_->bannerPos : BannerPosition::None;
}

bool AdsManagerTAdsImpl::HasBannerPlacement(BannerPlacement placement) const {
    return ads_ && !adsDisabled_ && adsConfig_ && adsConfig_->HasBannerPlacement(placement);
}

bool AdsManagerTAdsImpl::HasInterstitialPlacement(AdPlacement placement) const {
    return ads_ && !adsDisabled_ && adsConfig_ && adsConfig_->HasPlacement(placement);
}

void AdsManagerTAdsImpl::ShowInterstitial(AdPlacement placement) {
    if (ads_ && !adsDisabled_)
        ads_->ShowInterstitial(placement);
}

double AdsManagerTAdsImpl::SecondsSinceStart() const {
    return static_cast<double>(core::Clock::Current().NowMs() - startTime_) / 1000.0;
}

// Starts the wait before an interstitial may show. Both values are seconds, the first counted from
// this object's construction.
void AdsManagerTAdsImpl::StartFsInterval() {
    lastShownTime_ = static_cast<float>(SecondsSinceStart());
    fsInterval_ = static_cast<float>(adsConfig_ ? adsConfig_->startInterval : 0);
    WYLogger::vAds("Start Fs Interval " + std::to_string(fsInterval_));
}

// Needs three things: the placement wins its random draw, the interval has run out, and the
// network has an ad ready. It shows nothing itself; ShowInterstitial does, without repeating these
// checks.
bool AdsManagerTAdsImpl::HasInterstitial(AdPlacement placement) {
    if (!ads_ || adsDisabled_ || !adsConfig_ || !adsConfig_->WantToShowPlacement(placement))
        return false;
    // Stays -1 in the log when no interval has been started, and the answer is then false.
    double elapsed = -1;
    bool due = false;
    if (lastShownTime_ > 0) {
        elapsed = SecondsSinceStart() - lastShownTime_;
        // The comparison is strict: started at second 10 with an interval of 90, an ad is not due
        // at second 100 but is at 101.
        due = fsInterval_ < elapsed;
    }
    const bool ready = ads_->HasInterstitial();
    // A short absence earns no ad: with a block time of 3000, a pause of 2000 milliseconds clears
    // due even though the interval has passed.
    if (placement == AdPlacement::AppResume && due && adsConfig_->appResumeFsBlockTime > 0) {
        const int64_t paused = core::Clock::Current().NowMs() - appPauseTime_;
        if (paused < adsConfig_->appResumeFsBlockTime)
            due = false;
        WYLogger::vCore("app resume. pause time: " + std::to_string(paused) +
                        " skip:" + (due ? "False" : "True"));
    }
    const bool answer = ready && due;
    WYLogger::vAds(fmt::format("d: {} lst{} w: {} would show: {}", elapsed, lastShownTime_, due, answer));
    return answer;
}

// Converts the banner's height from density-independent units to canvas units. For a phone screen
// of 1080 by 1920 at 480 dpi, the width is 360 units, so 50 units are 150 pixels; on a canvas 960
// high that gives 960 * 150 / 1920 = 75.
int32_t AdsManagerTAdsImpl::CalcBannerHeight(int32_t canvasHeight) {
    if (!ads_ || adsDisabled_) {
        WYLogger::vAds("bh = 0. ads is disabled");
        return 0;
    }
    // -1 asks for the built-in canvas height of the device kind.
    if (canvasHeight == -1)
        canvasHeight = isTablet_ ? 2927 : 1920;
    const int bannerDp = isTablet_ ? 90 : 50;
    const int width = platform::Device::ScreenWidth();
    const int height = platform::Device::ScreenHeight();
    const float dpi = platform::Device::Dpi();
    if (height > 0 && dpi > 0) {
        // The shorter side is used, so turning the device does not change the pixel height.
        const double dpWidth = std::min(width, height) * 160.0 / dpi;
        const int pxHeight = core::SaturatingCast<int>(bannerDp * (std::min(width, height) / dpWidth));
        const int result = core::SaturatingCast<int>(static_cast<double>(canvasHeight) * pxHeight / height);
        WYLogger::vAds("cal android banner canvas height: " + std::to_string(result) +
                       " pxHeight: " + std::to_string(pxHeight));
        return result;
    }
    WYLogger::vAds("banner height ex. fallback calc");
    // A height of 1 stands in when none is known, which avoids dividing by zero. A dpi of 0 makes
    // the result 0.
    const double screen = height > 0 ? height : 1;
    return core::SaturatingCast<int32_t>(std::round(bannerDp * (dpi / 160.0) * (canvasHeight / screen)));
}

// A further manager created while one is registered stays empty, with no implementation, and
// leaves the registered one in charge.
AdsManager::AdsManager(const std::string& endpoint) {
    if (g_manager)
        return;
    core::Log::Info("AdsManager Awake");
    iAdsManager_ = std::make_unique<AdsManagerTAdsImpl>(endpoint);
    g_manager = this;
}

AdsManager::~AdsManager() {
    // An empty duplicate must not shut down the network or clear the registration of the real
    // manager.
    if (g_manager != this)
        return;
    iAdsManager_->OnDestroy();
    g_manager = nullptr;
}

// Null before the first manager exists and after it is destroyed, so callers need to check.
IAdsManager* AdsManager::Instance() { return g_manager ? g_manager->iAdsManager_.get() : nullptr; }

void AdsManager::OnApplicationFocus(bool hasFocus) {
    // Duplicates have no implementation and ignore the event.
    if (iAdsManager_)
        iAdsManager_->OnApplicationFocus(hasFocus);
}
