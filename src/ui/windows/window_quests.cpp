/*
 * Tracks the current location's quests and trophies and shows them in a window with two tabs.
 * QuestTrophyController rebuilds its lists and the HUD counter when a scene loads and when the
 * game reports a change. WindowQuestTrophy reads those lists on opening, puts completed entries
 * first and fills pooled QuestMono and TrophyMono rows, which then refresh themselves in Step. A
 * claim goes from the row to Adventure::AddQuest, which must accept the quest before the reward is
 * paid, and ends in RemoveQuest, which rebuilds the quest tab.
 */
#include "ui/windows/window_quests.h"

#include "core/log.h"
#include "core/numeric.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/sprite_atlas.h"
#include "state/adventure.h"
#include "state/quest.h"
#include "state/statistics.h"
#include "state/stats.h"
#include "tables/data_tables.h"
#include "tables/game_texts.h"
#include "tables/number_text.h"
#include "ui/hud/buy_panel.h"
#include "ui/tutorial/tutorial_queries.h"
#include "ui/ui_host.h"
#include "ui/widgets/button_click_notify.h"
#include "ui/widgets/tab_animator.h"
#include "ui/windows/playthrough_facts.h"
#include "ui/windows/window_manager.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <optional>

namespace ui {
namespace {

void SetShown(engine::Object* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

/// Completed entries first, each group in the order given.
template <typename T, typename Done>
std::vector<T> CompletedFirst(const std::vector<T>& items, Done done) {
    // Works on a copy, so the controller's list keeps its order. With B and D completed, A, B, C,
    // D becomes B, D, A, C.
    std::vector<T> ordered = items;
    std::stable_partition(ordered.begin(), ordered.end(), done);
    return ordered;
}

} // namespace

// SetColorSprites reads each set by position: main panel, icon background, slider background.
// Swapping entries inside a set would put the sprites on the wrong images.
const std::array<TrophyMono::ColourSet, 4> WindowQuestTrophy::kColoredTrophyTextures = {{
    {"jtrophy_panel_color1", "iconpanel_color_red", "back_trophy_color1"},
    {"jtrophy_panel_color3", "iconpanel_color_blue", "back_trophy_color3"},
    {"jtrophy_panel_color4", "iconpanel_color_purple", "back_trophy_color4"},
    {"jtrophy_panel_color2", "iconpanel_color_green", "back_trophy_color2"},
}};

void UIButtonQuestTrophy::Wake() {
    if (btnOpenQuestWindow_)
        Follow(btnOpenQuestWindow_->OnClick, [this] { OnClickOpenQuestWindow(); });
    // The badge stays hidden until the controller reports a count above zero.
    if (counterBG_)
        counterBG_->SetActive(false);
}

void UIButtonQuestTrophy::OnClickOpenQuestWindow() {
    Host().PlaySound("click");
    if (UIManager* manager = UIManager::Instance())
        manager->ShowWindow(UIManager::WINDOW_QUESTS_TROPHY);
    ButtonClickNotify::Notify(GetObject().Name());
}

void UIButtonQuestTrophy::UpdateCounter(const std::string& text, bool shown) {
    if (counterBG_)
        counterBG_->SetActive(shown);
    if (txtCounter_)
        txtCounter_->SetText(text);
}

void QuestTrophyController::Wake() {
    Singleton::Wake();
    FetchQuests();
}

void QuestTrophyController::FetchQuests() {
    // Rows are grouped by thread and then by the goal name before the colon, in table order.
    // GetSliderRange depends on that order to find the step before a quest.
    _questDict.clear();
    for (const auto& row : data::quest::items) {
        const auto colon = row.goal1.find(':');
        // A goal needs exactly one colon: "kills:50" is filed under "kills", while "kills" and
        // "kills:50:2" are logged and left out.
        if (colon == std::string::npos || row.goal1.find(':', colon + 1) != std::string::npos) {
            core::Log::Info("Quest Trophy Controller: can't parse quest goal : {}", row.id);
            continue;
        }
        // The groups hold addresses of table rows, so the table must not be rebuilt or moved after
        // this.
        _questDict[row.thread][row.goal1.substr(0, colon)].push_back(&row);
    }
}

// Returns how much a quest adds to the previous one of its thread and goal name: after a goal of
// 50, a goal of 120 gives 70. A quest that cannot be placed, or a goal that is not a number, gives
// -1.
float QuestTrophyController::GetSliderRange(const Quest& quest) const {
    const data::quest* own = quest.GetQuestData();
    const auto thread = own ? _questDict.find(own->thread) : _questDict.end();
    if (!own || thread == _questDict.end()) {
        core::Log::Info("Quest Trophy Controller: dict doesn't contain quest {}", quest.GetID());
        return -1;
    }
    const auto colon = own->goal1.find(':');
    const auto list = thread->second.find(own->goal1.substr(0, colon));
    if (list == thread->second.end()) {
        core::Log::Info("Quest Trophy Controller: dict doesn't contain goal of the quest {}", quest.GetID());
        return -1;
    }
    const auto& rows = list->second;
    // Rows are matched by address, not by id, so the quest must point at the table's own row.
    const auto at = std::find(rows.begin(), rows.end(), own);
    if (at == rows.end()) {
        core::Log::Info("Quest Trophy Controller: dict doesn't contain the quest data {}", quest.GetID());
        return -1;
    }
    auto goalOf = [](const data::quest& row) -> std::optional<double> {
        const std::string text = row.goal1.substr(row.goal1.find(':') + 1);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text after the colon must be a number; "50x" parses as far as 50 but is
        // refused because characters remain.
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    };
    const auto goal = goalOf(*own);
    if (!goal)
        return -1;
    // The first step has nothing to subtract and returns its full goal.
    if (at == rows.begin())
        return static_cast<float>(*goal);
    const auto previous = goalOf(**std::prev(at));
    return previous ? static_cast<float>(*goal - *previous) : -1.0f;
}

void QuestTrophyController::Start() {
    // An unlock changes which quests are listed, a completion changes only the count, and an added
    // quest can change both.
    Follow(Quest::OnQuestUnlockedEvent, [this](Quest&) { UpdateListQuests(); });
    Follow(Quest::OnQuestCompletedEvent, [this](Quest&) { QuestCountUpdate(); });
    Adventure& game = Host().Playthrough();
    Follow(game.OnQuestAddedEvent, [this](Quest&) {
        UpdateListQuests();
        QuestCountUpdate();
    });
    Follow(game.OnTrophyAddedEvent, [this](Trophy&) { UpdateListTrophies(); });
}

void QuestTrophyController::OnLoadScene(const std::string&) {
    SceneIsLoaded = true;
    UpdateListQuests();
    QuestCountUpdate();
    UpdateListTrophies();
}

void QuestTrophyController::OnBeforeUnloadScene() {
    SceneIsLoaded = false;
    // Clearing also lets go of the shared quests and trophies, so the controller does not keep
    // them alive between scenes.
    quests_.clear();
    trophies_.clear();
}

void QuestTrophyController::UpdateListQuests() {
    quests_.clear();
    Adventure& game = Host().Playthrough();
    // Completed quests stay in the list, because their rows are where the reward is claimed.
    for (const auto& quest : game.GetTrackedQuests().Values())
        if (quest->GetLocation() == game.GetCurrentLocation() && quest->IsUnlocked())
            quests_.push_back(quest);
}

void QuestTrophyController::QuestCountUpdate() {
    Adventure& game = Host().Playthrough();
    int count = 0;
    // Counted from the tracked quests rather than from quests_, so the result does not depend on
    // whether UpdateListQuests ran first.
    for (const auto& quest : game.GetTrackedQuests().Values())
        if (quest->GetLocation() == game.GetCurrentLocation() && quest->IsUnlocked() && quest->IsCompleted())
            ++count;
    if (btnQuestTrophy_)
        btnQuestTrophy_->UpdateCounter(fmt::format("{}", count), count > 0);
}

// Builds one entry per run of neighbouring rows with the same thread, skipping other locations.
// The entry shows the tracked trophy, or else the last earned one. Two earned rows, one tracked
// and one visible but untracked give opened 3 and max 4.
void QuestTrophyController::UpdateListTrophies() {
    trophies_.clear();
    Adventure& game = Host().Playthrough();
    const std::string& location = game.GetCurrentLocation();
    std::string run;
    TrophyEntity entry;
    bool trackedFound = false;
    for (const auto& row : data::trophy::items) {
        if (row.location != location)
            continue;
        // A new thread name closes the entry before it, so the rows of a thread must stand
        // together in the table; a thread split by another one would give two entries.
        if (row.thread != run) {
            if (entry.trophy && !run.empty())
                trophies_.push_back(entry);
            run = row.thread;
            entry = {};
            trackedFound = false;
        }
        if (const auto* earned = game.GetTrophies().FindShared(row.id)) {
            // Once a tracked trophy is found, an earned one further down still counts but no
            // longer replaces it.
            if (!trackedFound)
                entry.trophy = *earned;
            ++entry.max;
            ++entry.opened;
        } else if (game.IsTrophyTracked(row.id)) {
            // A tracked trophy that is secret is neither shown nor counted, so the totals do not
            // give it away.
            if (auto tracked = game.GetTrackedTrophy(row.id); tracked && !tracked->GetIsSecret()) {
                entry.trophy = tracked;
                trackedFound = true;
                ++entry.max;
                ++entry.opened;
            }
        } else if (!row.secret) {
            ++entry.max;
        }
    }
    // No further row closes the last run, so it is added here. A thread with nothing earned or
    // tracked has no trophy and is left out.
    if (entry.trophy)
        trophies_.push_back(entry);
}

void QuestMono::Describe(engine::Fields& fields) {
    fields("txtTitle", txtTitle_)("txtDesc", txtDesc_)("imgIcon", imgIcon_)("btnClaim", btnClaim_);
    fields("txtBtnClaim", txtBtnClaim_)("txtBtnRewardValue", txtBtnRewardValue_)("imgBtnRewardIcon",
                                                                                 imgBtnRewardIcon_);
    fields("slider", slider_)("txtSlider", txtSlider_);
}

void QuestMono::Wake() {
    // ClaimReward reads quest_ at the time of the click, so this one connection serves whichever
    // quest the pooled row was last given.
    if (btnClaim_)
        Follow(btnClaim_->OnClick, [this] { ClaimReward(); });
}

void QuestMono::Setup(WindowQuestTrophy& window, std::shared_ptr<Quest> quest) {
    window_ = engine::Ref<WindowQuestTrophy>(&window);
    quest_ = std::move(quest);
    // A pooled row may have shown a completed quest before; a leftover true would stop Step from
    // updating it.
    isComplete_ = false;
    const std::string& id = quest_->GetID();
    // The names carry the quest id, and ClaimReward passes the button's name on to
    // ButtonClickNotify, so its listeners can tell which quest was clicked.
    GetObject().SetName("Quest." + id);
    if (btnClaim_)
        btnClaim_->GetObject().SetName("ClaimReward." + id);
    const data::quest* row = data::quest::get(id, true);
    if (!row)
        return;
    if (imgIcon_) {
        const std::string icon = UIManager::GetIcon(row->icon);
        const auto* canvas = imgIcon_->GetObject().GetComponentInParent<engine::Canvas>();
        // The sprite is checked only if a parent canvas with an atlas is found; otherwise the name
        // is used as it is.
        if (icon.empty() || (canvas && canvas->Sprites() && !canvas->Sprites()->Has(icon))) {
            core::Log::Error("No icon for quest: {}", id);
            imgIcon_->SetSprite("");
        } else {
            imgIcon_->SetSprite(icon);
        }
    }
    if (imgBtnRewardIcon_) {
        std::string icon;
        // Cash pays the location's currency and a booster shows its own icon, so neither is left blank.
        if (row->reward_type == "mana")
            icon = "energy";
        else if (row->reward_type == "currency")
            icon = row->reward_value == "diamond" ? "diamond" : UIManager::GetIconCurrency();
        else if (row->reward_type == "cash") {
            // Cash names the location whose currency it pays.
            icon = UIManager::GetIconCurrencyByAlign(row->reward_value);
            if (icon.empty())
                icon = UIManager::GetIconCurrency();
        } else if (const data::booster* booster = data::booster::get(row->reward_value, false))
            icon = booster->icon;
        if (icon.empty())
            core::Log::Error("No reward sprite for quest: {}", id);
        imgBtnRewardIcon_->SetSprite(icon);
    }
    UpdateProgress();
    const double amount = GameUtils::str2double(row->reward_amount);
    const int length = GameUtils::GetNumberLength(amount);
    if (txtBtnRewardValue_)
        txtBtnRewardValue_->SetText(fmt::format("+{}{}", GameUtils::ConvertNumberToFormat(amount, length),
                                                GameUtils::ConvertNumberToName(length, true)));
    // The locked look is set first because UpdateStatus only ever switches to the claimable one;
    // without this a reused row could keep an enabled button.
    if (btnClaim_)
        btnClaim_->SetInteractable(false);
    if (txtBtnClaim_)
        txtBtnClaim_->SetColour(TextColours::Gray);
    UpdateStatus();
}

void QuestMono::UpdateStatus() {
    if (!quest_)
        return;
    isComplete_ = quest_->IsCompleted();
    if (!isComplete_)
        return;
    if (btnClaim_)
        btnClaim_->SetInteractable(true);
    if (txtBtnClaim_)
        txtBtnClaim_->SetColour(TextColours::Green);
}

// GetQuestLocal fills the texts, goal and current value through its last four arguments, all from
// one call, so the bar and the text agree.
void QuestMono::UpdateProgress() {
    if (!quest_)
        return;
    std::string title, desc;
    float goal = 0, current = 0;
    GameUtils::Loc::GetQuestLocal(quest_->GetID(), PlaythroughFactsOf(Host().Playthrough()), title, desc,
                                  goal, current);
    // Progress beyond the goal is cut: 130 of 100 shows as 100/100. The inner max keeps the upper
    // bound at zero or more, as std::clamp is undefined when the bounds are reversed.
    current = std::clamp(current, 0.0f, std::max(goal, 0.0f));
    if (txtDesc_)
        txtDesc_->SetText(desc);
    if (txtTitle_)
        txtTitle_->SetText(title);
    if (slider_) {
        slider_->SetRange(0, goal);
        slider_->SetValueWithoutNotify(current);
    }
    // Up to seven significant digits without trailing zeros, so 12.5 of 50 reads 12.5/50.
    if (txtSlider_)
        txtSlider_->SetText(fmt::format("{:.7g}/{:.7g}", current, goal));
}

void QuestMono::Step() {
    // Progress is polled until completion is seen. UpdateProgress still runs in that last pass, so
    // the bar shows the final value before the polling ends.
    if (quest_ && !isComplete_) {
        UpdateStatus();
        UpdateProgress();
    }
}

void QuestMono::ClaimReward() {
    // A click is dropped while the window does not take clicks; a row without a window goes
    // straight to the quest checks.
    if (window_ && !window_->TakesClicks())
        return;
    if (!quest_ || !quest_->IsCompleted() || !quest_->IsUnlocked()) {
        core::Log::Error("[{}]: Trying to claim wrong quest reward", GetObject().Path());
        return;
    }
    if (btnClaim_)
        ButtonClickNotify::Notify(btnClaim_->GetObject().Name());
    Adventure& game = Host().Playthrough();
    // The quest must be accepted before anything is paid; a refusal leaves without reward, save or
    // statistics.
    if (!game.AddQuest(quest_))
        return;
    const data::quest* row = quest_->GetQuestData();
    if (!row)
        row = data::quest::get(quest_->GetID(), true);
    if (row) {
        const double amount = GameUtils::str2double(row->reward_amount);
        // The same amount goes in twice, as a double and as a 64-bit integer. The saturating cast
        // holds a value too large for the integer at its limit, where a plain cast would be
        // undefined.
        const Adventure::RewardStruct reward =
            game.ProcessReward(quest_->GetID(), row->reward_type, row->reward_value, amount,
                               core::SaturatingCast<int64_t>(amount));
        // The flight starts from the icon while the row still stands in the list; RemoveQuest
        // returns the row to the pool.
        if (imgIcon_)
            Host().FlyReward(imgIcon_->GetObject(), reward, 4);
    }
    // Saved after AddQuest and ProcessReward, so the claimed quest and its reward go into the same
    // save.
    game.Save();
    Statistics::EVENT_ACC("acc_quest_claim", 1, true);
    // This must stay last: the rebuild may take this same row from the pool and give it another
    // quest.
    if (window_)
        window_->RemoveQuest(*this);
}

void TrophyMono::Describe(engine::Fields& fields) {
    fields("txtTitle", txtTitle_)("txtDescription", txtDescription_)("sliderProgress", sliderProgress_);
    fields("txtProgress", txtProgress_)("imgIcon", imgIcon_)("imgBgMain", imgBgMain_)("imgBgIcon",
                                                                                      imgBgIcon_);
    fields("imgBgSlider", imgBgSlider_);
}

void TrophyMono::Setup(std::shared_ptr<Trophy> trophy, int, int, const ColourSet& colours) {
    trophy_ = std::move(trophy);
    const std::string id = trophy_ ? trophy_->GetID() : std::string();
    // A failure while reading the table or the texts is logged and goes no further, so the row
    // still gets its colours and the window goes on filling the others.
    try {
        const data::trophy* row = data::trophy::get(id, true);
        if (row && imgIcon_)
            imgIcon_->SetSprite(UIManager::GetIcon(row->icon));
        std::string title, desc, needed, type;
        GameUtils::Loc::GetTrophyLocal(id, title, desc, needed, type);
        // This names the statistic that Step reads for the progress; while it is empty, Step does
        // nothing.
        type_ = type;
        goal_ = GameUtils::str2double(needed);
        if (txtTitle_)
            txtTitle_->SetText(title);
        if (txtDescription_)
            txtDescription_->SetText(desc);
    } catch (const std::exception& error) {
        core::Log::Error("[{}]: Cannot setup trophy mono: {}", GetObject().Path(), id);
        core::Log::Error("{}", error.what());
    }
    SetColorSprites(colours);
}

void TrophyMono::SetColorSprites(const ColourSet& colours) {
    if (imgBgIcon_)
        imgBgIcon_->SetSprite(UIManager::GetIcon(colours[1]));
    if (imgBgMain_)
        imgBgMain_->SetSprite(UIManager::GetIcon(colours[0]));
    if (imgBgSlider_)
        imgBgSlider_->SetSprite(UIManager::GetIcon(colours[2]));
}

void TrophyMono::Step() {
    if (!trophy_ || type_.empty())
        return;
    // Rounded down so that a partial step never looks finished: 9.8 of 10 counts as 9.
    UpdateValue(std::floor(Host().Playthrough().GetStats().Get(type_)), goal_);
}

void TrophyMono::UpdateValue(double current, double needed) {
    // A statistic can run past the goal, so 130 of 100 is shown as 100 in both the slider and the
    // text.
    current = std::min(current, needed);
    if (sliderProgress_) {
        sliderProgress_->SetRange(0, static_cast<float>(needed));
        sliderProgress_->SetValueWithoutNotify(static_cast<float>(current));
    }
    if (txtProgress_)
        txtProgress_->SetText(GameUtils::GetFormattedNumber(current) + "/" +
                              GameUtils::GetFormattedNumber(needed));
}

void WindowQuestTrophy::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("questTemplate", questTemplate_)("trophyTemplate", trophyTemplate_)("tabQuest", tabQuest_);
    fields("tabTrophy", tabTrophy_)("scrollRectQuest", scrollQuest_)("scrollRectTrophy", scrollTrophy_);
}

void WindowQuestTrophy::Wake() {
    tabAnimator_ = engine::Ref<UITabAnimator>(
        GetObject().GetComponentInChildren<UITabAnimator>(engine::Include::Inactive));
}

engine::ScrollView* WindowQuestTrophy::ScrollOf(bool quests) {
    auto& scroll = quests ? scrollQuest_ : scrollTrophy_;
    const auto& tab = quests ? tabQuest_ : tabTrophy_;
    // A scroll view that was not assigned is searched for below its tab, hidden ones included, and
    // then kept for later calls.
    if (!scroll && tab)
        scroll = engine::Ref<engine::ScrollView>(
            tab->GetComponentInChildren<engine::ScrollView>(engine::Include::Inactive));
    return scroll.Get();
}

engine::Object* WindowQuestTrophy::ContentOf(bool quests) {
    engine::ScrollView* scroll = ScrollOf(quests);
    return scroll && scroll->Content() ? &scroll->Content()->GetObject() : nullptr;
}

void WindowQuestTrophy::OnEnable() {
    DialogWindow::OnEnable();
    // The resting x of each tab is read on every opening, before a slide can move it. SwitchTab
    // measures from it and OnDisable puts it back.
    if (engine::Object* content = ContentOf(true))
        startXQuest_ = content->GetTransform().LocalPosition().x;
    if (engine::Object* content = ContentOf(false))
        startXTrophy_ = content->GetTransform().LocalPosition().x;
    if (tabAnimator_)
        tabAnimator_->OnClickTabsAction.Connect(whileOpen_, [this](bool first) {
            // The tabs cannot be switched by a click while a tutorial is running.
            if (TutorialQueries::IsTutorialActive())
                return;
            Host().PlaySound("swap");
            SwitchTab(first);
        });
    UpdateQuests();
    UpdateTrophies();
    OpenTabTasks();
}

void WindowQuestTrophy::OnDisable() {
    DialogWindow::OnDisable();
    whileOpen_.Clear();
    for (bool quests : {true, false})
        if (engine::Object* content = ContentOf(quests)) {
            // The slide is stopped before the position is restored, or it would go on moving the
            // content. A leftover offset would also be taken as the resting x at the next opening.
            engine::Tweens::Kill(content->GetTransform());
            glm::vec3 at = content->GetTransform().LocalPosition();
            at.x = quests ? startXQuest_ : startXTrophy_;
            content->GetTransform().SetLocalPosition(at);
        }
}

void WindowQuestTrophy::UpdateQuests() {
    // The old rows go back to the pool before new ones are taken, so they can be reused. Without a
    // controller the tab is left empty.
    for (auto& row : questList_)
        if (row)
            GetWorld().Pool().Return(row->GetObject());
    questList_.clear();
    auto* controller = QuestTrophyController::Instance();
    if (!controller)
        return;
    engine::Object* content = ContentOf(true);
    const auto quests = CompletedFirst(
        controller->Quests(), [](const std::shared_ptr<Quest>& quest) { return quest->IsCompleted(); });
    for (const auto& quest : quests) {
        engine::Ref<engine::Object> object = GetWorld().Pool().Take(questTemplate_, content);
        auto* row = object ? object->GetComponent<QuestMono>() : nullptr;
        if (!row)
            continue;
        if (content)
            object->SetParent(content, false);
        // The scale is set outright, so the row does not depend on what its earlier use left
        // behind.
        object->GetTransform().SetLocalScale(glm::vec3(1));
        row->Setup(*this, quest);
        questList_.emplace_back(row);
    }
}

void WindowQuestTrophy::UpdateTrophies() {
    for (auto& row : trophyList_)
        if (row)
            GetWorld().Pool().Return(row->GetObject());
    trophyList_.clear();
    auto* controller = QuestTrophyController::Instance();
    if (!controller)
        return;
    engine::Object* content = ContentOf(false);
    const auto trophies =
        CompletedFirst(controller->Trophies(), [](const QuestTrophyController::TrophyEntity& e) {
            return e.trophy && e.trophy->IsCompleted();
        });
    for (std::size_t i = 0; i < trophies.size(); ++i) {
        engine::Ref<engine::Object> object = GetWorld().Pool().Take(trophyTemplate_, content);
        auto* row = object ? object->GetComponent<TrophyMono>() : nullptr;
        if (!row)
            continue;
        if (content)
            object->SetParent(content, false);
        object->GetTransform().SetLocalScale(glm::vec3(1));
        // The colour follows the place in the list, not the trophy: rows 0 to 3 take the four sets
        // in turn and row 4 starts again with the first.
        row->Setup(trophies[i].trophy, trophies[i].opened, trophies[i].max,
                   kColoredTrophyTextures[i % kColoredTrophyTextures.size()]);
        trophyList_.emplace_back(row);
    }
}

// Shows the quest tab at once, without a slide, so each opening starts there whatever tab was open
// before.
void WindowQuestTrophy::OpenTabTasks() {
    isFirstTab_ = true;
    SetShown(tabQuest_.Get(), true);
    SetShown(tabTrophy_.Get(), false);
    if (tabAnimator_)
        tabAnimator_->SetTab(true);
}

void WindowQuestTrophy::Slide(bool quests, float from, float to, float delay, bool hideAfter) {
    engine::Object* content = ContentOf(quests);
    if (!content)
        return;
    engine::Transform& transform = content->GetTransform();
    // A slide still running on this content is ended first, so two tweens do not pull its x in
    // different directions.
    engine::Tweens::Kill(transform);
    glm::vec3 at = transform.LocalPosition();
    at.x = from;
    // The start is applied at once, even with a delay, so arriving content waits at the side and
    // not at its resting place.
    transform.SetLocalPosition(at);
    engine::Tween tween = engine::Tweens::LocalMoveX(transform, to, kSlideSeconds);
    tween.SetDelay(delay).SetEase(hideAfter ? engine::Ease::InCubic : engine::Ease::OutCubic);
    if (hideAfter) {
        // The callback holds a reference to the tab instead of this window, and checks it in case
        // the tab is gone when the slide ends.
        engine::Ref<engine::Object> tab(quests ? tabQuest_.Get() : tabTrophy_.Get());
        tween.OnComplete([tab] {
            if (tab)
                tab->SetActive(false);
        });
    }
}

void WindowQuestTrophy::SwitchTab(bool firstTab) {
    isFirstTab_ = firstTab;
    const bool leaving = !firstTab;
    const float leavingStart = leaving ? startXQuest_ : startXTrophy_;
    const float arrivingStart = firstTab ? startXQuest_ : startXTrophy_;
    // Both tabs move the same way. Going to trophies, the quests run from their resting x to
    // kSlide below it, while the trophies come from kSlide above theirs; going back reverses both.
    const float direction = firstTab ? 1.0f : -1.0f;
    // The leaving tab has to be active for its slide to be seen; Slide hides it when the movement
    // is complete.
    SetShown((leaving ? tabQuest_ : tabTrophy_).Get(), true);
    Slide(leaving, leavingStart, leavingStart + direction * kSlide, 0, true);
    SetShown((firstTab ? tabQuest_ : tabTrophy_).Get(), true);
    if (engine::ScrollView* scroll = ScrollOf(firstTab))
        scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1.0f});
    // The short delay lets the old tab start moving out before the new one comes in.
    Slide(firstTab, arrivingStart - direction * kSlide, arrivingStart, 0.2f, false);
}

void WindowQuestTrophy::RemoveQuest(QuestMono& row) {
    for (auto it = questList_.begin(); it != questList_.end(); ++it)
        if (it->Get() == &row) {
            GetWorld().Pool().Return(row.GetObject());
            questList_.erase(it);
            // The erase invalidates the iterator, so the loop must end here.
            break;
        }
    // The rebuild reads the controller's list, not questList_, so a claimed quest disappears only
    // if the controller has already dropped it.
    UpdateQuests();
}

void WindowQuestTrophy::OnClickClose() {
    // During this one tutorial step the close button does nothing, so the window stays open for
    // it.
    if (TutorialQueries::IsActiveTutorialIs("tutor_8.03"))
        return;
    Host().PlaySound("window_action");
    CloseSelf();
}

} // namespace ui
