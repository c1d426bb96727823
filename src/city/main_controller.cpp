#include "city/main_controller.h"

#include "city/business_mono.h"
#include "city/buy_panel_view.h"
#include "city/camera_spots.h"
#include "city/city_host.h"
#include "city/effects/money_label.h"
#include "city/sound_player.h"
#include "city/swipe_controller.h"
#include "core/log.h"
#include "engine/scene/world.h"
#include "platform/preferences.h"
#include "platform/reminders.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/daily_offer.h"
#include "state/delta_time.h"
#include "state/spell.h"
#include "state/statistics.h"
#include "state/stats.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/scene_names.h"

namespace city {

namespace {
constexpr const char* kBuyButtonPrefix = "BuyBusiness.";

void PlaySound(const std::string& id) {
    if (auto* sound = SoundPlayController::Instance())
        sound->Play(id);
}
} // namespace

Adventure& MainController::Game() const { return Playthrough(); }

BuyPanelView* MainController::Panel() const {
    auto* object = buyBusinessPanel.Get();
    return object ? object->GetComponent<BuyPanelView>() : nullptr;
}

LockPanelView* MainController::LockPanel() const {
    auto* object = lockMessageHolder.Get();
    return object ? object->GetComponentInChildren<LockPanelView>(engine::Include::Inactive) : nullptr;
}

void MainController::Wake() {
    Singleton::Wake();
    m_swipeController = engine::Ref<SwipeController>(GetWorld().FindComponent<SwipeController>());
    if (auto* swipe = m_swipeController.Get()) {
        Follow(swipe->OnSlideLeft, [this] { PrevBusiness(); });
        Follow(swipe->OnSlideRight, [this] { NextBusiness(); });
    }
    MoneyAnimationMono::SetTemplate(moneyLabel);
    core::Log::Info("Init business");
}

void MainController::OnEnable() {
    Adventure* game = CityHost::Current().GetAdventure();
    if (!game)
        return;
    game->OnSpellActivatedEvent.Connect(spellEvents, [this](Spell&, bool wasActive) {
        if (!wasActive)
            ++runningSpells;
    });
    game->OnSpellDeactivatedEvent.Connect(spellEvents, [this](Spell&) { --runningSpells; });
}

void MainController::Start() {
    InitRateUsTimer();
    Follow(CameraController::OnCameraLoadedAction,
           [this](CameraBrainEvents* brain) { OnCameraLoaded(brain); });
    Adventure& game = Game();
    CityHost::Current().LoadLocationScene(GameUtils::LocationToScene(game.GetCurrentLocation()));
    game.GetOffer().Init();
}

void MainController::OnDestroy() {
    brainReached = {};
    Singleton::OnDestroy();
}

void MainController::InitRateUsTimer() {
    Adventure& game = Game();
    if (game.GetStats().Get("gPlayTime") <= 1)
        game.SetRateUsTimer(data::general::rateus::init_delay);
}

void MainController::OnCameraLoaded(CameraBrainEvents* brain) {
    _brain = engine::Ref<CameraBrainEvents>(brain);
    brainReached = brain ? brain->OnCameraReachTarget.Connect([this] { _isMovingCamera = false; })
                         : core::Subscription{};
    _isMovingCamera = false;
}

BusinessMono* MainController::GetCurrentBusines() const { return _current.Get(); }

MainController::BusinessData MainController::FindBusinessData(const std::string& id) const {
    for (const BusinessData& entry : _businessesOrder)
        if (entry._data && entry._data->id == id)
            return entry;
    core::Log::Error("[{}]: Business order not found: {}", GetObject().Path(), id);
    return {};
}

bool MainController::IsFirstLockedBusiness(const std::string& businessId) const {
    if (_businessesOrder.empty())
        return false;
    const BusinessData* first = &_businessesOrder.front();
    for (const BusinessData& entry : _businessesOrder)
        if (entry.IsValid() && entry._mono->Get() && !entry._mono->Get()->IsActivated()) {
            first = &entry;
            break;
        }
    return first->_data && first->_data->id == businessId;
}

Business* MainController::GetNextBusiness() const {
    if (_businessesOrder.empty())
        return nullptr;
    const auto& entry = _businessesOrder[(currentIndex + 1) % _businessesOrder.size()];
    return entry._data ? Game().GetBusiness(entry._data->id) : nullptr;
}

Business* MainController::GetPrevBusiness() const {
    if (_businessesOrder.empty())
        return nullptr;
    const int n = static_cast<int>(_businessesOrder.size());
    const auto& entry = _businessesOrder[(currentIndex - 1 + n) % n];
    return entry._data ? Game().GetBusiness(entry._data->id) : nullptr;
}

void MainController::FrameStep() {
    if (!SceneIsLoaded)
        return;
    Adventure& game = Game();
    game.Update();
    game.GetStats().Update();
    OfferOfflineProfit();
    if (auto* panel = Panel())
        panel->SetBuyButton(currentCount >= 1 &&
                            game.CanRemoveCurrency(currentPrice, game.GetCurrentLocationCurrency()));
    UpdateMultipliers();
}

void MainController::OfferOfflineProfit() {
    Adventure& game = Game();
    DeltaTime& time = game.GetDeltaTime();
    CityHost& host = CityHost::Current();
    if (!time.HasOfflineTime() || host.IsAnyWindowOpened())
        return;
    const int64_t seconds = time.GetOfflineSec();
    if (game.OfflineProfit <= 1.0)
        return;
    if (host.IsTutorialActive()) {
        game.AddCurrency(game.OfflineProfit + game.OfflineBonusProfit, game.GetCurrentLocationCurrency());
        time.ResetOfflineTime();
        return;
    }
    host.ShowWelcome(game.OfflineProfit, game.OfflineBonusProfit, seconds);
    host.ShowWindow("WindowWelcome");
}

void MainController::UpdateMultipliers() {
    currentPrice = 0;
    currentCount = 0;
    BusinessMono* shop = _current.Get();
    if (!shop || !shop->Get())
        return;
    Adventure& game = Game();
    shop->Get()->GetCountAndPrice(currentPrice, currentCount, _currentBuyMultiplier,
                                  game.GetCurrency(game.GetCurrentLocationCurrency()));
    if (auto* panel = Panel())
        panel->SetMultiplier(_currentBuyMultiplier, currentPrice, currentCount);
}

void MainController::ToggleNextBuyMultiplier() {
    if (CityHost::Current().IsActiveTutorialIs("tutor_9") && _currentBuyMultiplier == -1)
        return;
    PlaySound("switch");
    _currentBuyMultiplier = _currentBuyMultiplier == 1 ? -1 : 1;
    UpdateMultipliers();
    FrameStep();
}

void MainController::SetButtonMuliplier(int value) {
    _currentBuyMultiplier = value;
    UpdateMultipliers();
    FrameStep();
}

void MainController::CheckBusinessLock() {
    BusinessMono* shop = _current.Get();
    if (!shop || !shop->Get())
        return;
    const int level = shop->Get()->GetLevel();
    if (level <= 0) {
        _prevBuyMultiplier = _currentBuyMultiplier;
        _currentBuyMultiplier = 1;
        UpdateMultipliers();
        if (auto* lock = LockPanel())
            lock->SetActivateCost(currentPrice);
    } else if (_prevBuyMultiplier != 0) {
        _currentBuyMultiplier = _prevBuyMultiplier;
        _prevBuyMultiplier = 0;
    }
    if (auto* holder = lockMessageHolder.Get())
        holder->SetActive(level <= 0);
    if (auto* panel = Panel())
        panel->SetButtonHolder(level > 0);
}

void MainController::BuyBusiness() {
    BusinessMono* shop = _current.Get();
    if (shop && shop->Get())
        UpgradeBusiness(*shop->Get(), currentCount, currentPrice);
}

void MainController::UpgradeBusiness(Business& business, int count, double price) {
    CityHost& host = CityHost::Current();
    if (!host.CanLevelUp())
        return;
    if (business.IsActivating()) {
        core::Log::Error("Business is activating! Can't buy.");
        return;
    }
    Adventure& game = Game();
    const std::string currency = game.GetCurrentLocationCurrency();
    if (!game.CanRemoveCurrency(price, currency)) {
        core::Log::Error("[{}]: Cant remove currency", GetObject().Path());
        return;
    }
    game.RemoveCurrency(price, currency);
    const std::string id = business.GetID();
    if (!business.IsActivated()) {
        business.StartActivation();
        Statistics::EVENT(Statistics::BUSINESS_ACTIVATE, id, true);
        OnBusinessStartOpeningAction.Raise(business);
    }
    if (!business.IsActivated())
        return;
    if (business.GetLevel() == 0) {
        Statistics::EVENT_UNLOCK_ACHIEVMENT(id);
        Statistics::EVENT(Statistics::BUSINESS_OPEN, id, true);
        OnBusinessOpenedEvent.Raise(business);
    }
    Statistics::EVENT_ACC(Statistics::ACC_LEVELUP_BUSINESS + id, count, false);
    game.Collect("build", id, count);
    business.AddLevel(count);
    business.RecalcProgress();
    if (BusinessData entry = FindBusinessData(id); entry.IsValid())
        entry._mono->Upgrade(count);
    if (auto* panel = Panel())
        panel->AnimateBusinessIcon();
    UpdateBusinessButtons();
    PlaySound("use_skill");
    platform::Preferences::Current().SetInt(kLastBusinessKey, currentIndex);
    UpdateBusinessProgress();
    FrameStep();
    Statistics::EVENT_ACC(Statistics::ACC_LEVELUP, count, true);
    game.Save();
}

void MainController::InitCurrentBusiness() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(_businessesOrder.size()) ||
        !_businessesOrder[currentIndex].IsValid()) {
        core::Log::Error("[{}]: UpdateBusiness: empty by index", GetObject().Path());
        return;
    }
    _current = _businessesOrder[currentIndex]._mono;
}

