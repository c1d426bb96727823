/*
 * Moves values over time and keeps the running tweens in one shared list. The factory functions
 * build a TweenCore with `begin`, which captures the start, and `apply`, which writes a value; the
 * returned handle shares that core, so it can be configured afterwards. Step sends the listed
 * cores through Advance and ApplyAt, then removes the killed ones. A sequence takes its children
 * off the list and drives them from its own time. Delay and loops of a child must be set before it
 * is added, because that is when the sequence reads them.
 */
#include "engine/motion/tween.h"

#include "core/log.h"
#include "core/random.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace detail {

/// The state every tween shares: timing, looping and the value it drives.
struct TweenCore {
    // An identity that Kill and CountFor compare; it is not dereferenced. Whether the target still
    // exists is answered through `life`.
    const void* target = nullptr;
    std::weak_ptr<Life> life;
    // Tells a tween without a lifetime, which counts as alive, from one whose token has expired;
    // the weak_ptr alone looks the same in both cases.
    bool hasLife = false;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    // A negative count means endless.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    float elapsed = 0; ///< time since the delay ended, across loops
    bool started = false;
    bool killed = false;
    bool completed = false;
    bool nested = false; ///< owned by a sequence, not stepped on its own

    /// Captures start values on the first step after the delay.
    std::function<void()> begin;
    /// Applies the value for the eased fraction of the current round; `round` counts from 0.
    std::function<void(float eased, int round)> apply;

    /// Children of a sequence, with their start times.
    struct Placed {
        float at;
        // Null for a callback entry, which uses `callback` instead.
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        // Keeps a callback from running again on the following frames, when its time is still
        // behind the current one.
        bool fired = false;
    };
    std::vector<Placed> children;
    // Start of the last appended tween, its delay included; Join lines up with it.
    float lastAppendAt = 0;
    bool isSequence = false;

    bool TargetAlive() const {
        if (!hasLife)
            return true;
        auto l = life.lock();
        // A token that can still be locked is not enough, since its flag may already say that the
        // target is gone.
        return l && l->alive;
    }

    // Leaves the delay out: 0.5 seconds with 3 loops give 1.5. Endless tweens give infinity, which
    // the elapsed time does not reach.
    float TotalDuration() const { return loops < 0 ? INFINITY : duration * static_cast<float>(loops); }

    void Begin() {
        if (started)
            return;
        started = true;
        if (begin)
            begin();
    }

    // Finds the round that `time` falls in and the fraction within it. With a duration of 2 and 3
    // loops, 5 gives round 2 and fraction 0.5. A time of 4 counts as the end of round 1 with
    // fraction 1, which Yoyo turns into 0 because odd rounds run backwards.
    void ApplyAt(float time) {
        Begin();
        int round = 0;
        float local = time;
        if (duration > 0) {
            round = static_cast<int>(std::floor(time / duration));
            // At the total time the division yields one round too many: 6 / 2 is 3, so round 2 is
            // kept and shown with its full 2 seconds.
            if (loops >= 0 && round >= loops)
                round = loops - 1;
            local = time - static_cast<float>(round) * duration;
            // The very end of a round shows that round's end, not the next one's start.
            if (round > 0 && local <= duration * 1e-5f) {
                --round;
                local = duration;
            }
        }
        // Without a duration there is nothing to divide by, and the end state shows at once.
        float fraction = duration > 0 ? std::clamp(local / duration, 0.0f, 1.0f) : 1.0f;
        if (loopType == LoopType::Yoyo && (round % 2) == 1)
            fraction = 1 - fraction;
        if (isSequence)
            ApplyChildren(fraction * duration, round);
        else if (apply)
            apply(EaseValue(ease, fraction), loopType == LoopType::Incremental ? round : 0);
    }

