#pragma once

#include "engine/render/graphics.h"
#include "engine/render/particle_system.h"

#include <string>

namespace engine {

/// Draws a model file at its object's place, tinted.
class MeshRenderer final : public DrawnComponent {
public:
    void Describe(Fields& fields) override { fields("model", model_)("tint", tint_); }

    const std::string& Model() const { return model_; }
    void SetModel(std::string model) { model_ = std::move(model); }
    Colour Tint() const { return tint_; }
    void SetTint(Colour tint) { tint_ = tint; }
    /// The world box of the model as placed now; empty when the model is unknown.
    Bounds WorldBounds() const;

    void Collect(DrawContext& context) override;

protected:
    /// One material for each part of the model.
    std::size_t MaterialCount() const override;
    int DefaultQueue() const override { return kQueueOpaque; }

private:
    void Wake() override;

    std::string model_;
    Colour tint_;
};

/// A soft dark ellipse on the ground under its object, following it.
class BlobShadow final : public DrawnComponent {
public:
    void Describe(Fields& fields) override { fields("size", size_)("opacity", opacity_)("ground", ground_); }
    void Collect(DrawContext& context) override;

protected:
    int DefaultQueue() const override { return kQueueShadows; }

private:
    glm::vec2 size_{1.5f, 1.5f};
    float opacity_ = 0.4f;
    /// Height of the ground the shadow lies on.
    float ground_ = 0.0f;
};

/// A flat picture or colour that turns to face the camera.
class Billboard final : public DrawnComponent {
public:
    void Describe(Fields& fields) override {
        fields("image", image_)("size", size_)("colour", colour_)("upright", upright_);
    }
    void Collect(DrawContext& context) override;
    /// A picture file under the content folder; empty draws the plain colour.
    const std::string& Image() const { return image_; }
    void SetImage(std::string image) { image_ = std::move(image); }

private:
    std::string image_;
    glm::vec2 size_{1.0f, 1.0f};
    Colour colour_;
    bool upright_ = false;
};

/// A label in the world, turned to the camera, laid out by the interface's text system.
class WorldText final : public DrawnComponent {
public:
    void Describe(Fields& fields) override { fields("text", text_)("size", size_)("colour", colour_); }

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Colour GetColour() const { return colour_; }
    void SetColour(Colour colour) { colour_ = colour; }
    void SetSize(float size) { size_ = size; }

    void Collect(DrawContext& context) override;

private:
    std::string text_;
    float size_ = 1.0f;
    Colour colour_;
};

/// Warm sun and cool shade for the whole picture; the sun shines along the object's forward axis.
class Light final : public Component {
public:
    void Describe(Fields& fields) override {
        fields("sun", sun_)("sky", sky_)("ground", ground_)("clear", clear_)("shadow", shadow_)(
            "fogStart", fogStart_)("fogEnd", fogEnd_);
    }
    Lighting GetLighting() const;

private:
    Colour sun_{0.92f, 0.78f, 0.58f, 1.0f};
    Colour sky_{0.66f, 0.72f, 0.88f, 1.0f};
    Colour ground_{0.42f, 0.38f, 0.40f, 1.0f};
    Colour clear_{0.62f, 0.82f, 0.96f, 1.0f};
    Colour shadow_{0.16f, 0.18f, 0.32f, 1.0f};
    float fogStart_ = 150.0f;
    float fogEnd_ = 400.0f;
};

/// A particle system from a particle file, emitting from its object along the object's forward axis.
class Particles final : public DrawnComponent {
public:
    void Describe(Fields& fields) override { fields("effect", effect_); }

    const std::string& Effect() const { return effect_; }
    /// Takes settings from code in place of a file.
    void SetSettings(ParticleSettings settings);

    void Play();
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    /// Runs the system on for `seconds`, with `withChildren` also the particle systems below this object.
    void Simulate(float seconds, bool withChildren, bool restart);
    bool IsPlaying() const { return system_.IsPlaying(); }
    bool IsAlive() const { return system_.IsAlive(); }
    int Count() const { return system_.Count(); }
    ParticleSystem& System() { return system_; }

    void Collect(DrawContext& context) override;

private:
    void Wake() override;
    void Start() override;
    void Step() override;
    void OnPoolReset() override { system_.Stop(true); }

    std::string effect_;
    ParticleSystem system_;
};

} // namespace engine