void MainController::UpdateIconBusiness() {
    if (auto* panel = Panel(); panel && _current)
        panel->SetBusinessIcon(_current->Id());
}

void MainController::UpdateIconCurrency() {
    if (auto* panel = Panel())
        panel->SetCurrencyIcon(Game().GetCurrentLocationCurrency());
}

void MainController::UpdateBusinessProgress() {
    BusinessMono* shop = _current.Get();
    auto* panel = Panel();
    if (!panel || !shop || !shop->Get())
        return;
    float fraction = 0;
    int reached = 0, needed = 0;
    shop->Get()->GetProgressValues(fraction, reached, needed);
    panel->SetProgress(shop->Get()->GetLevel(), reached, needed, fraction);
}

void MainController::UpdateBusinessButtons() {
    BusinessMono* shop = _current.Get();
    if (auto* panel = Panel(); panel && shop && shop->Get())
        panel->UpdateButtons(*shop->Get());
}

void MainController::UpdateBusiness() {
    InitCurrentBusiness();
    UpdateIconBusiness();
    UpdateBusinessProgress();
    CheckBusinessLock();
    UpdateBusinessButtons();
}

void MainController::CameraToBusiness(Business& business, bool) {
    FindBusinessData(business.GetID());
    if (auto* panel = Panel())
        panel->SetNameButton(kBuyButtonPrefix + business.GetID());
    CameraSpot::Activate(business.GetID());
    OnBusinessChangedEvent.Raise(business);
}