    void ApplyChildren(float time, int) {
        // Rounding can leave `time` slightly short of the end. Within this tolerance children
        // receive their full duration, so their end values and onComplete are not missed.
        const bool atEnd = time >= duration * (1 - 1e-5f);
        // Children are applied in the order they were added, and finished ones are applied again
        // at their end, so on a shared value the last added of those already due wins.
        for (auto& c : children) {
            if (c.callback) {
                if (!c.fired && time >= c.at) {
                    c.fired = true;
                    c.callback();
                }
                continue;
            }
            // A child that is not due stays untouched, so in a normal run it captures its start
            // values after earlier children have moved.
            if (time < c.at || c.tween->killed || !c.tween->TargetAlive())
                continue;
            float childTime =
                atEnd ? c.tween->TotalDuration() : std::min(time - c.at, c.tween->TotalDuration());
            c.tween->ApplyAt(childTime);
            if (childTime >= c.tween->TotalDuration() && !c.tween->completed) {
                // Set before the call, because the child is applied again on later frames and must
                // report its end just once.
                c.tween->completed = true;
                if (c.tween->onComplete)
                    c.tween->onComplete();
            }
        }
    }

    /// Moves the tween on; returns true when it has ended.
    bool Advance(float dt) {
        if (killed)
            return true;
        // A tween whose target has gone ends here without calling onComplete.
        if (!TargetAlive()) {
            killed = true;
            return true;
        }
        if (delay > 0) {
            delay -= dt;
            if (delay > 0)
                return false;
            // The part of the frame beyond the delay already counts: with 0.1 left, a frame of
            // 0.25 starts the tween at 0.15.
            dt = -delay;
            delay = 0;
        }
        elapsed += dt;
        float total = TotalDuration();
        bool done = elapsed >= total;
        // Capped at the total, so the last step lands on the end value however long the frame was.
        ApplyAt(done ? total : elapsed);
        // A setter or a child's callback may have killed this tween during ApplyAt, so the flag is
        // read again, and once more after onUpdate.
        if (onUpdate && !killed)
            onUpdate();
        if (done && !killed)
            Finish();
        return done || killed;
    }

    void Finish() {
        if (completed)
            return;
        // Both flags are set before the callback, so one that completes this same tween finds it
        // ended and does not recurse.
        completed = true;
        killed = true;
        if (onComplete)
            onComplete();
    }

    /// Jumps to the end state (the end of the current round for endless loops) and completes.
    void CompleteNow() {
        if (killed)
            return;
        if (TargetAlive()) {
            delay = 0;
            // An endless tween goes to the end of its current round: 2.5 seconds into rounds of 1
            // second it jumps to 3. The lower bound avoids a division by zero.
            float end = loops < 0 ? (std::floor(elapsed / std::max(duration, 1e-6f)) + 1) * duration
                                  : TotalDuration();
            if (isSequence)
                for (auto& c : children)
                    if (c.tween && !c.tween->started)
                        c.tween->Begin();
            ApplyAt(end);
        }
        Finish();
    }
};

} // namespace detail

