/*
 * Checks that components can destroy, disable, unsubscribe or unload what surrounds them from
 * inside their own callbacks without upsetting the frame. Actor performs one such deed from a
 * chosen callback, while Busy, on a sibling object, keeps counters that show what still runs
 * afterwards. The main test crosses 6 contexts with 7 deeds, which makes 42 rounds on one shared
 * world, so a round has to leave no scene or tween behind for the next. Farewell covers the
 * reverse case: code that reaches for other objects while its own scene is being torn down.
 */
#include "engine/motion/motion.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "world_fixture.h"

#include <functional>
#include <string>

namespace engine::testing {
namespace {

/// Where a component's own code runs when it does something drastic.
enum class Context { Signal, Routine, TweenUpdate, TweenComplete, Step, Disable };

/// What that code does.
enum class Deed {
    DestroySelf,
    DestroyParent,
    DestroySibling,
    DisableSelf,
    DisableParent,
    Unsubscribe,
    UnloadScene
};

// Indexed by the enum value, so the strings must keep the order of the enumerators, and a new
// enumerator needs its entry here too.
const char* Name(Context c) {
    const char* names[] = {"signal", "routine", "tween update", "tween completion", "step", "disable"};
    return names[static_cast<int>(c)];
}
const char* Name(Deed d) {
    const char* names[] = {"destroy self",   "destroy parent", "destroy sibling", "disable self",
                           "disable parent", "unsubscribe",    "unload the scene"};
    return names[static_cast<int>(d)];
}

/// Keeps itself busy every way a component can: a routine, an endless tween and a signal handler.
class Busy final : public Component {
public:
    explicit Busy(core::Signal<>& signal) : signal_(signal) {}
    // These only count up, so comparing two snapshots tells whether the routine, the tween or the
    // handler still runs.
    int routineRuns = 0, tweenRuns = 0, heard = 0;
    // Public so that the Unsubscribe deed can reset it from outside.
    core::Subscription subscription;

private:
    void Start() override {
        Run(Count());
        // The setter counts its own calls. With -1 loops the tween has no end of its own, so
        // tweenRuns stops rising only when something else ends it.
        Tweens::To(
            GetObject(), [this] { return value_; },
            [this](float v) {
                value_ = v;
                ++tweenRuns;
            },
            1.0f, 0.1f)
            .SetLoops(-1, LoopType::Yoyo);
        subscription = signal_.Connect([this] { ++heard; });
    }
    Routine Count() {
        while (true) {
            ++routineRuns;
            co_await NextFrame();
        }
    }
    core::Signal<>& signal_;
    float value_ = 0;
};

/// Runs `deed` from inside the chosen context once, then tries to carry on as if nothing happened.
class Actor final : public Component {
public:
    Actor(Context context, core::Signal<>& signal, std::function<void()> deed)
        : context_(context), signal_(signal), deed_(std::move(deed)) {}
    // Rises only if the routine gets past the wait that follows its deed, so 0 means it was ended
    // there.
    int afterDeed = 0;

private:
    // Arms the one trigger that belongs to the context. Step and Disable need none, because Step()
    // picks the moment for both.
    void Start() override {
        switch (context_) {
        case Context::Signal:
            Follow(signal_, [this] { Act(); });
            break;
        case Context::Routine:
            Run(ActLater());
            break;
        case Context::TweenUpdate:
            Tweens::To(
                GetObject(), [this] { return value_; },
                [this](float v) {
                    value_ = v;
                    // Past the halfway value the tween is still in flight, so the deed hits it in
                    // the middle of an update.
                    if (v > 0.5f && !done_)
                        Act();
                },
                1.0f, 0.1f);
            break;
        case Context::TweenComplete:
            Tweens::To(
                GetObject(), [this] { return value_; }, [this](float v) { value_ = v; }, 1.0f, 0.05f)
                .OnComplete([this] { Act(); });
            break;
        case Context::Step:
        case Context::Disable:
            break;
        }
    }
    void Step() override {
        if (context_ == Context::Step && Time().frameCount >= 3 && !done_)
            Act();
        // Disabling itself makes OnDisable run, and the deed then happens in there.
        if (context_ == Context::Disable && Time().frameCount >= 3 && !done_)
            SetEnabled(false);
    }
    void OnDisable() override {
        if (context_ == Context::Disable && !done_)
            Act();
    }
    Routine ActLater() {
        co_await Seconds(0.05);
        Act();
        // A routine whose component was disabled or destroyed by its own deed ends at its next wait.
        co_await NextFrame();
        ++afterDeed;
    }
    void Act() {
        if (done_)
            return;
        // Set before the deed, because the deed can lead back here: in the Disable context,
        // disabling or destroying the object may bring OnDisable round again, and the flag turns
        // that second call away.
        done_ = true;
        deed_();
        // Still here after the deed: our own fields are alive until the end of the frame.
        value_ += 0.0f;
    }

