/*
 * Drives the scene graph one frame at a time. Frame advances the clock, then runs hooks, component
 * steps, routines, destruction and scene changes in a fixed order, and the later stages rely on
 * that order. Public calls such as LoadScene and UnloadScene put work in queues that the end of
 * the frame drains, so objects stay valid while steps run. Loops that call out to user code walk a
 * snapshot or an index, because that code may add or remove entries, and they check flags such as
 * live_, started_ and ended just before use.
 */
#include "engine/scene/world.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/safe_file.h"
#include "engine/scene/routine_state.h"
#include "engine/scene/scene_builder.h"

#include <algorithm>

namespace engine {

// One queued load, kept until its scene is activated or fails to build. The built flag stops a
// load that is held back from being built again on the next frame.
struct World::PendingLoad {
    std::string name;
    LoadMode mode = LoadMode::Single;
    std::shared_ptr<SceneOperation::State> state;
    Ref<Scene> scene;
    bool built = false;
};

// The alive flag is shared with the Subscription that Hook returns. Once it turns false, RunHooks
// skips the entry, and the next call to Hook erases it.
struct World::HookEntry {
    Phase phase;
    std::function<void()> work;
    std::shared_ptr<bool> alive;
};

namespace {

// Without a lower bound, a zero step would leave the accumulator unchanged and the loop in
// RunFixedSteps would never end.
constexpr double MinFixedDelta = 0.001;
// Float sums of equal steps fall a hair short of a whole number of fixed steps.
constexpr double FixedEpsilon = 1e-9;

std::string Describe(const Component& c) {
    const std::string type = c.TypeName().empty() ? std::string("component") : c.TypeName();
    return type + " on \"" + c.GetObject().Path() + "\"";
}

// Runs a component callback and turns any exception into a log entry, so one failing component
// can't cut the frame short for the others. The flags callers set before the call stay set when it
// throws: a component whose wake fails still counts as woken.
template <typename F>
void Guard(const char* step, const Component& c, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        core::Log::Exception(e, std::string(step) + " of " + Describe(c));
    } catch (...) {
        core::Log::Error("{} of {} failed", step, Describe(c));
    }
}

void CollectComponents(Object& root, std::vector<Component*>& out) {
    root.Visit(Include::Inactive, [&](const Object& o) {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i)
            out.push_back(&o.ComponentAt(i));
        return true;
    });
}

} // namespace

World::World() : pool_(std::make_unique<ObjectPool>(*this)) {
    // The first frame's delta is measured from this moment.
    lastClockMs_ = startClockMs_ = core::Clock::Current().NowMs();
    layers_ = {"Default"};
    // The kept scene sits in scenes_ like the others, and kept_ is what tells it apart. Scenes()
    // and KeptScene() use that pointer unchecked, so it must be set for as long as the world is in
    // use.
    auto kept = std::make_unique<Scene>(*this, "KeptAcrossScenes");
    kept_ = kept.get();
    scenes_.push_back(std::move(kept));
}

World::~World() {
    // Scenes() returns a copy with the kept scene last, so the loop is unaffected by
    // DestroySceneNow erasing from scenes_, and kept objects outlive the rest.
    for (auto& scene : Scenes())
        DestroySceneNow(*scene);
    routines_.clear();
    // Operations still waiting never end; their handlers go now, for the reason Complete gives.
    for (auto& load : loads_)
        load->state->completed.Clear();
    for (auto& unload : unloads_)
        unload.second->completed.Clear();
}

// At scale 0 delta is 0: no fixed steps build up and Seconds waits stand still, while RealSeconds
// waits go on.
void World::SetTimeScale(double scale) { time_.timeScale = std::max(0.0, scale); }

void World::SetFixedDelta(double seconds) { time_.fixedDelta = std::max(MinFixedDelta, seconds); }

core::Subscription World::Hook(Phase phase, std::function<void()> work) {
    auto entry = std::make_shared<HookEntry>(HookEntry{phase, std::move(work), std::make_shared<bool>(true)});
    std::erase_if(hooks_, [](auto& h) { return !*h->alive; });
    hooks_.push_back(entry);
    return core::Subscription(entry->alive);
}

// Works on a copy, since a hook may add hooks; one added during the pass first runs the next time
// its phase comes round. The alive flag is read just before each call, so a hook dropped by an
// earlier one in the same pass is skipped.
void World::RunHooks(Phase phase) {
    auto snapshot = hooks_;
    for (auto& hook : snapshot) {
        if (hook->phase != phase || !*hook->alive)
            continue;
        try {
            hook->work();
        } catch (const std::exception& e) {
            core::Log::Exception(e, "frame hook");
        } catch (...) {
            core::Log::Error("a frame hook failed");
        }
    }
}

