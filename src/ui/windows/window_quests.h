#pragma once

#include "city/scene_load.h"
#include "engine/scene/singleton.h"
#include "ui/windows/dialog_window.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Quest;
class Trophy;

namespace data {
struct quest;
} // namespace data

namespace engine {
class ScrollView;
}

namespace ui {

class UITabAnimator;
class WindowQuestTrophy;

/// The HUD button of the quests window, with a badge counting the quests ready to claim.
class UIButtonQuestTrophy final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("btnOpenQuestWindow", btnOpenQuestWindow_)("counterBG", counterBG_)("txtCounter", txtCounter_);
    }

    void UpdateCounter(const std::string& text, bool shown);

protected:
    void Wake() override;

private:
    void OnClickOpenQuestWindow();

    engine::Ref<engine::Button> btnOpenQuestWindow_;
    engine::Ref<engine::Object> counterBG_;
    engine::Ref<engine::Label> txtCounter_;
};

/// Keeps the current location's open quests and one trophy per trophy series for the quests window, and
/// the count of claimable quests on its HUD button.
class QuestTrophyController final : public engine::Singleton<QuestTrophyController>,
                                    public city::SceneLoadListener {
public:
    struct TrophyEntity {
        std::shared_ptr<Trophy> trophy;
        int opened = 0;
        int max = 0;
    };

    void Describe(engine::Fields& fields) override { fields("btnQuestTrophy", btnQuestTrophy_); }

    const std::vector<std::shared_ptr<Quest>>& Quests() const { return quests_; }
    const std::vector<TrophyEntity>& Trophies() const { return trophies_; }

    void UpdateListQuests();
    void UpdateListTrophies();
    void QuestCountUpdate();
    /// Indexes the quest rows by thread and goal statistic.
    void FetchQuests();
    /// How much a quest adds to the goal of the one before it in its thread and statistic; -1 when unknown.
    float GetSliderRange(const Quest& quest) const;

    void OnLoadScene(const std::string& scene) override;
    void OnBeforeUnloadScene() override;
    void OnUnloadScene() override {}

protected:
    void Wake() override;
    void Start() override;

private:
    engine::Ref<UIButtonQuestTrophy> btnQuestTrophy_;
    std::map<std::string, std::map<std::string, std::vector<const data::quest*>>> _questDict;
    std::vector<std::shared_ptr<Quest>> quests_;
    std::vector<TrophyEntity> trophies_;
};

/// One quest of the quests window: its progress, and the claim button that pays its reward.
class QuestMono final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Setup(WindowQuestTrophy& window, std::shared_ptr<Quest> quest);
    void ClaimReward();
    void UpdateStatus();
    void UpdateProgress();

protected:
    void Wake() override;
    void Step() override;

private:
    engine::Ref<engine::Label> txtTitle_;
    engine::Ref<engine::Label> txtDesc_;
    engine::Ref<engine::Image> imgIcon_;
    engine::Ref<engine::Button> btnClaim_;
    engine::Ref<engine::Label> txtBtnClaim_;
    engine::Ref<engine::Label> txtBtnRewardValue_;
    engine::Ref<engine::Image> imgBtnRewardIcon_;
    engine::Ref<engine::Slider> slider_;
    engine::Ref<engine::Label> txtSlider_;
    std::shared_ptr<Quest> quest_;
    bool isComplete_ = false;
    engine::Ref<WindowQuestTrophy> window_;
};

/// One trophy series of the quests window: the trophy to earn next and how far its statistic has come.
class TrophyMono final : public engine::Component {
public:
    using ColourSet = std::array<std::string, 3>;

    void Describe(engine::Fields& fields) override;

    void Setup(std::shared_ptr<Trophy> trophy, int openSeries, int maxSeries, const ColourSet& colours);
    void UpdateValue(double current, double needed);

protected:
    void Step() override;

private:
    void SetColorSprites(const ColourSet& colours);

    engine::Ref<engine::Label> txtTitle_;
    engine::Ref<engine::Label> txtDescription_;
    engine::Ref<engine::Slider> sliderProgress_;
    engine::Ref<engine::Label> txtProgress_;
    engine::Ref<engine::Image> imgIcon_;
    engine::Ref<engine::Image> imgBgMain_;
    engine::Ref<engine::Image> imgBgIcon_;
    engine::Ref<engine::Image> imgBgSlider_;
    std::string type_;
    // Goals and progress stay doubles: trophy goals go far beyond 32 bits.
    double goal_ = 0;
    std::shared_ptr<Trophy> trophy_;
};

/// The quests and trophies window: the location's quests to claim, and its trophy series.
class WindowQuestTrophy final : public DialogWindow {
public:
    static constexpr float kSlide = 1000.0f;
    static constexpr float kSlideSeconds = 0.3f;

    void Describe(engine::Fields& fields) override;

    void UpdateQuests();
    void UpdateTrophies();
    void OpenTabTasks();
    void RemoveQuest(QuestMono& row);
    void SwitchTab(bool firstTab);
    void OnClickClose() override;
    int QuestCount() const { return static_cast<int>(questList_.size()); }
    bool IsFirstTab() const { return isFirstTab_; }

    static const std::array<TrophyMono::ColourSet, 4> kColoredTrophyTextures;

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScrollView* ScrollOf(bool quests);
    engine::Object* ContentOf(bool quests);
    void Slide(bool quests, float from, float to, float delay, bool hideAfter);

    engine::Prefab questTemplate_;
    engine::Prefab trophyTemplate_;
    engine::Ref<engine::Object> tabQuest_;
    engine::Ref<engine::Object> tabTrophy_;
    engine::Ref<engine::ScrollView> scrollQuest_;
    engine::Ref<engine::ScrollView> scrollTrophy_;
    engine::Ref<UITabAnimator> tabAnimator_;
    std::vector<engine::Ref<QuestMono>> questList_;
    std::vector<engine::Ref<TrophyMono>> trophyList_;
    float startXQuest_ = 0;
    float startXTrophy_ = 0;
    bool isFirstTab_ = true;
    core::Subscriptions whileOpen_;
};

} // namespace ui