    Context context_;
    core::Signal<>& signal_;
    std::function<void()> deed_;
    float value_ = 0;
    bool done_ = false;
};

class Lifetimes : public WorldTest {
protected:
    Lifetimes() { motion = AttachMotion(*world); }
    ~Lifetimes() override {
        // The world goes while the motion subscription is still held, and leftover tweens are
        // cleared after it so that none reach the next test.
        world.reset();
        Tweens::Clear();
    }
    core::Subscription motion;
};

// Every drastic deed from inside every kind of callback: the frame goes on, nothing runs on the dead, and
// refs to what died read empty and throw. Run under the sanitizers, this also shows no use after free.
TEST_F(Lifetimes, ComponentsMayDestroyDisableAndUnsubscribeFromInsideAnyCallback) {
    for (int c = 0; c <= static_cast<int>(Context::Disable); ++c) {
        for (int d = 0; d <= static_cast<int>(Deed::UnloadScene); ++d) {
            const auto context = static_cast<Context>(c);
            const auto deed = static_cast<Deed>(d);
            SCOPED_TRACE(std::string(Name(context)) + ": " + Name(deed));
            errors.clear();
            Scene& scene = world->CreateScene("Square");
            // Busy and Actor keep references to this signal, and act refers to other locals of the
            // round, so the scene has to be gone before the round ends. The unload and the frame
            // at the bottom see to that.
            core::Signal<> signal;
            Object& parent = scene.CreateObject("Parent");
            Object& self = world->CreateObject("Self");
            Object& sibling = world->CreateObject("Sibling");
            self.SetParent(&parent);
            sibling.SetParent(&parent);
            Busy& busy = sibling.AddComponent<Busy>(signal);
            // Taken before the deed, since plain references dangle once their objects are
            // destroyed, while a Ref turns empty.
            Ref<Object> parentRef = parent, selfRef = self, siblingRef = sibling;
            Ref<Busy> busyRef = busy;
            std::function<void()> act = [&, deed] {
                switch (deed) {
                case Deed::DestroySelf:
                    selfRef->Destroy();
                    break;
                case Deed::DestroyParent:
                    parentRef->Destroy();
                    break;
                case Deed::DestroySibling:
                    siblingRef->Destroy();
                    break;
                case Deed::DisableSelf:
                    selfRef->SetActive(false);
                    break;
                case Deed::DisableParent:
                    parentRef->SetActive(false);
                    break;
                case Deed::Unsubscribe:
                    busyRef->subscription.Reset();
                    break;
                case Deed::UnloadScene:
                    world->UnloadScene(scene);
                    break;
                }
            };
            Actor& actor = self.AddComponent<Actor>(context, signal, act);
            Ref<Actor> actorRef = actor;
            // Twelve frames leave time for the slowest trigger, a tween of 0.1 seconds. The raise
            // after each frame sets off the Signal context and feeds Busy's handler.
            for (int frame = 0; frame < 12; ++frame) {
                Frame();
                signal.Raise();
            }
            // Snapshots taken after the deed. -1 stands for a Busy that is already gone, and the
            // checks below do not compare it.
            const int routineRuns = busyRef ? busyRef->routineRuns : -1;
            const int tweenRuns = busyRef ? busyRef->tweenRuns : -1;
            const int heard = busyRef ? busyRef->heard : -1;
            Frames(5);
            signal.Raise();

            // The parent takes both children with it, and so does the scene, which is why those
            // two deeds count for self and sibling alike.
            const bool selfGone =
                deed == Deed::DestroySelf || deed == Deed::DestroyParent || deed == Deed::UnloadScene;
            const bool siblingGone =
                deed == Deed::DestroySibling || deed == Deed::DestroyParent || deed == Deed::UnloadScene;
            EXPECT_EQ(!selfRef, selfGone);
            EXPECT_EQ(!actorRef, selfGone);
            EXPECT_EQ(!siblingRef, siblingGone);
            if (selfGone) {
                EXPECT_THROW(actorRef->afterDeed, EmptyRef);
            } else if (context == Context::Routine && deed == Deed::DisableSelf) {
                EXPECT_EQ(actorRef->afterDeed, 0) << "the routine ended with its component";
            }
            if (siblingGone) {
                EXPECT_THROW(busyRef->heard, EmptyRef);
                EXPECT_THROW(siblingRef->Name(), EmptyRef);
            } else if (deed == Deed::DisableParent) {
                // The sibling is inactive only through its parent here: its routine must have
                // ended, yet its tween keeps counting.
                EXPECT_EQ(busyRef->routineRuns, routineRuns) << "the routine ended with the disable";
                EXPECT_GT(busyRef->tweenRuns, tweenRuns) << "a tween outlives a disable";
            } else {
                // DestroySelf, DisableSelf and Unsubscribe arrive here, and none of them may stop
                // the sibling's routine or tween.
                EXPECT_GT(busyRef->routineRuns, routineRuns);
                EXPECT_GT(busyRef->tweenRuns, tweenRuns);
            }
            if (deed == Deed::Unsubscribe) {
                EXPECT_EQ(busyRef->heard, heard) << "nothing is heard after the handler left";
            }
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();

            // Null when the deed has already unloaded the scene.
            if (Scene* left = world->SceneByName("Square"))
                world->UnloadScene(*left);
            Frame();
            Tweens::Clear();
        }
    }
}

/// Reaches for a sibling from its own farewell steps while its scene is being unloaded.
class Farewell final : public Component {
public:
    Ref<Object> other;
    core::Signal<>* signal = nullptr;
    std::vector<std::string>* notes = nullptr;

private:
    void OnDisable() override { Touch("disable"); }
    void OnDestroy() override { Touch("destroy"); }
    // Both outcomes leave one note, so the number of notes shows how often farewells ran, whether
    // or not the other object was still there. The tween and the endless routine are then started
    // on a dying object and have to be dropped with it.
    void Touch(const char* step) {
        if (signal)
            signal->Raise();
        try {
            other->SetActive(false);
            other->Destroy();
            notes->push_back(GetObject().Name() + " " + step + ": other alive");
        } catch (const EmptyRef&) {
            notes->push_back(GetObject().Name() + " " + step + ": other gone");
        }
        Tweens::To(
            GetObject(), [] { return 0.0f; }, [](float) {}, 1.0f, 0.1f);
        Run(Forever());
    }
    Routine Forever() {
        while (true)
            co_await NextFrame();
    }
};

TEST_F(Lifetimes, AnUnloadingSceneMayTouchItsOwnObjectsFromTheirFarewells) {
    Scene& scene = world->CreateScene("Leaving");
    core::Signal<> signal;
    Object& a = scene.CreateObject("A");
    Object& b = scene.CreateObject("B");
    auto& first = a.AddComponent<Farewell>();
    auto& second = b.AddComponent<Farewell>();
    // The two point at each other, so whichever is torn down first acts on the other while the
    // unload is under way.
    first.other = b;
    second.other = a;
    first.signal = &signal;
    std::vector<std::string> notes;
    first.notes = second.notes = &notes;
    int heard = 0;
    second.Follow(signal, [&] { ++heard; });
    Frame();
    world->UnloadScene(scene);
    Frames(3);
    EXPECT_EQ(world->SceneByName("Leaving"), nullptr);
    // Each says farewell twice, and whichever goes second finds the first already gone or going.
    EXPECT_EQ(notes.size(), 4u);
    // Only first raises the signal, once from OnDisable and once from OnDestroy, so 2 is the
    // ceiling. Fewer is fine, as second may have stopped listening by then.
    EXPECT_LE(heard, 2);
    // A tween started during a farewell must not stay registered for its object.
    EXPECT_EQ(Tweens::CountFor(a), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace engine::testing
