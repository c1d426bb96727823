/*
 * Sets up the debugging layer of a run and takes it down again. DebugPanels puts an EventLogSink
 * in front of the current analytics sink, installs CityFigures as the panel's access to the city,
 * and creates the panel prefab when a scene loads. Its destructor undoes the two global
 * installations. RegisterDebugComponents separately makes the component types known to the
 * registry.
 */
#include "services/debug/debug_panels.h"

#include "core/signal.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "services/debug/ad_test_panel.h"
#include "services/debug/city_figures.h"
#include "services/debug/errors_window.h"
#include "services/debug/extra/debug_leftovers.h"
#include "state/statistics.h"

namespace services {
namespace {

/// Passes every event on to the services as it was and writes its id into the panel's event log.
class EventLogSink final : public AnalyticsSink {
public:
    // Keeps a reference only, so the wrapped sink must outlive this one.
    explicit EventLogSink(AnalyticsSink& next) : next_(next) {}

    void AppAnalyticsEvent(const std::string& name, const Parameters& parameters) override {
        next_.AppAnalyticsEvent(name, parameters);
    }
    void ProductDesignEvent(const std::string& id) override { next_.ProductDesignEvent(id); }
    void SocialEvent(const std::string& name, std::optional<double> value,
                     const TextParameters& parameters) override {
        next_.SocialEvent(name, value, parameters);
    }
    void AttributionEvent(const std::string& token, const TextParameters& partner,
                          const TextParameters& callback) override {
        next_.AttributionEvent(token, partner, callback);
    }
    // The one call that feeds the panel's event log; the other event calls are plain forwards. The
    // real sink gets the text first.
    void DebugEvent(const std::string& text) override {
        next_.DebugEvent(text);
        ErrorsWindow::AddEvent(text);
    }
    // The name queries go to the wrapped sink, so putting this one in front does not change the
    // event names or parameters in use.
    std::string LevelUpEventName() const override { return next_.LevelUpEventName(); }
    std::string LevelParameterName() const override { return next_.LevelParameterName(); }
    std::string UnlockAchievementEventName() const override { return next_.UnlockAchievementEventName(); }
    std::string AchievementIdParameterName() const override { return next_.AchievementIdParameterName(); }
    std::string SocialLevelAchievedEventName() const override { return next_.SocialLevelAchievedEventName(); }
    std::string SocialAchievementUnlockedEventName() const override {
        return next_.SocialAchievementUnlockedEventName();
    }
    std::string SocialDescriptionParameterName() const override {
        return next_.SocialDescriptionParameterName();
    }
    std::string AdPluginAppAnalyticsService() const override { return next_.AdPluginAppAnalyticsService(); }
    std::string AdPluginAttributionService() const override { return next_.AdPluginAttributionService(); }

    // Lets the DebugPanels destructor put the wrapped sink back.
    AnalyticsSink& Next() const { return next_; }

private:
    AnalyticsSink& next_;
};

} // namespace

// Member order matters: figures is built from world, so world must be declared first. The
// subscriptions come last and are therefore destroyed first, before the state their handler uses.
struct DebugPanels::Impl {
    engine::World& world;
    std::string adsDevUrl;
    std::unique_ptr<EventLogSink> sink;
    CityFigures figures{world};
    engine::Ref<engine::Object> panels;
    core::Subscriptions subscriptions;

    Impl(engine::World& w, std::string url) : world(w), adsDevUrl(std::move(url)) {}

    // Runs at each scene load, and the first check keeps it from making a second set of panels. If
    // the prefab gave no object, the next scene load tries again.
    void Create() {
        if (panels)
            return;
        panels = world.Instantiate(engine::Prefab{kPrefab});
        engine::Object* object = panels.Get();
        if (!object)
            return;
        world.KeepAcrossScenes(*object);
        // Inactive children are included because the statistics part may sit in a panel that is
        // still closed.
        if (auto* statistics = object->GetComponentInChildren<DebugStatistics>(engine::Include::Inactive))
            statistics->SetUrl(adsDevUrl);
    }
};

DebugPanels::DebugPanels(engine::World& world, std::string adsDevUrl)
    : impl_(std::make_unique<Impl>(world, std::move(adsDevUrl))) {
    // GetSink must be read before SetSink: afterwards it would return this very sink, and each
    // event would be forwarded to itself without end.
    impl_->sink = std::make_unique<EventLogSink>(Statistics::GetSink());
    Statistics::SetSink(impl_->sink.get());
    DebugCity::Install(&impl_->figures);
    // The panels come with the first scene and stay over every later one.
    world.OnSceneLoaded.Connect(impl_->subscriptions, [this](engine::Scene&) { impl_->Create(); });
}

// Both globals point into impl_, so they are reset here, before the members are destroyed. Each is
// reset only if it is still the one installed by this object; a replacement set by other code is
// left in place.
DebugPanels::~DebugPanels() {
    if (DebugCity::Current() == &impl_->figures)
        DebugCity::Install(nullptr);
    if (&Statistics::GetSink() == impl_->sink.get())
        Statistics::SetSink(&impl_->sink->Next());
}

// Each type is registered under its own class name, and RegisterDebugLeftovers adds the older
// parts to the same registry.
void RegisterDebugComponents(engine::ComponentRegistry& registry) {
    registry.Add<ErrorsWindow>("ErrorsWindow");
    registry.Add<ErrorsWindowButton>("ErrorsWindowButton");
    registry.Add<ErrorsWindowController>("ErrorsWindowController");
    registry.Add<DebugCanvasDisabler>("DebugCanvasDisabler");
    registry.Add<DebugStatistics>("DebugStatistics");
    registry.Add<DebugPanelOpener>("DebugPanelOpener");
    registry.Add<DebugShowObject>("DebugShowObject");
    registry.Add<TarnolAdTest>("TarnolAdTest");
    registry.Add<TarnolAdTestButton>("TarnolAdTestButton");
    RegisterDebugLeftovers(registry);
}

} // namespace services
