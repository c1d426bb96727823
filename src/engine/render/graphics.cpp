/*
 * Owns what drawing a world needs and runs the frame. Draw creates the renderer on first use,
 * takes the lighting and main camera from the world, has enabled components fill the render list,
 * and hands that list to the renderer. While collecting, components call back into MeshOf and
 * TextureOf, which load on first request and cache by name, failures included.
 */
#include "engine/render/graphics.h"

#include "engine/render/world_text_layout.h"

#include "core/log.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_components.h"
#include "engine/render/glyph_world_text.h"
#include "engine/render/level_of_detail.h"
#include "engine/render/render_error.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_projection.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/text/fonts.h"

#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

// The latest Graphics built; set by the constructor and read through Current().
Graphics* current = nullptr;

} // namespace

// The libraries' paths are built from the member `contentDir_`, since the parameter has been moved
// from; this relies on `contentDir_` being declared before them in the class.
Graphics::Graphics(World& world, std::filesystem::path contentDir)
    : world_(world), contentDir_(std::move(contentDir)), models_(contentDir_ / "models"),
      particles_(contentDir_ / "particles"), text_(MakeAtlasTextLayout()) {
    current = this;
}

Graphics::~Graphics() {
    // A newer Graphics may have taken over already, and its pointer must stay.
    if (current == this)
        current = nullptr;
}

Graphics* Graphics::Current() { return current; }

std::shared_ptr<const GpuMesh> Graphics::MeshOf(std::string_view model) {
    // Returns before touching the cache, so a request made before drawing starts does not mark the
    // model as missing.
    if (!renderer_ || model.empty())
        return nullptr;
    if (auto found = meshes_.find(model); found != meshes_.end())
        return found->second;
    std::shared_ptr<const GpuMesh> mesh;
    try {
        mesh = renderer_->Upload(models_.Get(model));
    } catch (const RenderLoadError& e) {
        core::Log::Error("{}", e.what());
    }
    // A failed model is remembered as missing so that its error is logged once, not every frame.
    meshes_.emplace(std::string(model), mesh);
    return mesh;
}

const Texture* Graphics::TextureOf(std::string_view file) {
    if (!renderer_ || file.empty())
        return nullptr;
    if (auto found = textures_.find(file); found != textures_.end())
        return found->second.get();
    std::unique_ptr<Texture> texture;
    const auto path = (contentDir_ / std::string(file)).string();
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
        // Whatever the file's format, the pixels become four bytes each, in the order R, G, B, A
        // on a little-endian machine.
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0)) {
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) *
                                             static_cast<std::size_t>(rgba->h) * 4);
            // Rows are copied one at a time because SDL may pad them: `pitch` can exceed `w * 4`,
            // while `pixels` is tightly packed.
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(pixels.data() +
                                static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                            static_cast<const std::uint8_t*>(rgba->pixels) +
                                static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                            static_cast<std::size_t>(rgba->w) * 4);
            texture = std::make_unique<Texture>(rgba->w, rgba->h, pixels);
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(loaded);
    } else {
        core::Log::Error("cannot read image {}: {}", path, IMG_GetError());
    }
    // A null texture is stored too, so a failed file is not read again. The map keeps ownership of
    // the returned pointer.
    return textures_.emplace(std::string(file), std::move(texture)).first->second.get();
}

FrameStats Graphics::Draw(glm::ivec2 targetSize) {
    if (!renderer_)
        renderer_ = std::make_unique<Renderer>();
    Camera::SetScreenSize(glm::vec2(targetSize));
    Lighting lighting;
    if (Light* light = world_.FindComponent<Light>(); light && light->IsEnabled())
        lighting = light->GetLighting();
    // Cleared before the camera check, so a frame without a camera leaves LastList() empty rather
    // than showing the previous frame.
    list_.Clear();
    Camera* camera = Camera::Main(world_);
    if (!camera) {
        CameraView empty;
        return renderer_->Draw(list_, empty, lighting, targetSize);
    }
    const CameraView view = camera->View();
    // Covers a layout set to null through SetTextLayout; WorldText adds nothing without one.
    if (!text_)
        text_ = std::make_shared<GlyphWorldText>(Fonts::Shared());
    // Refers to the local `view`, so components must not keep the context after Collect.
    DrawContext context{list_, *this, view};
    for (DrawnComponent* drawn : world_.FindComponents<DrawnComponent>())
        if (drawn->IsEnabled())
            drawn->Collect(context);
    return renderer_->Draw(list_, view, lighting, targetSize);
}

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Add<Camera>("Camera");
    registry.Add<VirtualCamera>("VirtualCamera");
    registry.Add<CameraBrain>("CameraBrain");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<BlobShadow>("BlobShadow");
    registry.Add<Billboard>("Billboard");
    registry.Add<WorldText>("WorldText");
    registry.Add<Light>("Light");
    registry.Add<Particles>("Particles");
    registry.Add<LodGroup>("LodGroup");
    registry.Add<ShadowProjectorManager>("ShadowProjectorManager");
    registry.Add<ShadowReceiver>("ShadowReceiver");
}

} // namespace engine
