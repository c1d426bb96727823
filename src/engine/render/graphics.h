#pragma once

#include "engine/render/camera_view.h"
#include "engine/render/model_library.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_list.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class Graphics;
class GpuMesh;
class Renderer;
class Texture;
class World;

/// What a drawn component sees while it adds itself to a frame.
struct DrawContext {
    RenderList& list;
    Graphics& graphics;
    const CameraView& camera;
};

/// What a drawn component draws one of its parts with. The render queue orders the drawing: opaque
/// things at kQueueOpaque, see-through ones at kQueueTransparent.
struct Material {
    int renderQueue = kQueueOpaque;
};

/// A component that puts something into the 3D picture each frame it is active and enabled.
class DrawnComponent : public Component {
public:
    virtual void Collect(DrawContext& context) = 0;

    /// The component's own materials, one for each part it draws; new ones start in its default queue.
    std::vector<Material>& Materials() { return MaterialsFor(MaterialCount()); }
    /// The queue of the first material, which a component of one part draws everything with.
    int Queue() { return MaterialsFor(1).front().renderQueue; }

protected:
    /// How many parts the component draws; at least one.
    virtual std::size_t MaterialCount() const { return 1; }
    virtual int DefaultQueue() const { return kQueueTransparent; }
    std::vector<Material>& MaterialsFor(std::size_t count);

private:
    std::vector<Material> materials_;
};

/// Lays out world-space text as textured quads; the interface's text system provides the one that drawing
/// starts with (GlyphWorldText).
class WorldTextLayout {
public:
    virtual ~WorldTextLayout() = default;
    /// Quads of `text` at `size` units per line, centred on the origin, in the batch's plane.
    virtual void Layout(std::string_view text, float size, const glm::vec4& colour, QuadBatchDraw& out) = 0;
};

/// The 3D drawing of a world: models, particle files and textures by name, and the frame drawn through the
/// main camera. One exists while the game draws; without it components keep their data and draw nothing.
class Graphics {
public:
    /// Reads models from `contentDir`/models, particle systems from `contentDir`/particles and textures
    /// relative to `contentDir`. Makes GL objects only once drawing starts, so it may exist without a
    /// context.
    Graphics(World& world, std::filesystem::path contentDir);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    /// The graphics of the running game, or nullptr.
    static Graphics* Current();

    ModelLibrary& Models() { return models_; }
    ParticleLibrary& Particles() { return particles_; }
    /// The uploaded mesh of a model; nullptr before drawing started or when the model fails (logged).
    std::shared_ptr<const GpuMesh> MeshOf(std::string_view model);
    /// A texture from an image file under the content folder; nullptr when it fails (logged once).
    const Texture* TextureOf(std::string_view file);

    void SetTextLayout(std::shared_ptr<WorldTextLayout> layout) { text_ = std::move(layout); }
    WorldTextLayout* TextLayout() const { return text_.get(); }

    /// Draws the world through its main camera into the bound target of that size (current GL context).
    FrameStats Draw(glm::ivec2 targetSize);
    /// The list of the last frame drawn, for tests and the driver.
    const RenderList& LastList() const { return list_; }

private:
    World& world_;
    std::filesystem::path contentDir_;
    ModelLibrary models_;
    ParticleLibrary particles_;
    std::unique_ptr<Renderer> renderer_;
    std::map<std::string, std::shared_ptr<const GpuMesh>, std::less<>> meshes_;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
    std::shared_ptr<WorldTextLayout> text_;
    RenderList list_;
};

/// Registers the drawing's components under their file names (MeshRenderer, Camera, ...).
void RegisterRenderComponents(ComponentRegistry& registry);

} // namespace engine
