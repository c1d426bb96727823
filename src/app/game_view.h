#pragma once

#include "core/signal.h"

#include <memory>
#include <string>

namespace engine {
class Graphics;
class SpriteAtlas;
class UiRenderer;
class World;
} // namespace engine

namespace app {

/// What the player sees and touches: draws the world and its canvases each frame and hands the frame's
/// pointer and keys to the interface, topmost canvas first.
class GameView {
public:
    /// Reads the interface atlas (atlas.png and atlas.txt) from the content folder when it is there.
    GameView(engine::World& world, const std::string& contentDir);
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    /// The sprites every canvas draws with; may be null.
    const std::shared_ptr<const engine::SpriteAtlas>& Sprites() const { return sprites_; }
    /// Frames go on without a picture while off, so that a long run on the virtual clock is quick.
    void SetDrawing(bool on) { drawing_ = on; }

private:
    void RouteInput();
    void Draw();

    engine::World& world_;
    std::shared_ptr<const engine::SpriteAtlas> sprites_;
    std::unique_ptr<engine::Graphics> graphics_;
    std::unique_ptr<engine::UiRenderer> ui_;
    core::Subscriptions hooks_;
    bool drawing_ = true;
};

} // namespace app
