/*
 * Opens and closes the dialog windows found as children of one root object, and maps game ids to
 * sprite names. Wake collects the windows and Start prepares an entry for each, so Start must run
 * before a window is shown or closed. ShowWindow and the closing calls decide which windows
 * change, raise the events and hand the visible work to Open and Close, which run the tweens. The
 * name of the open window and the current tab are static, shared with callers that have no
 * instance.
 */
#include "ui/windows/window_manager.h"

#include "core/log.h"
#include "engine/motion/tween.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
#include "state/adventure.h"
#include "ui/ui_host.h"

namespace ui {
namespace {

constexpr const char* kBackdropName = "Darkness";

void Sound(const std::string& id) {
    if (HasHost())
        Host().PlaySound(id);
}

} // namespace

void UIManager::Describe(engine::Fields& fields) {
    fields("rootDialogs", rootDialogs_)("Tutorial", tutorial_);
}

void UIManager::Wake() {
    Singleton::Wake();
    // The open window belongs to the scene that showed it; a reloaded scene starts with none open.
    current_.clear();
    currentTab_ = 0;
    if (tutorial_ && !tutorial_->IsActive())
        tutorial_->SetActive(true);
    // Child order fixes each window's index, which entries_ and the tween callbacks use as well;
    // reordering this list later would pair windows with the wrong entries.
    windows_.clear();
    if (!rootDialogs_)
        return;
    for (std::size_t i = 0; i < rootDialogs_->ChildCount(); ++i)
        windows_.emplace_back(&rootDialogs_->Child(i));
}

void UIManager::Start() {
    // Parallel to windows_. A null window keeps a blank entry with null settings, so test the
    // window before using its entry.
    entries_.assign(windows_.size(), Entry{});
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        engine::Object* window = windows_[i].Get();
        if (!window)
            continue;
        Entry& entry = entries_[i];
        entry.settings = window->GetComponent<WindowAnimationSettings>();
        if (!entry.settings)
            entry.settings = &window->AddComponent<WindowAnimationSettings>();
        entry.group = window->GetComponent<engine::CanvasGroup>();
        if (!entry.group)
            entry.group = &window->AddComponent<engine::CanvasGroup>();
        // A backdrop counts only as the first child, under this exact name and with an image. Its
        // alpha as set in the scene becomes the one that fades aim for; the value is shared, so
        // the last backdrop found sets it for every window. A window without one appears and
        // vanishes without animation, whatever its settings said.
        if (window->ChildCount() > 0 && window->Child(0).Name() == kBackdropName &&
            window->Child(0).GetComponent<engine::Image>()) {
            entry.fade = window->Child(0).GetComponent<engine::Image>();
            closeBGAlpha_ = entry.fade->GetColour().a;
        } else {
            entry.settings->IsAnimateOpen = false;
            entry.settings->IsAnimateClose = false;
        }
    }
    // A window grows from nothing, backdrop and all, so for its first frames a tap beside its panel would
    // reach the HUD beneath and ask for a second window. This clear cover over the whole screen takes every
    // tap that no window takes while any window is shown.
    if (engine::Object* root = rootDialogs_.Get()) {
        cover_ = engine::Ref<engine::Image>(&root->AddComponent<engine::Image>());
        cover_->SetColour(engine::Colour{1, 1, 1, 0});
        root->AddComponent<engine::ScreenFill>();
        UpdateCover();
    }
}

void UIManager::Step() { UpdateCover(); }

void UIManager::UpdateCover() {
    engine::Image* cover = cover_.Get();
    if (!cover)
        return;
    // A closing window is still active until its shrink ends, so the cover stays in place through
    // the closing animation too.
    bool shown = false;
    for (const auto& window : windows_)
        shown = shown || (window && window->IsActive());
    cover->SetRaycastTarget(shown);
}

engine::Object* UIManager::GetWindow(const std::string& name) const {
    for (const auto& window : windows_)
        if (window && window->Name() == name)
            return window.Get();
    return nullptr;
}

bool UIManager::IsClosing(const engine::Object& window) const {
    const std::size_t index = IndexOf(window);
    return index < entries_.size() && entries_[index].closing;
}