void World::AddContentText(std::string relativePath, std::string text) {
    contentTexts_[std::move(relativePath)] = std::move(text);
}

// Text added in memory wins over a file of the same path. With neither a text nor a content folder
// the result is empty.
std::optional<std::string> World::ReadContent(const std::string& relativePath) const {
    if (auto it = contentTexts_.find(relativePath); it != contentTexts_.end())
        return it->second;
    if (contentDir_.empty())
        return std::nullopt;
    return core::ReadFile(contentDir_ + "/" + relativePath);
}

// Defining a known name again returns its old index. Layers are appended and keep their position,
// so an index once handed out stays good.
int World::DefineLayer(std::string name) {
    if (int index = LayerIndex(name); index >= 0)
        return index;
    layers_.push_back(std::move(name));
    return static_cast<int>(layers_.size()) - 1;
}

int World::LayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name)
            return static_cast<int>(i);
    return -1;
}

// Starts run after the fixed steps and before the frame step, so a component enabled by an input
// hook has started by the time it is stepped. Destruction comes after the last routines, which
// keeps the raw pointers used by the steps valid, and scene changes follow it so that drawing sees
// the new scenes.
void World::Frame() {
    AdvanceTime();
    RunHooks(Phase::Input);
    RunFixedSteps();
    RunStarts();
    ForEachLive("frame step", [](Component& c) { c.Step(); });
    RunRoutines(false);
    pool_->RunDelayed();
    RunHooks(Phase::Motion);
    ForEachLive("late step", [](Component& c) { c.LateStep(); });
    RunHooks(Phase::Navigation);
    RunHooks(Phase::Triggers);
    RunRoutines(true);
    DestroyPending();
    ProcessSceneChanges();
    RunHooks(Phase::Draw);
}

void World::AdvanceTime() {
    const int64_t now = core::Clock::Current().NowMs();
    // A clock moved backwards gives an empty frame rather than negative time.
    const double raw = static_cast<double>(std::max<int64_t>(0, now - lastClockMs_)) / 1000.0;
    lastClockMs_ = now;
    time_.frameCount++;
    // Real time takes the whole gap, while the other clocks take the capped one, so a long stall
    // doesn't set off a burst of fixed steps.
    time_.realtimeSinceStart += raw;
    time_.unscaledDelta = std::min(raw, FrameTime::MaxDelta);
    time_.delta = time_.unscaledDelta * time_.timeScale;
    time_.unscaledTime += time_.unscaledDelta;
    time_.time += time_.delta;
    fixedAccumulator_ += time_.delta;
}

// Takes the queue away first, so a component enabled by someone's Start waits for the next call.
// One that was disabled meanwhile is dropped here, and Enable queues it again because started_ is
// still false. The started_ check also covers a component queued twice by being switched off and
// on.
void World::RunStarts() {
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c || !c->live_ || c->started_)
            continue;
        c->started_ = true;
        Guard("start", *c, [c] { c->Start(); });
    }
}

// Spends the scaled time saved up by AdvanceTime in equal steps and carries the rest over. With a
// fixed delta of 0.02 and 0.05 saved, two steps run and 0.01 remains for the next frame. Starts
// are repeated in each step, so a component made in one step is started before the next.
void World::RunFixedSteps() {
    while (fixedAccumulator_ + FixedEpsilon >= time_.fixedDelta) {
        fixedAccumulator_ -= time_.fixedDelta;
        RunStarts();
        ForEachLive("fixed step", [](Component& c) { c.FixedStep(); });
        RunHooks(Phase::Fixed);
        time_.fixedTime += time_.fixedDelta;
    }
}

template <typename F>
void World::ForEachLive(const char* step, F&& call) {
    // Nothing is freed before the destruction step, so the snapshot's pointers stay valid.
    const std::vector<Component*> snapshot = live_;
    for (Component* c : snapshot)
        if (c->live_ && c->started_)
            Guard(step, *c, [&] { call(*c); });
}

void World::SetAppPaused(bool paused) {
    if (paused_ == paused)
        return;
    paused_ = paused;
    // The handlers run after the walk, because they may change the hierarchy being walked.
    std::vector<Component*> woken;
    VisitObjects(Include::ActiveOnly, [&](const Object& o) {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i)
            if (o.ComponentAt(i).woken_)
                woken.push_back(&o.ComponentAt(i));
        return true;
    });
    for (Component* c : woken)
        Guard("app pause", *c, [&] { c->OnAppPause(paused); });
}

