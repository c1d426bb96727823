/*
 * Shows a titled text with a single button and reports through a stored callback once that button
 * has been pressed. Show fills the labels, switches the container on and grows the panel from
 * nothing. The press goes to CloseWindow, which shrinks the panel, then runs the callback and
 * switches the container off. A separate click handler finds the link under the pointer in a label
 * and hands it to the device.
 */
#include "ui/windows/window_gdpr.h"

#include "core/log.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "platform/device.h"
#include "tables/local_tables.h"

namespace ui {

void WindowGDPR::Wake() {
    if (auto* button = btnGDPR_.Get())
        Follow(button->OnClick, [this] { CloseWindow(); });
}

// The first child, looked up once and then kept; null while there are no children. IsOpen reads
// the kept reference without looking it up, so it answers false until this has run.
engine::Object* WindowGDPR::Container() {
    if (!container_ && GetObject().ChildCount() > 0)
        container_ = engine::Ref<engine::Object>(&GetObject().Child(0));
    return container_.Get();
}

engine::Transform& WindowGDPR::Scaled() {
    engine::Object* panel = panel_.Get();
    return panel ? panel->GetTransform() : GetTransform();
}

bool WindowGDPR::IsOpen() const {
    auto* container = container_.Get();
    return container && container->IsActive() && !closing_;
}

void WindowGDPR::Show(const std::string& title, const std::string& text, std::function<void()> onClose) {
    onCloseWindow_ = std::move(onClose);
    closing_ = false;
    if (auto* label = txtTitle_.Get())
        label->SetText(title);
    if (auto* label = txtDescr_.Get())
        label->SetText(text);
    if (auto* button = btnGDPR_.Get())
        if (auto* label =
                button->GetObject().GetComponentInChildren<engine::Label>(engine::Include::Inactive))
            label->SetText(GameUtils::GetLocalString("accept"));
    if (auto* container = Container())
        container->SetActive(true);
    engine::Transform& transform = Scaled();
    engine::Tweens::Kill(transform);
    transform.SetLocalScale(glm::vec3(0));
    engine::Tweens::Scale(transform, 1.0f, kScaleSeconds);
}

void WindowGDPR::CloseWindow() {
    // A further press during the 0.3 second shrink would otherwise start the tween over.
    if (closing_)
        return;
    closing_ = true;
    engine::Transform& transform = Scaled();
    engine::Tweens::Kill(transform);
    engine::Tweens::Scale(transform, 0.0f, kScaleSeconds).OnComplete([this] {
        // Moved out first, so the member is already empty while the callback runs and a later
        // close cannot run it again.
        auto onClose = std::move(onCloseWindow_);
        onCloseWindow_ = nullptr;
        closing_ = false;
        if (onClose)
            onClose();
        if (auto* container = Container())
            container->SetActive(false);
    });
}

// Switches off at once, with no shrinking and without running the stored callback.
void WindowGDPR::Hide() {
    if (auto* container = Container())
        container->SetActive(false);
}

void OpenHyperlinks::OnPointerClick(const engine::PointerEvent& event) {
    auto* label = GetComponent<engine::Label>();
    const std::string link = label ? label->LinkAt(event.position) : std::string();
    if (link.empty()) {
        core::Log::Error("OpenHyperLinks can't find Link!");
        return;
    }
    // A link in a text is data: the device's opener refuses, and logs, anything but a web address.
    platform::Device::OpenUrl(link);
}

} // namespace ui