namespace {

// The list shares ownership of the cores, so a tween runs on after its handle is dropped. Killed
// cores stay listed until the end of a Step.
std::vector<std::shared_ptr<detail::TweenCore>>& Active() {
    static std::vector<std::shared_ptr<detail::TweenCore>> tweens;
    return tweens;
}

// A null `life` leaves the tween without a lifetime to watch, as a new sequence is. Negative
// durations become 0.
std::shared_ptr<detail::TweenCore> NewCore(const void* target, const Handled* life, float duration) {
    auto core = std::make_shared<detail::TweenCore>();
    core->target = target;
    if (life) {
        core->life = life->LifeToken();
        core->hasLife = true;
    }
    core->duration = std::max(0.0f, duration);
    return core;
}

/// A tween between two values of type V, absolute or relative.
template <typename V>
Tween ValueTween(const void* target, const Handled* life, std::function<V()> get, std::function<void(V)> set,
                 V end, float duration) {
    auto core = NewCore(target, life, duration);
    struct Values {
        V start{}, change{}, applied{};
    };
    // Shared, because `begin` and `apply` are separate functions that must work on the same
    // values.
    auto values = std::make_shared<Values>();
    // A plain pointer, since the core owns these functions; a shared_ptr inside them would form a
    // cycle and the core would never be freed.
    auto* raw = core.get();
    core->begin = [raw, values, get, end] {
        // Read at the first step and not at creation, so the start is the value found after the
        // delay, and SetRelative can still be called on the new handle.
        values->start = get();
        values->change = raw->relative ? end : end - values->start;
        values->applied = V{};
    };
    core->apply = [raw, values, get, set](float eased, int round) {
        // Incremental loops pass the round, others 0: for a change of 10, round 2 at 0.5 gives an
        // offset of 25.
        V offset = values->change * (eased + static_cast<float>(round));
        if (raw->relative) {
            // Relative tweens add their own progress to whatever the value is now, so several add up.
            set(get() + (offset - values->applied));
            // Remembered so that the next call adds just the difference: a change of 10 at
            // fractions 0.3 and then 0.5 adds 3 and then 2.
            values->applied = offset;
        } else {
            set(values->start + offset);
        }
    };
    return Tweens::Add(core);
}

const Handled* LifeOf(Transform& t) { return &t.GetObject(); }

// Replaces the end by the equal angle at most 180 degrees away on each axis: from 10 to 350 the
// difference of 340 becomes -20, so the end is -10.
glm::vec3 ShortestEuler(glm::vec3 from, glm::vec3 to) {
    glm::vec3 d = to - from;
    for (int i = 0; i < 3; ++i)
        d[i] = std::remainder(d[i], 360.0f);
    return from + d;
}

/// A swing that starts at full strength and dies out; `elasticity` scales the back swings.
float Punch(float t, int vibrato, float elasticity) {
    if (t >= 1)
        return 0;
    // `vibrato` is the number of half waves. With 2 of them and an elasticity of 0.5, t = 0.25
    // gives 0.75 and t = 0.75 gives -0.125.
    float swing = std::sin(t * std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)));
    if (swing < 0)
        swing *= elasticity;
    return swing * (1 - t);
}

} // namespace

// On a handle without a core this and the other setters do nothing. Calling it during the delay
// restarts the wait, since Advance counts down this same field.
Tween& Tween::SetDelay(float seconds) {
    if (core_)
        core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (core_)
        core_->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (core_) {
        // A count of 0 would make the total 0 and leave ApplyAt no last round to fall back on, so
        // it is taken as one round.
        core_->loops = count == 0 ? 1 : count;
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (core_)
        core_->relative = relative;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (core_)
        core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_)
        core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_)
        core_->onUpdate = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_)
        return;
    if (complete)
        core_->CompleteNow();
    // Only marks the core; Step removes it from the list later, so this can be called from a
    // callback in the middle of a step.
    core_->killed = true;
}

// A completed tween is inactive too, because Finish sets `killed`.
bool Tween::IsActive() const { return core_ && !core_->killed && core_->TargetAlive(); }
float Tween::Duration() const { return core_ ? core_->duration : 0; }
float Tween::Elapsed() const { return core_ ? core_->elapsed : 0; }

// Listed at once with no target and no duration; Adopt fills these in from the children. If it is
// still empty at the next step, its total is 0 and it ends there.
Sequence::Sequence() : Tween(Tweens::Add(NewCore(nullptr, nullptr, 0)).Core()) {
    Core()->isSequence = true;
    Core()->ease = Ease::Linear;
}

namespace {
void Adopt(detail::TweenCore& seq, float at, const Tween& child) {
    auto& core = child.Core();
    core->nested = true;
    // The callers have already added the delay to `at`, so the start time alone carries it now.
    core->delay = 0;
    // Taken off the list, or Step would advance the child as well and two clocks would drive it.
    std::erase(Active(), core);
    seq.children.push_back({at, core, {}, false});
    seq.duration = std::max(seq.duration, at + core->TotalDuration());
    // Killing by target reaches a sequence through its first animated target.
    if (!seq.target && core->target)
        seq.target = core->target;
    // ...and dies with it, so its callbacks never run for a destroyed object.
    if (!seq.hasLife && core->hasLife) {
        seq.life = core->life;
        seq.hasLife = true;
    }
}
} // namespace