// Call this once the subtree is active. Components wake once in their life, even when disabled,
// while enabling happens each time they become active. The refs turn empty if a component is
// freed, and the active state is read again in both passes because a wake may switch its own
// object off or destroy things.
void World::Activate(Object& root) {
    std::vector<Component*> found;
    root.Visit(Include::ActiveOnly, [&](const Object& o) {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i)
            found.push_back(&o.ComponentAt(i));
        return true;
    });
    std::vector<Ref<Component>> components(found.begin(), found.end());
    // Every wake of the batch runs before any enable, so enables may rely on what wakes set up.
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c && !c->woken_ && !c->destroyPending_ && c->object_->ActiveInHierarchy()) {
            c->woken_ = true;
            Guard("wake", *c, [c] { c->Wake(); });
        }
    }
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c && c->woken_ && c->enabled_ && !c->live_ && !c->destroyPending_ &&
            c->object_->ActiveInHierarchy())
            Enable(*c);
    }
}

// Call this after the active state has changed. The walk includes inactive objects, as the ones to
// be disabled are inactive by now, and the hierarchy check spares those that are still active.
void World::Deactivate(Object& root) {
    std::vector<Component*> found;
    CollectComponents(root, found);
    for (Component* c : found)
        if (c->live_ && !c->object_->ActiveInHierarchy())
            Disable(*c);
}

void World::WakeAndEnable(Component& c) {
    if (!c.woken_) {
        c.woken_ = true;
        Guard("wake", c, [&c] { c.Wake(); });
    }
    if (c.enabled_ && !c.live_ && !c.destroyPending_ && c.object_->ActiveInHierarchy())
        Enable(c);
}

// The component is marked live and listed before OnEnable runs, so a callback that disables it
// again finds complete state to undo.
void World::Enable(Component& c) {
    c.live_ = true;
    live_.push_back(&c);
    if (!c.started_)
        pendingStarts_.emplace_back(&c);
    Guard("enable", c, [&c] { c.OnEnable(); });
}

// Clearing live_ first makes a ForEachLive pass already under way skip this component. Routines
// are stopped after OnDisable, which also catches those the callback starts.
void World::Disable(Component& c) {
    c.live_ = false;
    std::erase(live_, &c);
    Guard("disable", c, [&c] { c.OnDisable(); });
    StopRoutines(c);
}

// Runs the routine at once up to its first wait, so its opening part is done before the caller
// gets the handle. The state is listed before that, so that StopRoutines can find it if the
// routine disables its own component. The handle holds the state weakly and doesn't keep it alive.
RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    auto state = std::make_shared<detail::RoutineState>();
    state->handle = routine.Release();
    if (!state->handle)
        return {};
    state->owner = &owner;
    state->handle.promise().state = state.get();
    routines_.push_back(state);
    RoutineHandle handle{std::weak_ptr<detail::RoutineState>(state)};
    Resume(*state);
    return handle;
}

// Runs the coroutine to its next suspension, then either frees it or records when it is due. It
// counts as ended if it threw, finished, was stopped while running, or suspended on something
// other than a Wait. The running flag keeps StopRoutine from destroying a frame that is still
// executing.
void World::Resume(detail::RoutineState& state) {
    auto& promise = state.handle.promise();
    promise.suspendedOnWait = false;
    state.running = true;
    state.handle.resume();
    state.running = false;
    if (promise.failure) {
        try {
            std::rethrow_exception(promise.failure);
        } catch (const std::exception& e) {
            core::Log::Exception(e, "routine of " + Describe(*state.owner));
        } catch (...) {
            core::Log::Error("a routine of {} failed", Describe(*state.owner));
        }
        state.ended = true;
    }
    if (state.handle.done() || !promise.suspendedOnWait)
        state.ended = true;
    if (state.ended) {
        state.handle.destroy();
        state.handle = {};
        return;
    }
    // The wait is moved out of the promise into the state, where RunRoutines reads it. Due times
    // use the capped clocks: a Seconds wait of 0.5 made at time 2.0 is due at 2.5 of scaled time.
    state.wait = std::move(promise.pending);
    state.suspendFrame = time_.frameCount;
    state.suspendedAtEnd = inEndOfFrame_;
    if (state.wait.kind == Wait::Kind::Seconds)
        state.resumeAt = time_.time + state.wait.seconds;
    else if (state.wait.kind == Wait::Kind::RealSeconds)
        state.resumeAt = time_.unscaledTime + state.wait.seconds;
}

