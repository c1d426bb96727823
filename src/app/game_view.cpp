#include "app/game_view.h"

#include "app/packed_folder.h"
#include "core/log.h"
#include "engine/input/input.h"
#include "engine/motion/motion.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/sprite_atlas.h"
#include "engine/widgets/ui_renderer.h"

#include <algorithm>
#include <filesystem>

namespace app {
namespace {

/// Canvases in drawing order: a later one lies on top of an earlier one.
std::vector<engine::Canvas*> Canvases(engine::World& world) { return engine::Canvas::InDrawingOrder(world); }

/// The topmost canvas that catches the pointer at a point, or nullptr.
engine::Canvas* CanvasAt(const std::vector<engine::Canvas*>& canvases, glm::vec2 point) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if ((*it)->IsActiveAndEnabled() && (*it)->RaycastTopmost(point))
            return *it;
    return nullptr;
}

} // namespace

GameView::GameView(engine::World& world, const std::string& contentDir) : world_(world) {
    const std::filesystem::path dir(contentDir);
    // A content folder may bring its own atlas (the engine's test square); the game's is baked by the build.
    const std::filesystem::path atlasDir =
        std::filesystem::exists(dir / "atlas.png") || std::filesystem::exists(dir / "atlas.txt")
            ? dir
            : PackedFolder();
    std::shared_ptr<engine::SpriteAtlas> sprites;
    if (std::filesystem::exists(atlasDir / "atlas.png"))
        sprites =
            engine::SpriteAtlas::Load((atlasDir / "atlas.png").string(), (atlasDir / "atlas.txt").string());
    // The interface draws from one texture: sprites that spilled onto a second page would be missing.
    if (std::filesystem::exists(atlasDir / "atlas_2.png"))
        core::Log::Error("{}: the interface atlas has more than one page; only the first is drawn",
                         (atlasDir / "atlas_2.png").string());
    graphics_ = std::make_unique<engine::Graphics>(world, dir);
    ui_ = std::make_unique<engine::UiRenderer>();
    ui_->ShareGlyphTexture(graphics_->Glyphs());
    if (sprites && ui_->Ok()) {
        // The one interface renderer keeps the atlas on the GPU; the copy in memory is never read again.
        ui_->UploadSprites(*sprites);
        sprites->DropPixels();
    }
    sprites_ = std::move(sprites);
    hooks_.Add(world.Hook(engine::Phase::Input, [this] { RouteInput(); }));
    hooks_.Add(engine::AttachMotion(world));
    hooks_.Add(world.Hook(engine::Phase::Draw, [this] { Draw(); }));
}

GameView::~GameView() = default;

void GameView::RouteInput() {
    using Action = engine::Input::PointerAction;
    const glm::ivec2 screen = engine::Input::ScreenSize();
    auto canvases = Canvases(world_);
    for (auto* canvas : canvases) {
        canvas->SetScreenSize(screen);
        if (!canvas->Sprites() && sprites_)
            canvas->SetSprites(sprites_);
    }
    for (const auto& event : engine::Input::PointerEvents()) {
        // A press belongs to the canvas it lands on; moves reach every canvas for hovering and for the
        // drag that canvas owns, and a release reaches the canvas that saw the press.
        switch (event.action) {
        case Action::Down:
            if (auto* canvas = CanvasAt(canvases, event.position))
                canvas->PointerDown(event.position);
            break;
        case Action::Move:
            for (auto* canvas : canvases)
                if (canvas->IsActiveAndEnabled())
                    canvas->PointerMove(event.position);
            break;
        case Action::Up:
            for (auto* canvas : canvases)
                if (canvas->IsActiveAndEnabled() && canvas->IsPointerDown())
                    canvas->PointerUp(event.position);
            break;
        }
        // A handler may have unloaded or built a canvas.
        canvases = Canvases(world_);
    }
    const glm::vec2 pointer = engine::Input::PointerPosition();
    if (float wheel = engine::Input::WheelDelta(); wheel != 0)
        if (auto* canvas = CanvasAt(canvases, pointer))
            canvas->Wheel(pointer, {0, wheel});
    for (auto* canvas : canvases) {
        if (!canvas->Focused())
            continue;
        if (!engine::Input::TypedText().empty())
            canvas->TextInput(engine::Input::TypedText());
        for (int i = 0; i < engine::Input::Backspaces(); ++i)
            canvas->KeyPress(engine::UiKey::Backspace);
        if (engine::Input::EnterPressed())
            canvas->KeyPress(engine::UiKey::Enter);
    }
}

void GameView::Draw() {
    if (!drawing_)
        return;
    const glm::ivec2 screen = engine::Input::ScreenSize();
    graphics_->Draw(screen);
    for (auto* canvas : Canvases(world_)) {
        canvas->SetScreenSize(screen);
        if (!canvas->Sprites() && sprites_)
            canvas->SetSprites(sprites_);
        canvas->Render(*ui_);
    }
}

} // namespace app