int MainController::ApplyShopLock(int oldIndex, int index) const {
    if (!data::general::config::shop_lock)
        return index;
    auto activated = [this](int i) {
        const BusinessData& entry = _businessesOrder[i];
        return entry._data && Game().GetBusiness(entry._data->id)->IsActivated();
    };
    return !activated(oldIndex) && !activated(index) ? 0 : index;
}

void MainController::SelectIndex(int index) {
    currentIndex = index;
    UpdateBusiness();
    _isMovingCamera = true;
    if (BusinessMono* shop = _current.Get(); shop && shop->Get())
        CameraToBusiness(*shop->Get(), false);
}

void MainController::NextBusiness() {
    if (_isMovingCamera || !CityHost::Current().CanSwap() || _businessesOrder.empty())
        return;
    const int old = currentIndex;
    int index = old + 1;
    if (index >= static_cast<int>(_businessesOrder.size()))
        index = 0;
    index = ApplyShopLock(old, index);
    if (index != old)
        SelectIndex(index);
}

bool MainController::CanStepBack() {
    const CityHost& host = CityHost::Current();
    return host.CanSwap() && !host.IsActiveTutorialIs("tutor_10") && !host.IsActiveTutorialIs("tutor_5.2");
}

void MainController::PrevBusiness() {
    if (_isMovingCamera || !CanStepBack() || _businessesOrder.empty())
        return;
    core::Log::Info("PrevBusiness");
    const int old = currentIndex;
    int index = old - 1;
    if (index < 0) {
        index = static_cast<int>(_businessesOrder.size()) - 1;
        const BusinessData& last = _businessesOrder[index];
        if (!last._data || !Game().GetBusiness(last._data->id)->IsActivated())
            return;
    }
    index = ApplyShopLock(old, index);
    if (index != old)
        SelectIndex(index);
}