// Called twice a frame, first for ordinary waits and then for EndOfFrame waits. Routines started
// during a pass are not in its snapshot, and the shared pointers in the snapshot keep the states
// alive while callbacks stop routines.
void World::RunRoutines(bool endOfFrame) {
    inEndOfFrame_ = endOfFrame;
    const auto snapshot = routines_;
    for (auto& state : snapshot) {
        if (state->ended || state->running)
            continue;
        const bool atEnd = state->wait.kind == Wait::Kind::EndOfFrame;
        if (atEnd != endOfFrame)
            continue;
        // An ordinary wait made in frame 7 is looked at from frame 8 on, so even a zero-second
        // wait skips a frame. An EndOfFrame wait made during frame 7's steps is due at the end of
        // frame 7, but one made in that end pass is due at the end of frame 8.
        if (atEnd ? (state->suspendFrame == time_.frameCount && state->suspendedAtEnd)
                  : state->suspendFrame >= time_.frameCount)
            continue;
        bool ready = true;
        switch (state->wait.kind) {
        case Wait::Kind::Seconds:
            ready = time_.time + FixedEpsilon >= state->resumeAt;
            break;
        case Wait::Kind::RealSeconds:
            ready = time_.unscaledTime + FixedEpsilon >= state->resumeAt;
            break;
        case Wait::Kind::Until:
            try {
                ready = !state->wait.condition || state->wait.condition();
            } catch (const std::exception& e) {
                core::Log::Exception(e, "routine condition of " + Describe(*state->owner));
                StopRoutine(*state);
                continue;
            }
            break;
        default:
            break;
        }
        if (ready)
            Resume(*state);
    }
    inEndOfFrame_ = false;
    std::erase_if(routines_, [](auto& s) { return s->ended && !s->running; });
}

void World::StopRoutine(detail::RoutineState& state) {
    if (state.ended)
        return;
    state.ended = true;
    // A routine that stops itself is still on the stack; Resume frees it when it next waits.
    if (!state.running && state.handle) {
        state.handle.destroy();
        state.handle = {};
    }
}

void World::StopRoutines(const Component& owner) {
    // Destroying a coroutine frame runs the destructors of its locals, which may touch routines_,
    // hence the copy.
    const auto snapshot = routines_;
    for (auto& state : snapshot)
        if (state->owner == &owner)
            StopRoutine(*state);
}

// Entries are refs, so something queued twice or already freed with its parent comes back null and
// is skipped. The loops go by index because the vectors may grow underneath them. Components go
// first; one queued while the objects are being destroyed stays for the next frame's pass.
void World::DestroyPending() {
    // Destroy steps may ask for more destruction; it joins this same pass.
    for (std::size_t i = 0; i < destroyComponents_.size(); ++i) {
        Component* c = destroyComponents_[i].Get();
        if (!c)
            continue;
        if (c->live_)
            Disable(*c);
        // Disable has stopped the routines of a live component; this covers one that was not live
        // but still owns some.
        StopRoutines(*c);
        if (c->woken_)
            Guard("destroy", *c, [c] { c->OnDestroy(); });
        c->subscriptions_.Clear();
        auto& list = c->object_->components_;
        std::erase_if(list, [c](auto& p) { return p.get() == c; });
    }
    destroyComponents_.clear();
    for (std::size_t i = 0; i < destroyObjects_.size(); ++i)
        if (Object* o = destroyObjects_[i].Get())
            DestroyObjectNow(*o);
    destroyObjects_.clear();
    std::erase_if(routines_, [](auto& s) { return s->ended && !s->running; });
    pool_->Forget();
}

// Disables the whole subtree before any OnDestroy runs, so each destroy callback sees its
// neighbours still allocated but already switched off. Clearing woken_ ensures that OnDestroy runs
// once, and destroyPending_ stops callbacks from enabling a component again.
void World::DestroyObjectNow(Object& object) {
    std::vector<Component*> found;
    CollectComponents(object, found);
    std::vector<Ref<Component>> components(found.begin(), found.end());
    for (auto& ref : components)
        if (Component* c = ref.Get(); c && c->live_)
            Disable(*c);
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c)
            continue;
        StopRoutines(*c);
        c->destroyPending_ = true;
        if (c->woken_) {
            c->woken_ = false;
            Guard("destroy", *c, [c] { c->OnDestroy(); });
        }
        c->subscriptions_.Clear();
    }
    // Removes any pointer to the subtree that is left in live_, since ForEachLive follows them
    // unchecked. The addresses are merely compared here.
    std::erase_if(live_,
                  [&](Component* c) { return std::find(found.begin(), found.end(), c) != found.end(); });
    // DetachSelf hands over ownership, and the subtree is freed when this pointer goes out of
    // scope.
    std::unique_ptr<Object> owned = object.DetachSelf();
}

