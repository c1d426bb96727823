#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>

namespace engine {
class Button;
class Camera;
class Image;
class Label;
} // namespace engine

// The intro of a build that opens with one: a screen fader and a camera tour that waits for a tap and then
// flies into the mall. The game's own start goes straight to its splash screen and uses neither.

namespace ui {

/// A full-screen picture that fades in from black when its scene starts, and fades out before a scene load.
class ScreenFader final : public engine::Component {
public:
    static constexpr float _fadeTime = 1;
    static constexpr float kFadeOutTime = _fadeTime / 3;

    void Describe(engine::Fields& fields) override;
    /// Fades out, and loads the scene in place of this one unless the name is empty.
    void LoadScene(const std::string& sceneName);

private:
    void Wake() override;
    void Start() override;
    void Fade(bool sceneFadeIn, const std::string& sceneName);

    engine::Ref<engine::Image> _image;
    bool _fadeOnStart = true;
    bool _fadeOnLoad = true;
    engine::Colour startFadeIn{0, 0, 0, 1};
    engine::Colour startFadeOut{0, 0, 0, 0};
};

/// The intro's camera tour over four viewpoints, and the entry into the mall that a tap starts.
class IntroAnimation final : public engine::Component {
public:
    static constexpr float kLegSeconds = 15;
    static constexpr float kEntrySeconds = 2;
    static constexpr double kBeforeZoomSeconds = 2.3;
    static constexpr float kZoomSize = 15;
    static constexpr float kZoomSeconds = 7;
    static constexpr double kAfterZoomSeconds = 1;

    static constexpr std::array<glm::vec3, 4> cameraPositions{glm::vec3{-71.3f, 3.3f, 45.5f},
                                                              {6.8f, 25.4f, -14.9f},
                                                              {104.3f, 65.7f, 85.4f},
                                                              {38.9f, 102.6f, 140.0f}};
    static constexpr std::array<glm::vec3, 4> cameraRotations{glm::vec3{38.9f, 65.8f, 0.0f},
                                                              {43.403f, -21.4f, 0.0f},
                                                              {43.403f, -77.99f, 0.0f},
                                                              {43.403f, -150.33f, 0.0f}};
    static constexpr glm::vec3 cameraMegaMallPosition{85.6f, 46.8f, 37.7f};
    static constexpr glm::vec3 cameraMegaMallRotation{43.403f, -21.4f, 0.0f};

    void Describe(engine::Fields& fields) override;
    /// The tap on the tap area.
    void StartAnimation();

    int CurrentPositionTo() const { return currentPositionTo; }
    bool CanEnter() const { return canEnter; }
    bool IsMallLoaded() const { return isMallLoaded; }

private:
    void Wake() override;
    void Start() override;
    void NextLeg();
    engine::Routine Preload();
    engine::Routine Entry();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Button> _tapArea;
    engine::Ref<engine::Label> _pressToContinue;
    engine::Ref<engine::Object> _girl, _header, _messageBG, _message;
    /// The scene the entry opens.
    std::string mallScene = "MegaMall";
    int currentPositionTo = 0;
    bool canEnter = false;
    bool isMallLoaded = false;
    bool entering_ = false;
    engine::SceneOperation load_;
};

} // namespace ui
