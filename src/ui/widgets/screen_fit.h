#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "platform/device.h"

#include <vector>

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace ui {

/// A panel that follows the part of the screen that no notch or rounded corner covers.
class IPanelNotchable {
public:
    virtual ~IPanelNotchable() = default;
    /// The safe area is a rectangle in screen pixels.
    virtual void ApplySafeArea(const platform::SafeArea& area) = 0;
};

/// Hands the device's safe area to every notch panel below it, at the start and whenever it changes.
class UICanvasSafeArea final : public engine::Component {
public:
    void ApplySafeArea(const platform::SafeArea& area);

protected:
    void Wake() override;
    void Start() override;
    void Step() override;

private:
    platform::SafeArea m_lastSafeArea;
    std::vector<IPanelNotchable*> m_panels;
};

/// A panel whose anchors are the safe area as fractions of the screen; its offsets stay as they are.
class UINotchPanel final : public engine::Component, public IPanelNotchable {
public:
    void ApplySafeArea(const platform::SafeArea& area) override;
};

/// Hides its image, each time it is enabled, when the image's top edge would reach into the upper half of
/// the screen.
class UIHideOverlappedSprite final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("imgToHide", imgToHide_); }

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::Image> imgToHide_;
};

} // namespace ui