SceneOperation World::LoadScene(const std::string& name, LoadMode mode) {
    auto load = std::make_shared<PendingLoad>();
    load->name = name;
    load->mode = mode;
    load->state = std::make_shared<SceneOperation::State>();
    loads_.push_back(load);
    return SceneOperation(load->state);
}

// The scene remains usable until the end of the frame. A request for the kept scene is refused at
// once: its operation comes back both failed and done.
SceneOperation World::UnloadScene(Scene& scene) {
    auto state = std::make_shared<SceneOperation::State>();
    state->scene = Ref<Scene>(scene);
    if (&scene == kept_) {
        core::Log::Error("the scene kept across scene changes cannot be unloaded");
        state->failed = state->done = true;
        return SceneOperation(state);
    }
    scene.unloading_ = true;
    unloads_.emplace_back(Ref<Scene>(scene), state);
    return SceneOperation(state);
}

Scene& World::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>(*this, std::move(name));
    Scene& made = *scene;
    scenes_.push_back(std::move(scene));
    if (!activeScene_)
        activeScene_ = Ref<Scene>(made);
    return made;
}

Scene* World::SceneByName(std::string_view name) const {
    for (auto& scene : scenes_)
        if (scene->Name() == name && scene.get() != kept_)
            return scene.get();
    return nullptr;
}

// The kept scene comes last, so searches look through the ordinary scenes first. The result is a
// copy, which lets callers destroy scenes while looping over it.
std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> all;
    for (auto& scene : scenes_)
        if (scene.get() != kept_)
            all.push_back(scene.get());
    all.push_back(kept_);
    return all;
}

void World::KeepAcrossScenes(Object& object) {
    if (object.Parent())
        object.SetParent(nullptr);
    if (object.scene_ == kept_ || !object.scene_)
        return;
    // Activation runs only if the move itself made the object active; an object that was active
    // before has been through it.
    const bool was = object.ActiveInHierarchy();
    std::unique_ptr<Object> owned = object.DetachSelf();
    object.scene_ = kept_;
    kept_->roots_.push_back(std::move(owned));
    if (!was && object.ActiveInHierarchy())
        Activate(object);
}

// Destroys roots until none are left, including those that destroy callbacks add on the way.
// OnSceneUnloaded is raised while the Scene still exists, so handlers may read it. If this was the
// active scene, the first activated one other than the kept scene takes its place, or none.
void World::DestroySceneNow(Scene& scene) {
    scene.unloading_ = true;
    while (!scene.roots_.empty()) {
        Object& root = *scene.roots_.back();
        DestroyObjectNow(root);
    }
    std::erase_if(routines_, [](auto& s) { return s->ended && !s->running; });
    pool_->Forget();
    if (&scene != kept_) {
        OnSceneUnloaded.Raise(scene);
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == scenes_.end())
        return;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (&scene == kept_)
        kept_ = nullptr;
    if (!activeScene_ || activeScene_.Get() == &scene) {
        activeScene_.Reset();
        for (auto& s : scenes_)
            if (s.get() != kept_ && s->activated_) {
                activeScene_ = Ref<Scene>(*s);
                break;
            }
    }
}

namespace {
// An operation ends once, so its handlers go after they ran: a handler that holds the operation itself
// would otherwise keep the two alive for ever.
void Complete(SceneOperation::State& state) {
    state.completed.Raise();
    state.completed.Clear();
}
} // namespace

