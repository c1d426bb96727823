/*
 * Checks when routines run, wait, fail and end. Run() carries a routine to its first wait at once,
 * and later frames resume it when that wait is over, so the tests advance frames by hand and read
 * a log, a counter or the routine's handle. A routine is bound to the component that started it
 * and ends when that component is disabled or destroyed.
 */
#include "world_fixture.h"

#include <stdexcept>

namespace engine::testing {
namespace {

/// A component whose routines the tests write inline.
class Runner final : public Component {};

class Routines : public WorldTest {
protected:
    // The world has to go first: routines hold references to log, and members of this class are
    // destroyed before those of the base.
    ~Routines() override { world.reset(); }
    Scene& scene = world->CreateScene("Test");
    Object& object = scene.CreateObject("Runner");
    Runner& runner = object.AddComponent<Runner>();
    std::vector<std::string> log;
};

TEST_F(Routines, RunsAtOnceToTheFirstWaitAndResumesAsEachWaitAsks) {
    bool flag = false;
    // The lambda captures nothing and takes references as parameters. The closure is a temporary
    // that is gone after this statement, while parameters live in the coroutine's own frame until
    // it ends.
    runner.Run([](std::vector<std::string>& log, bool& flag) -> Routine {
        log.push_back("start");
        co_await NextFrame();
        log.push_back("next frame");
        co_await Seconds(0.5);
        log.push_back("half a second");
        co_await Until([&flag] { return flag; });
        log.push_back("condition");
    }(log, flag));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Frame(0.1);
    EXPECT_EQ(log.back(), "next frame");
    // The half second began in the previous frame. Four frames of 0.1 make 0.4 seconds, which is
    // too short, and the fifth completes it.
    Frames(4, 0.1);
    EXPECT_EQ(log.back(), "next frame");
    Frame(0.1);
    EXPECT_EQ(log.back(), "half a second");
    Frame();
    flag = true; // NOLINT(clang-analyzer-deadcode.DeadStores): the routine reads it through its reference
    Frame();
    EXPECT_EQ(log.back(), "condition");
}

TEST_F(Routines, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    // At scale 0 no game time passes, so the first wait below cannot finish however many frames
    // run.
    world->SetTimeScale(0);
    auto game = runner.Run([]() -> Routine { co_await Seconds(0.1); }());
    auto real = runner.Run([]() -> Routine { co_await RealSeconds(0.1); }());
    Frames(10);
    EXPECT_TRUE(game.Running());
    EXPECT_FALSE(real.Running());
}

TEST_F(Routines, EndWhenTheComponentIsDisabledDestroyedOrStoppedFromInside) {
    struct Case {
        const char* name;
        std::function<void(Runner&, RoutineHandle&)> end;
    };
    const std::vector<Case> cases = {
        {"disabled", [](Runner& r, RoutineHandle&) { r.SetEnabled(false); }},
        {"object deactivated", [](Runner& r, RoutineHandle&) { r.GetObject().SetActive(false); }},
        {"destroyed", [](Runner& r, RoutineHandle&) { r.GetObject().Destroy(); }},
        {"stopped", [](Runner& r, RoutineHandle& self) { r.Stop(self); }},
        {"all stopped", [](Runner& r, RoutineHandle&) { r.StopAllRoutines(); }},
    };
    for (auto& c : cases) {
        Object& host = scene.CreateObject(c.name);
        Runner& r = host.AddComponent<Runner>();
        int after = 0;
        // The routine needs its own handle, which Run returns only after the first wait is
        // reached. The shared slot is therefore filled before the next frame reads it.
        auto self = std::make_shared<RoutineHandle>();
        *self =
            r.Run([](Runner& r, const Case& c, std::shared_ptr<RoutineHandle> self, int& after) -> Routine {
                co_await NextFrame();
                c.end(r, *self);
                co_await NextFrame();
                ++after;
            }(r, c, self, after));
        RoutineHandle watch = *self;
        Frames(3);
        // The code after the deed runs on to the second wait, and there the routine ends, so the
        // increment is not reached.
        EXPECT_EQ(after, 0) << c.name;
        EXPECT_FALSE(watch.Running()) << c.name;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Routines, AFailingRoutineIsLoggedAndOthersGoOn) {
    int other = 0;
    runner.Run([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }());
    runner.Run([](int& other) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++other;
        }
    }(other));
    Frames(3);
    // One count per frame, including the frame in which the first routine throws.
    EXPECT_EQ(other, 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("routine broke"), std::string::npos);
}

TEST_F(Routines, StartedOnAnInactiveComponentDoesNotRun) {
    runner.SetEnabled(false);
    bool ran = false;
    auto handle = runner.Run([](bool& ran) -> Routine {
        ran = true;
        co_return;
    }(ran));
    // An enabled component would have run the body inside Run() already, so no frame is needed to
    // tell.
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle.Running());
}

TEST_F(Routines, ARoutineMayStartAnotherAndWaitForIt) {
    auto inner = [](std::vector<std::string>& log) -> Routine {
        co_await Seconds(0.1);
        log.push_back("inner");
    };
    runner.Run([](Runner& r, std::vector<std::string>& log, auto inner) -> Routine {
        // The inner routine runs under its own handle, and the outer one sleeps until that handle
        // has finished.
        co_await Finished(r.Run(inner(log)));
        log.push_back("outer");
    }(runner, log, inner));
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(Routines, EndOfFrameWaitRunsAfterLateStepsInTheSameFrame) {
    struct Late final : Component {
        std::vector<std::string>* log = nullptr;
        void Step() override {
            Run([](std::vector<std::string>& log) -> Routine {
                co_await EndOfFrame();
                log.push_back("end of frame");
            }(*log));
        }
        void LateStep() override { log->push_back("late"); }
    };
    // Set before the first frame, because both steps dereference it.
    object.AddComponent<Late>().log = &log;
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end of frame"}));
}

} // namespace
} // namespace engine::testing