// Answers the size of the list for an unknown window, an index past the end that callers must
// check for.
std::size_t UIManager::IndexOf(const engine::Object& window) const {
    for (std::size_t i = 0; i < windows_.size(); ++i)
        if (windows_[i].Get() == &window)
            return i;
    return windows_.size();
}

void UIManager::ShowWindow(engine::Object& window) {
    // Written straight to the field, so this reset raises no tab event.
    currentTab_ = 0;
    ShowWindow(window.Name());
}

// Opens the named window if none is recorded as open. If one is, the call closes that one and
// returns, and the requested window has to be asked for again.
void UIManager::ShowWindow(const std::string& id) {
    core::Log::Info("ShowWindow: {}", id);
    if (!current_.empty()) {
        core::Log::Error("Trying to show window: {}", id);
        // A copy, because CloseWindow takes its id by reference and clears current_ first; passing
        // current_ itself would leave it searching for an empty name.
        const std::string open = current_;
        CloseWindow(open);
        return;
    }
    if (windows_.empty())
        core::Log::Error("UIManager::windows count is zero!");
    int matches = 0;
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        engine::Object* window = windows_[i].Get();
        if (!window) {
            core::Log::Error("Window in windows with index is null: {}", i);
            continue;
        }
        const bool matched = window->Name() == id;
        const Entry& entry = entries_.at(i);
        if (!matched) {
            // Leftover active windows go straight to Close, without the sound or the closed event
            // of CloseOne.
            if (window->IsActive() && !entry.closing)
                Close(i, entry.settings->IsAnimateClose);
            continue;
        }
        // A window on its way out is opened again properly rather than left to vanish.
        if (!window->IsActive() || entry.closing)
            Open(i, entry.settings->IsAnimateOpen);
        Sound("paper");
        // Set before the event, so a listener that asks for the current window already gets this
        // one.
        current_ = id;
        ++matches;
        OnWindowOpenedEvent.Raise(id);
    }
    UpdateCover();
    // Zero means that no window has this name, and current_ then stays empty; two or more means
    // that several share it, and each of them was opened.
    if (matches != 1)
        core::Log::Error("Error while open[{}]: {}", matches, id);
}

void UIManager::CloseWindow(const std::string& id) {
    current_.clear();
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        engine::Object* window = windows_[i].Get();
        if (!window || window->Name() != id)
            continue;
        CloseOne(i);
        OnWindowClosedEvent.Raise(id);
        return;
    }
}

void UIManager::CloseWindows() {
    // Cleared before the loop, so listeners to the closed events find no window recorded as open.
    current_.clear();
    for (std::size_t i = 0; i < windows_.size(); ++i)
        if (windows_[i] && windows_[i]->IsActive() && !entries_.at(i).closing)
            CloseOne(i);
}

void UIManager::CloseOne(std::size_t index) {
    engine::Object& window = *windows_[index];
    if (!window.IsActive())
        return;
    const bool animate = entries_.at(index).settings->IsAnimateClose;
    if (animate)
        Sound("paper-rev");
    Close(index, animate);
    const std::string name = window.Name();
    OnWindowClosedEvent.Raise(name);
}

// Animated, the panel grows for 0.2 seconds, and the backdrop, held clear until then, darkens over
// the next 0.1, which makes 0.3 in all.
void UIManager::Open(std::size_t index, bool animate) {
    engine::Object& window = *windows_[index];
    engine::Transform& transform = window.GetTransform();
    // A closing tween left running would shrink the window again and switch it off from its
    // completion callback.
    engine::Tweens::Kill(transform);
    if (entries_[index].fade)
        engine::Tweens::Kill(*entries_[index].fade);
    entries_[index].closing = false;
    TakeClicks(index, true);
    if (!animate) {
        transform.SetLocalScale(glm::vec3(1));
        SetFadeAlpha(index, closeBGAlpha_);
        window.SetActive(true);
        return;
    }
    transform.SetLocalScale(glm::vec3(0));
    window.SetActive(true);
    engine::Tweens::Scale(transform, 1.0f, openDuration);
    if (engine::Image* fade = entries_[index].fade) {
        SetFadeAlpha(index, 0);
        engine::Tweens::To(
            *fade, [fade] { return fade->GetColour().a; }, [this, index](float a) { SetFadeAlpha(index, a); },
            closeBGAlpha_, openfadeDuration)
            .SetDelay(openDuration);
    }
}