// Unloads run first, from a list moved aside, so an unload asked for by a handler waits for the
// next frame. Loads are taken from the front of the live queue, so a load asked for by a handler
// is dealt with in this same pass unless a held one blocks it.
void World::ProcessSceneChanges() {
    auto unloads = std::move(unloads_);
    unloads_.clear();
    for (auto& [ref, state] : unloads) {
        if (Scene* scene = ref.Get())
            DestroySceneNow(*scene);
        state->progress = 1;
        state->done = true;
        Complete(*state);
    }
    while (!loads_.empty()) {
        auto load = loads_.front();
        if (!load->built) {
            load->built = true;
            auto scene = std::make_unique<Scene>(*this, load->name);
            scene->activated_ = false;
            SceneBuilder builder(*this);
            if (!builder.BuildScene(load->name, *scene)) {
                loads_.erase(loads_.begin());
                load->state->failed = load->state->done = true;
                Complete(*load->state);
                continue;
            }
            load->scene = Ref<Scene>(*scene);
            load->state->scene = load->scene;
            // The scene is built and can be found by name now, but none of its objects wake before
            // activation.
            load->state->progress = 0.9f;
            scenes_.push_back(std::move(scene));
        }
        // A held load also holds back the loads asked for after it.
        if (!load->state->allowActivation)
            break;
        loads_.erase(loads_.begin());
        Scene* scene = load->scene.Get();
        if (!scene)
            continue;
        // The old scenes go after the new one has been built, so a Single load that fails leaves
        // the world as it was.
        if (load->mode == LoadMode::Single)
            for (Scene* other : Scenes())
                if (other != scene && other != kept_)
                    DestroySceneNow(*other);
        scene->activated_ = true;
        if (!activeScene_ || load->mode == LoadMode::Single)
            activeScene_ = Ref<Scene>(*scene);
        // Goes by index and reads the size afresh, because a waking component may add roots to
        // this scene.
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) {
            Object& root = *scene->roots_[i];
            if (root.ActiveInHierarchy())
                Activate(root);
        }
        load->state->progress = 1;
        load->state->done = true;
        OnSceneLoaded.Raise(*scene);
        Complete(*load->state);
    }
}

// The object is built on its own, attached, and only then activated, so its parent and scene are
// in place when Wake runs. Under a parent it becomes the last child; without one it goes to the
// active scene, or to the kept scene if none is active.
Ref<Object> World::Instantiate(const Prefab& prefab, Object* parent,
                               const std::map<std::string, std::string>& parameters) {
    SceneBuilder builder(*this);
    std::unique_ptr<Object> object = builder.BuildPrefab(prefab.name, parameters);
    if (!object)
        return {};
    Object& made = *object;
    if (parent) {
        parent->Adopt(std::move(object), parent->children_.size());
    } else {
        Scene* scene = activeScene_ ? activeScene_.Get() : kept_;
        made.scene_ = scene;
        scene->roots_.push_back(std::move(object));
    }
    if (made.ActiveInHierarchy())
        Activate(made);
    return Ref<Object>(made);
}

Object& World::CreateObject(std::string name) {
    // CreateScene makes the new scene active when there was none, so later calls reuse "Untitled"
    // instead of adding more.
    Scene* scene = activeScene_ ? activeScene_.Get() : &CreateScene("Untitled");
    return scene->CreateObject(std::move(name));
}

void World::VisitObjects(Include include, const std::function<bool(const Object&)>& visit) const {
    for (Scene* scene : Scenes())
        for (std::size_t i = 0; i < scene->roots_.size(); ++i)
            if (!scene->roots_[i]->Visit(include, visit))
                return;
}

namespace {
// Compares whole names from the last part upwards. For "Panel/Button" the object must be named
// Button and its parent Panel, whatever lies above. A tail longer than the chain of parents runs
// out of objects and fails.
bool PathEndsWith(const Object& object, std::string_view tail) {
    const Object* at = &object;
    while (true) {
        const auto slash = tail.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? tail : tail.substr(slash + 1);
        if (!at || at->Name() != last)
            return false;
        if (slash == std::string_view::npos)
            return true;
        tail = tail.substr(0, slash);
        at = at->Parent();
    }
}
} // namespace

// Returns the first match in hierarchy order. The visitor returns false once something is found,
// which ends the walk over the remaining scenes too.
Object* World::FindObject(std::string_view nameOrPathTail, Include include) const {
    const Object* found = nullptr;
    VisitObjects(include, [&](const Object& o) {
        if (PathEndsWith(o, nameOrPathTail))
            found = &o;
        return found == nullptr;
    });
    return const_cast<Object*>(found);
}

Object* World::FindWithTag(std::string_view tag, Include include) const {
    const Object* found = nullptr;
    VisitObjects(include, [&](const Object& o) {
        if (o.Tag() == tag)
            found = &o;
        return found == nullptr;
    });
    return const_cast<Object*>(found);
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag, Include include) const {
    std::vector<Object*> found;
    VisitObjects(include, [&](const Object& o) {
        if (o.Tag() == tag)
            found.push_back(const_cast<Object*>(&o));
        return true;
    });
    return found;
}

} // namespace engine