void MainController::MoveCameraToBusiness(Business& business) {
    if (_isMovingCamera)
        return;
    for (int i = 0; i < static_cast<int>(_businessesOrder.size()); ++i) {
        const BusinessData& entry = _businessesOrder[i];
        if (!entry._data || entry._data->id != business.GetID())
            continue;
        if (entry._mono.Get() == _current.Get())
            return;
        _current = entry._mono;
        SelectIndex(i);
        return;
    }
}

void MainController::ChangeBusiness(Business& business, bool fast) {
    bool found = false;
    for (int i = 0; i < static_cast<int>(_businessesOrder.size()); ++i)
        if (_businessesOrder[i]._data && _businessesOrder[i]._data->id == business.GetID()) {
            currentIndex = i;
            found = true;
            break;
        }
    if (!found)
        core::Log::Error("Business not found: Business");
    UpdateBusiness();
    if (BusinessMono* shop = _current.Get(); shop && shop->Get())
        CameraToBusiness(*shop->Get(), fast);
}

void MainController::Abdicate() {
    Game().Abdicate();
    CityHost::Current().ReloadMainScene();
}

void MainController::ClearLocalNotifications() { platform::Reminders::CancelAll(); }

void MainController::OnPushNotificationsReceived(const std::string& payload) {
    core::Log::Info("Received push notificaiton: \n{}", payload);
}

void MainController::SetCurrentFloor() {
    const std::string scene = CityHost::Current().CurrentLocationScene();
    if (scene == "Level_Apo")
        _aligment = "apocalypse";
    else if (scene == "Level_MegaMall")
        _aligment = "neutral";
    else if (scene == "Level_Fantasy")
        _aligment = "trader";
}

void MainController::UpdateBusinessOrder() {
    _businessesOrder.clear();
    std::vector<BusinessMono*> shops = GetWorld().FindComponents<BusinessMono>();
    core::Log::Info("------------------------------------------NEW ORDER");
    Adventure& game = Game();
    for (const auto& row : data::business::items) {
        game.GetBusiness(row.id);
        if (!game.IsBusinessUnlocked(row.id, _aligment))
            continue;
        BusinessData entry{&row, {}};
        for (BusinessMono* shop : shops)
            if (shop->Id() == row.id) {
                entry._mono = engine::Ref<BusinessMono>(shop);
                break;
            }
        if (!entry.IsValid())
            core::Log::Error("[{}]: BusinessMono not found for: {}", GetObject().Path(), row.id);
        _businessesOrder.push_back(entry);
    }
}

void MainController::CollectData() {
    Game().OnLoadLocation();
    SetCurrentFloor();
    UpdateBusinessOrder();
    InitCurrentBusiness();
}

void MainController::OnLoadScene(const std::string&) {
    if (auto* spare = camSpare.Get())
        spare->GetObject().SetActive(false);
    Adventure& game = Game();
    for (BusinessData& entry : _businessesOrder)
        if (entry.IsValid() && game.GetBusiness(entry._data->id)->GetAlignmentType() == _aligment)
            entry._mono->Init();
    UpdateIconBusiness();
    UpdateIconCurrency();
    UpdateMultipliers();
    UpdateBusinessProgress();
    UpdateBusiness();
    if (BusinessMono* shop = _current.Get(); shop && shop->Get())
        CameraToBusiness(*shop->Get(), true);
    _isMovingCamera = false;
    core::Log::Info("Init done");
    SceneIsLoaded = true;
}

void MainController::OnBeforeUnloadScene() {
    SceneIsLoaded = false;
    _current.Reset();
    currentIndex = 0;
    _businessesOrder.clear();
    brainReached = {};
    Game().Save();
}

void MainController::OnUnloadScene() {
    if (auto* spare = camSpare.Get())
        spare->GetObject().SetActive(true);
}

} // namespace city