// Runs the opening in reverse: the backdrop clears in 0.1 seconds, then the panel shrinks in
// another 0.1. The window stays active, with closing set, for those 0.2 seconds.
void UIManager::Close(std::size_t index, bool animate) {
    engine::Object& window = *windows_[index];
    engine::Transform& transform = window.GetTransform();
    engine::Tweens::Kill(transform);
    if (entries_[index].fade)
        engine::Tweens::Kill(*entries_[index].fade);
    // A window on its way out takes no more clicks, so a second tap cannot pay or credit twice.
    TakeClicks(index, false);
    if (!animate) {
        entries_[index].closing = false;
        transform.SetLocalScale(glm::vec3(0));
        SetFadeAlpha(index, 0);
        window.SetActive(false);
        UpdateCover();
        return;
    }
    entries_[index].closing = true;
    // A window closed halfway through its opening jumps to full size and full darkness first, so
    // the closing starts from the same state each time.
    transform.SetLocalScale(glm::vec3(1));
    SetFadeAlpha(index, closeBGAlpha_);
    if (engine::Image* fade = entries_[index].fade)
        engine::Tweens::To(
            *fade, [fade] { return fade->GetColour().a; }, [this, index](float a) { SetFadeAlpha(index, a); },
            0.0f, closefadeDuration);
    engine::Object* target = &window;
    engine::Tweens::Scale(transform, 0.0f, closeDuration)
        .SetDelay(closefadeDuration)
        .OnComplete([this, index, target] {
            // Reset only here on the animated path; until then ShowWindow treats the window as one
            // to be opened again.
            entries_[index].closing = false;
            target->SetActive(false);
            UpdateCover();
        });
}

void UIManager::SetFadeAlpha(std::size_t index, float alpha) {
    if (engine::Image* fade = entries_[index].fade) {
        engine::Colour colour = fade->GetColour();
        colour.a = alpha;
        fade->SetColour(colour);
    }
}

void UIManager::TakeClicks(std::size_t index, bool on) {
    if (engine::CanvasGroup* group = entries_[index].group) {
        group->SetInteractable(on);
        group->SetBlocksRaycasts(on);
    }
}

void UIManager::SetActiveTab(int index) {
    // Without a live manager the request is dropped: the tab stays as it was and no event is
    // raised.
    if (!Instance())
        return;
    currentTab_ = index;
    OnWindowTabChangedEvent.Raise(index);
}

int UIManager::GetCurrentTab() { return Instance() ? currentTab_ : 0; }

std::string UIManager::GetIconCurrency() {
    return GetIconCurrencyByAlign(Host().Playthrough().GetCurrentLocation());
}

std::string UIManager::GetIconCurrencySmall() {
    const std::string icon = GetIconCurrency();
    // An empty name stays empty, so an unknown location does not yield a bare "_small"; "trader"
    // gives "coin" and then "coin_small".
    return icon.empty() ? icon : icon + "_small";
}

std::string UIManager::GetIconCurrencyByAlign(const std::string& location) {
    if (location == "neutral")
        return "usd";
    if (location == "trader")
        return "coin";
    if (location == "apocalypse")
        return "cap";
    return "";
}

// Lets the known currency ids through unchanged, "diamond" among them, which no location maps to;
// anything else becomes the empty name.
std::string UIManager::GetIconCurrency(const std::string& currency) {
    if (currency == "usd" || currency == "coin" || currency == "cap" || currency == "diamond")
        return currency;
    return "";
}

std::string UIManager::GetIconSkill(const std::string& skill) {
    if (skill == "click" || skill == "profitup" || skill == "sellout" || skill == "trap")
        return skill;
    // Unlike an unknown currency, an unknown skill is logged before the empty name is returned.
    core::Log::Error("NO ICON FOR SKILL: {}", skill);
    return "";
}

} // namespace ui
