/*
 * Turns scene components into entries of the frame's render list. Each Collect reads its object's
 * transform and its own fields, then appends meshes, shadows, quad batches or particles tagged
 * with a render queue, or appends nothing when a needed resource is absent. Models and effects are
 * looked up through the current Graphics, and a load error ends here in a log line or a fallback
 * value. Light stands apart: it adds no entry and only packs its colours and direction for the
 * frame.
 */
#include "engine/render/drawn_components.h"

#include "core/log.h"
#include "engine/render/render_error.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/object.h"

#include <algorithm>

namespace engine {

void MeshRenderer::Wake() {
    // A misspelt model is reported as the object wakes, naming it, rather than silently drawing nothing.
    if (Graphics* graphics = Graphics::Current(); graphics && !model_.empty()) {
        // The result is dropped; the call is made for the error it may throw.
        try {
            graphics->Models().Get(model_);
        } catch (const RenderLoadError& e) {
            core::Log::Error("{}: MeshRenderer: {}", GetObject().Path(), e.what());
        }
    }
}

Bounds MeshRenderer::WorldBounds() const {
    Graphics* graphics = Graphics::Current();
    if (!graphics || model_.empty())
        return {};
    try {
        return graphics->Models().Get(model_).bounds.Transformed(GetTransform().LocalToWorld());
    } catch (const RenderLoadError&) {
        return {};
    }
}

// The list grows but never shrinks, so queues already set on parts survive a change to a smaller
// model. A count of 0 becomes 1, which keeps `front()` valid for callers. Growing may move the
// elements, so a reference to one Material must not be held across calls.
std::vector<Material>& DrawnComponent::MaterialsFor(std::size_t count) {
    count = std::max<std::size_t>(count, 1);
    if (materials_.size() < count)
        materials_.resize(count, Material{DefaultQueue()});
    return materials_;
}

// Falls back to one part while the model can't be read; Collect extends the list once the real
// part count is known.
std::size_t MeshRenderer::MaterialCount() const {
    Graphics* graphics = Graphics::Current();
    if (!graphics || model_.empty())
        return 1;
    try {
        return graphics->Models().Get(model_).PartCount();
    } catch (const RenderLoadError&) {
        return 1;
    }
}

void MeshRenderer::Collect(DrawContext& context) {
    auto mesh = context.graphics.MeshOf(model_);
    if (!mesh)
        return;
    const int parts = mesh->PartCount();
    // May hold more materials than the mesh has parts, so the loops below stop at `parts`, not at
    // the list's size.
    const std::vector<Material>& materials = MaterialsFor(static_cast<std::size_t>(parts));
    const glm::mat4 placement = GetTransform().LocalToWorld();
    const int queue = materials.front().renderQueue;
    bool oneQueue = true;
    for (int i = 1; i < parts; ++i)
        oneQueue = oneQueue && materials[static_cast<std::size_t>(i)].renderQueue == queue;
    // Parts that share a queue draw as one; only a model whose parts go to different queues is split.
    if (oneQueue) {
        // Part index -1 stands for the whole mesh. Three parts with equal queues give one entry;
        // if the third differs, three entries with indexes 0 to 2 are added instead.
        context.list.meshes.push_back({std::move(mesh), placement, tint_.Vec(), queue, -1});
        return;
    }
    for (int i = 0; i < parts; ++i)
        context.list.meshes.push_back(
            {mesh, placement, tint_.Vec(), materials[static_cast<std::size_t>(i)].renderQueue, i});
}

void BlobShadow::Collect(DrawContext& context) {
    const glm::vec3 at = GetTransform().Position();
    const glm::vec3 scale = GetTransform().LossyScale();
    // Higher up, the shadow grows fainter, as a soft sun would leave it.
    const float lift = std::max(at.y - ground_, 0.0f);
    // At 10 units above the ground the factor is 1 / (1 + 1.5) = 0.4, so an opacity of 0.4 becomes
    // 0.16. Below the ground `lift` is held at 0 and the shadow keeps full opacity.
    const float fade = 1.0f / (1.0f + lift * 0.15f);
    context.list.shadows.push_back(
        {{at.x, ground_, at.z}, size_ * glm::vec2(scale.x, scale.z), opacity_ * fade, Queue()});
}

void Billboard::Collect(DrawContext& context) {
    QuadBatchDraw batch;
    batch.placement = GetTransform().LocalToWorld();
    batch.upright = upright_;
    if (!image_.empty()) {
        const Texture* texture = context.graphics.TextureOf(image_);
        // A named image that fails hides the billboard; the plain colour is drawn only when no
        // image is named.
        if (!texture)
            return;
        batch.texture = texture->Ref();
    }
    batch.quads.push_back({-size_ * 0.5f, size_ * 0.5f, {0, 0}, {1, 1}, colour_.Vec()});
    batch.queue = Queue();
    context.list.quads.push_back(std::move(batch));
}

void WorldText::Collect(DrawContext& context) {
    WorldTextLayout* layout = context.graphics.TextLayout();
    if (!layout || text_.empty())
        return;
    QuadBatchDraw batch;
    batch.placement = GetTransform().LocalToWorld();
    layout->Layout(text_, size_, colour_.Vec(), batch);
    batch.queue = Queue();
    // Layout can leave the batch without quads, as GlyphWorldText does for a size of 0, and such a
    // batch is not queued.
    if (!batch.quads.empty())
        context.list.quads.push_back(std::move(batch));
}

Lighting Light::GetLighting() const {
    Lighting l;
    // Forward is the way the light travels, so it is negated: a light facing (0, -1, 0) gives (0,
    // 1, 0).
    l.towardsSun = -GetTransform().Forward();
    l.sunColour = glm::vec3(sun_.Vec());
    l.skyColour = glm::vec3(sky_.Vec());
    l.groundColour = glm::vec3(ground_.Vec());
    l.clearColour = clear_.Vec();
    l.shadowColour = glm::vec3(shadow_.Vec());
    l.fogStart = fogStart_;
    l.fogEnd = fogEnd_;
    return l;
}

void Particles::SetSettings(ParticleSettings settings) { system_.SetSettings(std::move(settings)); }

// Loads the effect's settings over any set earlier from code. With no effect named, no Graphics or
// a failed load, the system keeps the settings it has. Start reads `playOnStart` from the result,
// so loading has to come first.
void Particles::Wake() {
    Graphics* graphics = Graphics::Current();
    if (!graphics || effect_.empty())
        return;
    try {
        system_.SetSettings(graphics->Particles().Get(effect_));
    } catch (const RenderLoadError& e) {
        core::Log::Error("{}: Particles: {}", GetObject().Path(), e.what());
    }
}

void Particles::Start() {
    if (system_.Settings().playOnStart)
        Play();
}

void Particles::Step() {
    // Placement goes in before the update so that this step works from where the object stands
    // now.
    system_.SetPlacement(GetTransform().LocalToWorld());
    system_.Update(static_cast<float>(Time().delta));
}

void Particles::Play() { system_.Play(); }

void Particles::Stop(bool clear) { system_.Stop(clear); }

void Particles::Clear() { system_.Clear(); }

void Particles::Emit(int count) {
    system_.SetPlacement(GetTransform().LocalToWorld());
    system_.Emit(count);
}

void Particles::Simulate(float seconds, bool withChildren, bool restart) {
    auto run = [&](Particles& p) {
        p.system_.SetPlacement(p.GetTransform().LocalToWorld());
        p.system_.Simulate(seconds, restart);
    };
    if (!withChildren) {
        run(*this);
        return;
    }
    // Each system runs from its own object's placement, and those on inactive objects are
    // included.
    for (Particles* p : GetObject().GetComponentsInChildren<Particles>(Include::Inactive))
        run(*p);
}

void Particles::Collect(DrawContext& context) {
    const std::size_t before = context.list.particles.size();
    system_.Collect(context.list.particles);
    // Without this check a system that added nothing would change the queue of another component's
    // entry, or call `back()` on an empty list.
    if (context.list.particles.size() > before)
        context.list.particles.back().queue = Queue();
}

} // namespace engine