Sequence& Sequence::Append(const Tween& tween) {
    float at = Core()->duration + tween.Core()->delay;
    Core()->lastAppendAt = at;
    Adopt(*Core(), at, tween);
    return *this;
}

// Counts from the start of the last appended tween and not from the current end; intervals and
// callbacks added since do not move that point.
Sequence& Sequence::Join(const Tween& tween) {
    Adopt(*Core(), Core()->lastAppendAt + tween.Core()->delay, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    Adopt(*Core(), at + tween.Core()->delay, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Core()->duration += std::max(0.0f, seconds);
    return *this;
}

// Runs when the sequence reaches its present end. The duration does not grow, so a tween appended
// next without a delay starts at the same moment.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(Core()->duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    Core()->children.push_back({at, nullptr, std::move(callback), false});
    Core()->duration = std::max(Core()->duration, at);
    return *this;
}

Tween Tweens::Add(std::shared_ptr<detail::TweenCore> core) {
    Active().push_back(core);
    return Tween(std::move(core));
}

// The target is both the identity and the lifetime here, so stepping stops calling `get` and `set`
// once it has gone.
Tween Tweens::To(const Handled& target, std::function<float()> get, std::function<void(float)> set, float end,
                 float duration) {
    return ValueTween<float>(&target, &target, std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(const Handled& target, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                 glm::vec2 end, float duration) {
    return ValueTween<glm::vec2>(&target, &target, std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(const Handled& target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                 glm::vec3 end, float duration) {
    return ValueTween<glm::vec3>(&target, &target, std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(const Handled& target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                 glm::vec4 end, float duration) {
    return ValueTween<glm::vec4>(&target, &target, std::move(get), std::move(set), end, duration);
}

// The object is the identity, so a kill by object can find the tween, while the lifetime is the
// component's own: the tween ends with the component even if the object stays. The other widget
// tweens follow the same split.
Tween Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
    return ValueTween<float>(
        &group.GetObject(), &group, [&group] { return group.Alpha(); },
        [&group](float a) { group.SetAlpha(a); }, alpha, duration);
}

Tween Tweens::Fade(Graphic& graphic, float alpha, float duration) {
    return ValueTween<float>(
        &graphic.GetObject(), &graphic, [&graphic] { return graphic.GetColour().a; },
        [&graphic](float a) {
            // Read afresh on each call, so changes that other code makes to red, green and blue
            // during the fade are kept.
            engine::Colour c = graphic.GetColour();
            c.a = a;
            graphic.SetColour(c);
        },
        alpha, duration);
}

Tween Tweens::Colour(Graphic& graphic, glm::vec4 colour, float duration) {
    return ValueTween<glm::vec4>(
        &graphic.GetObject(), &graphic, [&graphic] { return graphic.GetColour().Vec(); },
        [&graphic](glm::vec4 c) {
            graphic.SetColour({c.r, c.g, c.b, c.a});
        },
        colour, duration);
}

Tween Tweens::Size(RectTransform& rect, glm::vec2 size, float duration) {
    return ValueTween<glm::vec2>(
        &rect.GetObject(), &rect, [&rect] { return rect.SizeDelta(); },
        [&rect](glm::vec2 v) { rect.SetSizeDelta(v); }, size, duration);
}

Tween Tweens::AnchorMove(RectTransform& rect, glm::vec2 position, float duration) {
    return ValueTween<glm::vec2>(
        &rect.GetObject(), &rect, [&rect] { return rect.AnchoredPosition(); },
        [&rect](glm::vec2 v) { rect.SetAnchoredPosition(v); }, position, duration);
}

Tween Tweens::Move(Transform& t, glm::vec3 end, float duration) {
    return ValueTween<glm::vec3>(
        &t.GetObject(), LifeOf(t), [&t] { return t.Position(); }, [&t](glm::vec3 v) { t.SetPosition(v); },
        end, duration);
}

namespace {
Tween Axis(Transform& t, int axis, bool local, float end, float duration) {
    return ValueTween<float>(
        &t.GetObject(), LifeOf(t),
        [&t, axis, local] { return local ? t.LocalPosition()[axis] : t.Position()[axis]; },
        [&t, axis, local](float v) {
            // Replaces one component of a freshly read position, so tweens on different axes of
            // one transform can run side by side.
            glm::vec3 p = local ? t.LocalPosition() : t.Position();
            p[axis] = v;
            local ? t.SetLocalPosition(p) : t.SetPosition(p);
        },
        end, duration);
}
} // namespace

Tween Tweens::MoveX(Transform& t, float end, float duration) { return Axis(t, 0, false, end, duration); }
Tween Tweens::MoveY(Transform& t, float end, float duration) { return Axis(t, 1, false, end, duration); }
Tween Tweens::MoveZ(Transform& t, float end, float duration) { return Axis(t, 2, false, end, duration); }
Tween Tweens::LocalMoveX(Transform& t, float end, float duration) { return Axis(t, 0, true, end, duration); }
Tween Tweens::LocalMoveY(Transform& t, float end, float duration) { return Axis(t, 1, true, end, duration); }

Tween Tweens::LocalMove(Transform& t, glm::vec3 end, float duration) {
    return ValueTween<glm::vec3>(
        &t.GetObject(), LifeOf(t), [&t] { return t.LocalPosition(); },
        [&t](glm::vec3 v) { t.SetLocalPosition(v); }, end, duration);
}

Tween Tweens::Scale(Transform& t, glm::vec3 end, float duration) {
    return ValueTween<glm::vec3>(
        &t.GetObject(), LifeOf(t), [&t] { return t.LocalScale(); }, [&t](glm::vec3 v) { t.SetLocalScale(v); },
        end, duration);
}

Tween Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, glm::vec3(end), duration); }

std::vector<std::pair<std::string, RotateMode>> RotateModeNames() {
    return {{"Fast", RotateMode::Fast},
            {"FastBeyond360", RotateMode::FastBeyond360},
            {"WorldAxisAdd", RotateMode::WorldAxisAdd},
            {"LocalAxisAdd", RotateMode::LocalAxisAdd}};
}

namespace {
glm::quat QuatOfEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The matrix is Ry * Rx * Rz, so the turn about z applies first, then x, then y.
    return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

/// Turns by `degrees` on top of the rotation found at the start, about the world's axes or the own ones.
Tween AxisAddRotate(Transform& t, glm::vec3 degrees, float duration, bool worldAxes) {
    auto core = NewCore(&t.GetObject(), LifeOf(t), duration);
    auto start = std::make_shared<glm::quat>();
    core->begin = [&t, start] { *start = t.Rotation(); };
    core->apply = [&t, start, degrees, worldAxes](float eased, int round) {
        const float k = eased + static_cast<float>(round);
        // The angles are scaled before they become a rotation, so whole turns survive: 720 degrees
        // at k = 0.5 is one full turn. Working from the stored start also keeps rounding errors
        // from piling up.
        const glm::quat turn = QuatOfEuler(degrees * k);
        // Multiplying from the left turns about the world's axes, from the right about the
        // object's own.
        t.SetRotation(worldAxes ? turn * *start : *start * turn);
    };
    return Tweens::Add(core);
}

Tween EulerRotate(Transform& t, glm::vec3 endDegrees, float duration, RotateMode mode, bool local) {
    switch (mode) {
    case RotateMode::WorldAxisAdd:
        return AxisAddRotate(t, endDegrees, duration, true);
    case RotateMode::LocalAxisAdd:
        return AxisAddRotate(t, endDegrees, duration, false);
    case RotateMode::Fast:
    case RotateMode::FastBeyond360:
        break;
    }
    // FastBeyond360 takes the end angles as given, so going from 0 to 720 turns twice, while Fast
    // goes to the nearest equal angles.
    const bool beyond = mode == RotateMode::FastBeyond360;
    if (local)
        return ValueTween<glm::vec3>(
            &t.GetObject(), LifeOf(t), [&t] { return t.LocalEuler(); },
            [&t](glm::vec3 v) { t.SetLocalEuler(v); },
            beyond ? endDegrees : ShortestEuler(t.LocalEuler(), endDegrees), duration);
    return ValueTween<glm::vec3>(
        &t.GetObject(), LifeOf(t), [&t] { return t.Euler(); }, [&t](glm::vec3 v) { t.SetEuler(v); },
        beyond ? endDegrees : ShortestEuler(t.Euler(), endDegrees), duration);
}
} // namespace

Tween Tweens::Rotate(Transform& t, glm::vec3 endDegrees, float duration, RotateMode mode) {
    return EulerRotate(t, endDegrees, duration, mode, false);
}

Tween Tweens::LocalRotate(Transform& t, glm::vec3 endDegrees, float duration, RotateMode mode) {
    return EulerRotate(t, endDegrees, duration, mode, true);
}

namespace {
// Adds an offset to the captured start instead of heading for an end value, so the start value is
// restored once the offset comes down to 0.
Tween Oscillate(Transform& t, float duration, std::function<glm::vec3()> get,
                std::function<void(glm::vec3)> set, std::function<glm::vec3(float)> offsetAt) {
    auto core = NewCore(&t.GetObject(), LifeOf(t), duration);
    auto start = std::make_shared<glm::vec3>();
    // The offset function shapes the motion by itself; the default ease would distort its timing.
    core->ease = Ease::Linear;
    core->begin = [start, get = std::move(get)] { *start = get(); };
    core->apply = [start, set = std::move(set), offsetAt = std::move(offsetAt)](float fraction, int) {
        set(*start + offsetAt(fraction));
    };
    return Tweens::Add(core);
}
} // namespace

Tween Tweens::PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Oscillate(
        t, duration, [&t] { return t.LocalScale(); }, [&t](glm::vec3 v) { t.SetLocalScale(v); },
        [=](float f) { return punch * Punch(f, vibrato, elasticity); });
}

Tween Tweens::PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Oscillate(
        t, duration, [&t] { return t.LocalPosition(); }, [&t](glm::vec3 v) { t.SetLocalPosition(v); },
        [=](float f) { return punch * Punch(f, vibrato, elasticity); });
}

namespace {
/// The swings of one shake, drawn once when it is made so that every frame reads the same points.
std::function<glm::vec3(float)> ShakeOffsets(float duration, glm::vec3 strength, int vibrato,
                                             float randomness, bool fadeOut) {
    // `vibrato` counts points per second: 10 over 0.5 seconds makes 5. At least one is made,
    // because the lookup below uses n - 1.
    const int steps = std::max(1, static_cast<int>(static_cast<float>(vibrato) * std::max(duration, 0.05f)));
    auto points = std::make_shared<std::vector<glm::vec3>>();
    points->reserve(static_cast<size_t>(steps));
    auto unit = [] { return core::Random::CosmeticRange(-1.0f, 1.0f); };
    if (randomness <= 0) {
        for (int i = 0; i < steps; ++i)
            points->push_back(glm::vec3(unit(), unit(), unit()));
    } else {
        // Each swing turns back from the last one, off by up to `randomness` degrees.
        glm::vec3 dir(unit(), unit(), unit());
        // A vector this short has no usable direction to normalize, so a fixed one replaces it.
        if (glm::length(dir) < 1e-3f)
            dir = {1, 0, 0};
        dir = glm::normalize(dir);
        const float spread = glm::radians(std::min(randomness, 180.0f));
        for (int i = 0; i < steps; ++i) {
            points->push_back(dir);
            glm::vec3 axis(unit(), unit(), unit());
            // Removes the part along `dir`; only with an axis at a right angle is the angle below
            // the true deviation from straight back.
            axis -= dir * glm::dot(axis, dir);
            // Hardly anything was left, so a cross product supplies a perpendicular axis, with y
            // in place of x when `dir` lies close to x.
            if (glm::length(axis) < 1e-3f)
                axis = glm::abs(dir.x) < 0.9f ? glm::cross(dir, {1, 0, 0}) : glm::cross(dir, {0, 1, 0});
            const float angle = core::Random::CosmeticRange(-spread, spread);
            dir = glm::normalize(glm::angleAxis(angle, glm::normalize(axis)) * -dir);
        }
    }
    return [points, strength, fadeOut](float f) {
        if (f >= 1)
            return glm::vec3(0);
        const size_t n = points->size();
        // Picks a point without blending: with 5 points, f = 0.5 takes index 2. The upper limit
        // covers an f just below 1 whose product rounds up to n.
        const size_t step = std::min(n - 1, static_cast<size_t>(std::max(0.0f, f) * static_cast<float>(n)));
        return (*points)[step] * strength * (fadeOut ? 1 - f : 1.0f);
    };
}
} // namespace

Tween Tweens::ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Oscillate(
        t, duration, [&t] { return t.LocalPosition(); }, [&t](glm::vec3 v) { t.SetLocalPosition(v); },
        ShakeOffsets(duration, strength, vibrato, randomness, fadeOut));
}

// The offsets are added to Euler angles, so `strength` is in degrees here.
Tween Tweens::ShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Oscillate(
        t, duration, [&t] { return t.LocalEuler(); }, [&t](glm::vec3 v) { t.SetLocalEuler(v); },
        ShakeOffsets(duration, strength, vibrato, randomness, fadeOut));
}

