#pragma once

#include "engine/motion/ease.h"
#include "engine/scene/ref.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Transform;
class CanvasGroup;
class Graphic;
class RectTransform;
struct FrameTime;

/// How a looping tween starts its next round.
enum class LoopType { Restart, Yoyo, Incremental };

/// How a rotate tween reads its angles. `Fast` turns to them by the shortest way; `FastBeyond360` turns
/// by the written angles from the current ones, more than a full turn when asked; the two add modes turn
/// by the angles on top of the current rotation, about the world's axes or the object's own.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

/// The rotate modes by the names scenes write them with.
std::vector<std::pair<std::string, RotateMode>> RotateModeNames();

namespace detail {
struct TweenCore;
}

/// A handle to a running tween or sequence; copies share it. Settings return the handle to chain.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    /// Plays `count` rounds in all; -1 loops for ever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Moves by the end value instead of to it; relative tweens on one target add up.
    Tween& SetRelative(bool relative = true);
    /// Runs on real time, ignoring the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    /// Ends the tween; with `complete`, it first jumps to its end state and calls its completion.
    void Kill(bool complete = false);
    bool IsActive() const;
    float Duration() const;
    float Elapsed() const;

    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

private:
    std::shared_ptr<detail::TweenCore> core_;
};

/// Tweens placed on one timeline.
class Sequence : public Tween {
public:
    Sequence();
    /// Places a tween at the end of the timeline.
    Sequence& Append(const Tween& tween);
    /// Places a tween where the last appended one starts.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
};

/// Makes and runs every tween. A tween dies silently with its target, outlives the target's being
/// disabled, and completes even at zero length.
class Tweens {
public:
    /// A tween of any value between a getter and a setter; it dies with `target`.
    static Tween To(const Handled& target, std::function<float()> get, std::function<void(float)> set,
                    float end, float duration);
    static Tween To(const Handled& target, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                    glm::vec2 end, float duration);
    static Tween To(const Handled& target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                    glm::vec3 end, float duration);
    static Tween To(const Handled& target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                    glm::vec4 end, float duration);

    static Tween Move(Transform& t, glm::vec3 end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveZ(Transform& t, float end, float duration);
    static Tween LocalMove(Transform& t, glm::vec3 end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween Scale(Transform& t, glm::vec3 end, float duration);
    static Tween Scale(Transform& t, float end, float duration);
    /// Turns by Euler angles in degrees, read as `mode` says; the add modes act the same for both.
    static Tween Rotate(Transform& t, glm::vec3 endDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, glm::vec3 endDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    /// Shakes the scale or position around the start and returns to it; `vibrato` is swings per second,
    /// `elasticity` 0 to 1 how far each swing goes back past the start.
    static Tween PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    /// Shakes around the start and returns to it at the end. With `randomness` 0 every swing goes to an
    /// independent random point; above 0 each swing turns back from the last one, off by a random angle of
    /// up to `randomness` degrees, at full strength. `fadeOut` weakens the swings towards the end. The
    /// swings are drawn from the seeded cosmetic stream when the tween is made, so a shake never changes
    /// what the game draws next.
    static Tween ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 0, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 0, bool fadeOut = true);

    /// Interface tweens: a group's or a picture's alpha, a picture's colour, a rectangle's size and its
    /// anchored position. Killing by the widget's object reaches them; they die with the widget.
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    static Tween Fade(Graphic& graphic, float alpha, float duration);
    static Tween Colour(Graphic& graphic, glm::vec4 colour, float duration);
    static Tween Size(RectTransform& rect, glm::vec2 size, float duration);
    static Tween AnchorMove(RectTransform& rect, glm::vec2 position, float duration);

    /// Kills every tween on the target; with `complete` they jump to their end state first.
    /// Returns how many were killed.
    static int Kill(const Handled& target, bool complete = false);
    static int Kill(const Transform& target, bool complete = false);
    static int CountFor(const Handled& target);

    /// Advances every tween by the frame's times; the world's motion phase calls this.
    static void Step(float delta, float unscaledDelta);
    static void Step(const FrameTime& time);
    static int Running();
    /// Drops every tween without completing it (between tests).
    static void Clear();

    static Tween Add(std::shared_ptr<detail::TweenCore> core);
};

} // namespace engine
