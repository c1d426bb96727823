#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

#include <glm/vec4.hpp>

namespace engine {
class Canvas;
class ComponentRegistry;
class Label;
} // namespace engine

// Debug parts that older scenes carry and no shipped scene uses: each hides or removes itself, logs what the
// pointer hit, or only keeps its settings.

namespace services {

/// A debug button that keeps out of sight: it hides its object as soon as it wakes.
class DebugButton final : public engine::Component {
private:
    void Wake() override { GetObject().SetActive(false); }
};

/// Removes its own object on waking, so its button never acts.
class DebugFastBuy final : public engine::Component {
private:
    void Wake() override { GetObject().Destroy(); }
};

/// Removes its own object on waking, so its button never acts.
class DebugFastKillBoss final : public engine::Component {
private:
    void Wake() override { GetObject().Destroy(); }
};

/// Removes its own object when it starts, so its button never acts.
class DebugGiftSpawn final : public engine::Component {
private:
    void Start() override { GetObject().Destroy(); }
};

/// Logs every press of the pointer and each interface object under it, topmost first.
class CheckClicks final : public engine::Component {
private:
    void Wake() override;
    void Step() override;

    engine::Ref<engine::Canvas> raycaster_;
};

/// Keeps the settings of a gift button that computes nothing.
class DebugGenerateGift final : public engine::Component {};

/// Marks an object for debug tools.
class DebugObject final : public engine::Component {
public:
    enum class Type { Simple };
    void Describe(engine::Fields& fields) override { fields("type", type, {{"Simple", Type::Simple}}); }

private:
    Type type = Type::Simple;
};

/// The settings of a frame-rate label.
class HUDFPS final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    glm::vec4 startRect{10, 10, 1000, 1000};
    bool updateColor = true;
    bool allowDrag = true;
    float frequency = 0.5f;
    int nbDecimal = 1;
};

/// Takes its label when it starts and computes nothing.
class FPSMono final : public engine::Component {
private:
    void Start() override;

    engine::Ref<engine::Label> label_;
};

void RegisterDebugLeftovers(engine::ComponentRegistry& registry);

} // namespace services