int Tweens::Kill(const Handled& target, bool complete) {
    int killed = 0;
    // Completion callbacks may start or kill tweens, so work on a copy.
    auto snapshot = Active();
    for (auto& core : snapshot) {
        // Children of a sequence are not listed, so the match is on the target that the sequence
        // took over, and the whole sequence ends.
        if (core->killed || core->target != &target)
            continue;
        ++killed;
        if (complete)
            core->CompleteNow();
        core->killed = true;
    }
    return killed;
}

int Tweens::Kill(const Transform& target, bool complete) { return Kill(target.GetObject(), complete); }

int Tweens::CountFor(const Handled& target) {
    int n = 0;
    for (auto& core : Active())
        n += (!core->killed && core->target == &target && core->TargetAlive()) ? 1 : 0;
    return n;
}

void Tweens::Step(float delta, float unscaledDelta) {
    // Callbacks may add tweens, which then start with the next step. The copy also keeps the cores
    // alive if a callback clears the list.
    auto snapshot = Active();
    for (auto& core : snapshot) {
        if (core->killed)
            continue;
        try {
            core->Advance(core->unscaled ? unscaledDelta : delta);
        } catch (const std::exception& e) {
            // An exception from a getter, setter or callback ends this tween alone; the others
            // still get their step.
            core->killed = true;
            core::Log::Exception(e, "tween");
        }
    }
    std::erase_if(Active(), [](const std::shared_ptr<detail::TweenCore>& c) { return c->killed; });
}

void Tweens::Step(const FrameTime& time) {
    Step(static_cast<float>(time.delta), static_cast<float>(time.unscaledDelta));
}

int Tweens::Running() {
    int n = 0;
    // Unlike CountFor, this includes tweens whose target has gone but which have not been stepped
    // since.
    for (auto& core : Active())
        n += core->killed ? 0 : 1;
    return n;
}

// Drops the tweens where they stand: no end value is written and no callback runs.
void Tweens::Clear() { Active().clear(); }

} // namespace engine
