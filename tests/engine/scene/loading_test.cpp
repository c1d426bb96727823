/*
 * Checks how scenes and prefabs written as XML become live objects, and how instances are
 * unloaded, kept or pooled. The fixture supplies a button prefab and a dialog prefab built on it,
 * and Gadget records what loading put into its fields and what Wake saw. Loads and unloads are
 * requested first and take effect when a frame runs, so the tests look at the world on both sides
 * of a Frame() call. Mistakes in the text do not throw into the test: they end up in errors and
 * mark the operation as failed.
 */
#include "world_fixture.h"

namespace engine::testing {
namespace {

enum class Mood { Calm, Angry };

/// A component with one field of every kind a file can set.
class Gadget final : public Component {
public:
    // Each call binds an attribute name to a field and returns something callable, which is what
    // makes the chain work. The enum also passes its table of names. An attribute that is not
    // bound here fails the load as an unknown field.
    void Describe(Fields& fields) override {
        fields("count", count)("big", big)("speed", speed)("label", label)("on", on)("tint", tint)("at", at)(
            "mood", mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}})("target", target)("buddy", buddy)(
            "points", points)("spawn", spawn);
    }
    int count = 0;
    int64_t big = 0;
    float speed = 0;
    std::string label;
    bool on = false;
    Colour tint;
    glm::vec3 at{0.0f};
    Mood mood = Mood::Calm;
    Ref<Object> target;
    Ref<Gadget> buddy;
    std::vector<Ref<Object>> points;
    Prefab spawn;
    // Stays -1 until Wake runs and then holds the count that Wake saw, which separates "not woken"
    // from "woken with the default 0".
    int wokeWithCount = -1;

private:
    void Wake() override { wokeWithCount = count; }
};

class Loading : public WorldTest {
protected:
    Loading() {
        world->Registry().Add<Gadget>("Gadget");
        // The test of field kinds expects this layer at index 1.
        world->DefineLayer("Clickable");
        // colour may be left out and becomes grey, but caption has no default, so a scene that
        // uses the button without it fails to load.
        world->AddContentText("prefabs/button.xml", R"(<prefab>
  <param name="colour" default="grey"/>
  <param name="caption"/>
  <object name="Button" tag="{colour}">
    <Gadget label="{caption}"/>
    <object name="Label"/>
  </object>
</prefab>)");
        // Title hands the dialog's own title on as the button's caption, so one value travels
        // through two prefabs. It passes no colour, so the tag falls back to grey.
        world->AddContentText("prefabs/dialog.xml", R"(<prefab>
  <param name="title"/>
  <object name="Dialog">
    <object name="Panel">
      <object name="Title" prefab="button" caption="{title}"/>
    </object>
  </object>
</prefab>)");
    }
    ~Loading() override { world.reset(); }

    // LoadScene takes the bare name, while the text is stored under the scenes folder with its
    // extension. The default mode adds the scene beside those already loaded.
    Scene* Load(const std::string& name, const std::string& text) {
        world->AddContentText("scenes/" + name + ".xml", text);
        auto operation = world->LoadScene(name);
        Frame();
        return operation.GetScene();
    }
};

TEST_F(Loading, FieldsOfEveryKindAreSetBeforeWake) {
    // The values cover the awkward cases. big does not fit in 32 bits, and label contains the
    // comma that separates entries in points. Paths such as Points/B start at the object itself,
    // while /Other starts at the root. Other is inactive and comes later in the file, so
    // references must be resolved after all objects exist.
    Scene* scene = Load("Main", R"(<scene>
  <object name="Main" layer="Clickable" at="1 2 3" scale="2">
    <Gadget count="7" big="12345678901" speed="1.5" label="Hi, there" on="1" tint="#ff000080" at="4 5 6"
            mood="Angry" target="Points/B" buddy="/Other" points="Points/A, Points/B" spawn="button"/>
    <object name="Points"><object name="A"/><object name="B"/></object>
  </object>
  <object name="Other" active="0"><Gadget mood="1"/></object>
</scene>)");
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(errors.empty()) << errors.front();
    Object* main = world->FindObject("Main");
    ASSERT_NE(main, nullptr);
    auto* g = main->GetComponent<Gadget>();
    // Wake copied count, so 7 instead of 0 shows that the fields were filled first.
    EXPECT_EQ(g->wokeWithCount, 7);
    EXPECT_EQ(g->big, 12345678901);
    EXPECT_FLOAT_EQ(g->speed, 1.5f);
    EXPECT_EQ(g->label, "Hi, there");
    EXPECT_TRUE(g->on);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(g->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(g->tint.r, 1.0f);
    EXPECT_EQ(g->at, glm::vec3(4, 5, 6));
    EXPECT_EQ(g->mood, Mood::Angry);
    EXPECT_EQ(g->target.Get(), main->Find("Points/B"));
    ASSERT_TRUE(g->buddy);
    EXPECT_EQ(g->buddy->mood, Mood::Angry) << "an enum also reads from its number";
    EXPECT_EQ(g->points.size(), 2u);
    EXPECT_EQ(g->spawn.name, "button");
    EXPECT_EQ(main->Layer(), 1);
    EXPECT_EQ(main->GetTransform().LocalScale(), glm::vec3(2));
    EXPECT_EQ(g->TypeName(), "Gadget");
}

TEST_F(Loading, MistakesFailTheLoadWithFileAndLine) {
    struct Case {
        const char* body;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"<object name='A'>\n<Gadgte/></object>", "scenes/Bad.xml:3: unknown component \"Gadgte\""},
        {"<object name='A'>\n<Gadget cuont='1'/></object>",
         "scenes/Bad.xml:3: Gadget has no field \"cuont\""},
        {"<object name='A'>\n<Gadget count='x'/></object>", "scenes/Bad.xml:3: Gadget.count: \"x\" is not"},
        {"<object name='A'>\n<Gadget target='Nowhere'/></object>",
         "scenes/Bad.xml:3: Gadget.target: no object"},
        {"<object name='A'>\n<Gadget spawn='nothing'/></object>",
         "scenes/Bad.xml:3: Gadget.spawn: no prefab"},
        {"\n<object name='A' layer='Clikable'/>", "scenes/Bad.xml:3: unknown layer \"Clikable\""},
        {"\n<object name='A' colour='red'/>", "scenes/Bad.xml:3: unknown attribute \"colour\""},
        {"\n<object prefab='buton'/>", "scenes/Bad.xml:3: no prefab \"buton\""},
        {"\n<object prefab='button' caption='x' size='3'/>",
         "scenes/Bad.xml:3: prefab \"button\" has no parameter"},
        {"\n<object prefab='button'/>",
         "scenes/Bad.xml:3: prefab \"button\" needs the parameter \"caption\""},
        {"<object name='A'>\n<object in='Missing' name='B'/></object>",
         "scenes/Bad.xml:3: no object \"Missing\""},
        {"\n<object name='A'>", "scenes/Bad.xml:4: Start-end tags mismatch"},
    };
    for (auto& c : cases) {
        errors.clear();
        world->AddContentText("scenes/Bad.xml", std::string("<scene>\n") + c.body + "\n</scene>");
        auto operation = world->LoadScene("Bad");
        Frame();
        EXPECT_TRUE(operation.Failed()) << c.body;
        // A failed load counts as done too, so code that polls IsDone() does not wait forever.
        EXPECT_TRUE(operation.IsDone()) << c.body;
        EXPECT_EQ(world->SceneByName("Bad"), nullptr) << c.body;
        // An assertion, because errors[0] is read next. It also holds the loader to one message
        // per mistake.
        ASSERT_EQ(errors.size(), 1u) << c.body;
        // A search backwards from position 0 can match only at the start, so expected is compared
        // as a prefix and may leave off the end of the message.
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
    }
}

TEST_F(Loading, PrefabsTakeParametersAndInstancesAddChildrenInside) {
    // Exit replaces the prefab's root name Dialog, and the in attribute puts Yes under the Panel
    // that came from the prefab.
    Load("Main", R"(<scene>
  <object name="Exit" prefab="dialog" title="Leave?">
    <object name="Yes" in="Panel" prefab="button" colour="red" caption="Yes" at="-210 -170"/>
  </object>
</scene>)");
    ASSERT_TRUE(errors.empty()) << errors.front();
    Object* title = world->FindObject("Exit/Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Gadget>()->label, "Leave?");
    EXPECT_EQ(title->Tag(), "grey");
    // A path need not begin at a root object: Panel is itself a child of Exit.
    Object* yes = world->FindObject("Panel/Yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->Tag(), "red");
    EXPECT_EQ(yes->GetComponent<Gadget>()->label, "Yes");
    // Two numbers in the at attribute leave z at 0.
    EXPECT_EQ(yes->GetTransform().LocalPosition(), glm::vec3(-210, -170, 0));

    Ref<Object> made = world->Instantiate(Prefab{"button"}, title, {{"caption", "Made"}});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Parent(), title);
    // 0 and not -1: Wake has already run when Instantiate returns, with no frame in between.
    EXPECT_EQ(made->GetComponent<Gadget>()->wokeWithCount, 0);
    EXPECT_EQ(made->GetComponent<Gadget>()->label, "Made");
}

TEST_F(Loading, HeldActivationKeepsTheSceneAsleepAtNinetyPercent) {
    world->AddContentText("scenes/Level.xml", "<scene><object name='Hero'><Gadget/></object></scene>");
    std::vector<std::string> loaded;
    auto sub = world->OnSceneLoaded.Connect([&](Scene& s) { loaded.push_back(s.Name()); });
    auto operation = world->LoadScene("Level");
    operation.SetAllowActivation(false);
    EXPECT_EQ(operation.Progress(), 0.0f);
    Frames(3);
    // Progress reads 0 before the first frame, 0.9 for as long as activation is held, and 1 once
    // the scene is active.
    EXPECT_FLOAT_EQ(operation.Progress(), 0.9f);
    EXPECT_FALSE(operation.IsDone());
    ASSERT_NE(world->SceneByName("Level"), nullptr);
    // The objects exist but are asleep: a plain search skips them and Include::Inactive finds
    // them.
    EXPECT_EQ(world->FindObject("Hero"), nullptr);
    Object* hero = world->FindObject("Hero", Include::Inactive);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetComponent<Gadget>()->wokeWithCount, -1);
    EXPECT_TRUE(loaded.empty());
    operation.SetAllowActivation(true);
    Frame();
    EXPECT_TRUE(operation.IsDone());
    EXPECT_EQ(operation.Progress(), 1.0f);
    // The pointer from before activation still serves, so activating wakes the loaded objects and
    // does not build them again.
    EXPECT_EQ(hero->GetComponent<Gadget>()->wokeWithCount, 0);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
    EXPECT_EQ(world->ActiveScene(), world->SceneByName("Level"));
}

TEST_F(Loading, HandlersThatHoldTheirOwnOperationAreLetGoWhenItEndsOrNeverCan) {
    world->AddContentText("scenes/Level.xml", "<scene><object name='Hero'/></scene>");
    // Each handler holds its operation and a marker; the marker outlives the handler only in a cycle.
    auto follow = [&](SceneOperation operation, std::weak_ptr<int>& gone, int& calls) {
        // Once follow returns, the handler's capture is the marker's only owner, so gone expires
        // when the handler is destroyed.
        auto marker = std::make_shared<int>(0);
        gone = marker;
        return operation.Completed().Connect([operation, marker, &calls] { ++calls; });
    };
    std::weak_ptr<int> loaded, failed, unloaded, waiting;
    int loadedCalls = 0, failedCalls = 0, unloadedCalls = 0, waitingCalls = 0;
    auto a = follow(world->LoadScene("Level"), loaded, loadedCalls);
    auto b = follow(world->LoadScene("Missing"), failed, failedCalls);
    Frame();
    // Needs the frame above, since there is no Level to unload until the first load has finished.
    auto c = follow(world->UnloadScene(*world->SceneByName("Level")), unloaded, unloadedCalls);
    SceneOperation held = world->LoadScene("Level");
    held.SetAllowActivation(false);
    auto d = follow(held, waiting, waitingCalls);
    // Gives up the test's own handle, so the held load has to be kept waiting without it.
    held = {};
    Frames(2);
    errors.clear();
    // One call each, so a failed load raises Completed as well.
    EXPECT_EQ(loadedCalls + failedCalls + unloadedCalls, 3);
    // The subscriptions a, b and c are still held here, so it is the end of each operation that
    // released its handler.
    EXPECT_TRUE(loaded.expired() && failed.expired() && unloaded.expired());
    EXPECT_FALSE(waiting.expired()) << "a held load still waits";
    world.reset();
    EXPECT_TRUE(waiting.expired()) << "a load that can never end lets go with its world";
    // Being let go is not completion, so the handler is dropped without a call.
    EXPECT_EQ(waitingCalls, 0);
}

TEST_F(Loading, UnloadDestroysTheSceneButKeepsObjectsMovedAcross) {
    Scene* scene =
        Load("Level", "<scene><object name='Ground'/><object name='Music'><Gadget/></object></scene>");
    ASSERT_NE(scene, nullptr);
    Object* music = world->FindObject("Music");
    // Has to come before the unload. It moves Music into the kept scene, which is why the raw
    // pointer can still be compared at the end.
    world->KeepAcrossScenes(*music);
    Ref<Object> ground = *world->FindObject("Ground");
    std::vector<std::string> unloaded;
    auto sub = world->OnSceneUnloaded.Connect([&](Scene& s) { unloaded.push_back(s.Name()); });
    auto operation = world->UnloadScene(*scene);
    EXPECT_TRUE(ground) << "the unload waits for the end of the frame";
    Frame();
    EXPECT_TRUE(operation.IsDone());
    EXPECT_FALSE(ground);
    EXPECT_EQ(world->SceneByName("Level"), nullptr);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Level"}));
    EXPECT_EQ(world->FindObject("Music"), music);
    EXPECT_EQ(music->GetScene(), &world->KeptScene());
}

TEST_F(Loading, ASingleLoadReplacesEveryOtherSceneButTheKeptOne) {
    Load("First", "<scene><object name='A'/></scene>");
    Load("Second", "<scene><object name='B'/></scene>");
    world->AddContentText("scenes/Third.xml", "<scene><object name='C'/></scene>");
    world->LoadScene("Third", LoadMode::Single);
    Frame();
    // Third and the kept scene are left, so First and Second are both gone.
    ASSERT_EQ(world->Scenes().size(), 2u);
    EXPECT_EQ(world->Scenes()[0]->Name(), "Third");
    EXPECT_EQ(world->ActiveScene(), world->Scenes()[0]);
    EXPECT_EQ(world->FindObject("A", Include::Inactive), nullptr);
}

/// Counts the pool's resets, as an animator going back to its first state would.
class Resettable final : public Component {
public:
    int resets = 0;

private:
    void OnPoolReset() override { ++resets; }
};

// Starts with Gadget registered and the prefabs of Loading in place.
class PoolTest : public Loading {};

TEST_F(PoolTest, ReusesInstancesKeepsFieldsToleratesSecondReturnAndForgetsDestroyedOnes) {
    world->Registry().Add<Resettable>("Resettable");
    world->AddContentText("prefabs/walker.xml",
                          "<prefab><object name='Walker'><Gadget/><Resettable/></object></prefab>");
    Scene& scene = world->CreateScene("Street");
    Object& street = scene.CreateObject("Street");
    const Prefab walker{"walker"};
    Ref<Object> first = world->Pool().Take(walker, {1, 2, 3}, glm::quat(1, 0, 0, 0), &street);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(first->GetTransform().Position(), glm::vec3(1, 2, 3));
    // Marks the instance, so the next take shows whether field values survive a stay in the pool.
    first->GetComponent<Gadget>()->count = 42;
    world->Pool().Return(*first);
    // The second return must not list the object twice, or two later takes could hand out the same
    // instance.
    world->Pool().Return(*first);
    EXPECT_FALSE(first->IsActive());
    EXPECT_EQ(world->Pool().IdleCount(walker), 1u);
    Ref<Object> again = world->Pool().Take(walker, &street);
    EXPECT_EQ(again.Get(), first.Get());
    EXPECT_EQ(again->GetComponent<Gadget>()->count, 42);
    // One reset, although Return was called twice.
    EXPECT_EQ(again->GetComponent<Resettable>()->resets, 1);
    EXPECT_TRUE(again->IsActive());

    world->Pool().Return(*again, 0.5);
    // 10 frames fall short of the 0.5 second delay and 30 go past it, so both counts depend on the
    // default frame length.
    Frames(10);
    EXPECT_TRUE(again->IsActive());
    Frames(20);
    EXPECT_FALSE(again->IsActive());

    Ref<Object> taken = world->Pool().Take(walker, &street);
    world->UnloadScene(scene);
    Frame();
    EXPECT_FALSE(taken) << "the scene destroyed what was parented in it";
    // A destroyed instance no longer counts as idle, so the next take has to build a new one.
    // Without a parent, that one lives in the kept scene.
    EXPECT_EQ(world->Pool().IdleCount(walker), 0u);
    Ref<Object> fresh = world->Pool().Take(walker);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->GetScene(), &world->KeptScene());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PoolTest, ADelayedReturnFromAnEarlierLifeDoesNotReturnTheNextOne) {
    world->AddContentText("prefabs/walker.xml", "<prefab><object name='Walker'/></prefab>");
    const Prefab walker{"walker"};
    Ref<Object> a = world->Pool().Take(walker);
    // Falls due one second later. Before that, the immediate return and the new take start another
    // life of the same object.
    world->Pool().Return(*a, 1.0);
    world->Pool().Return(*a);
    Ref<Object> b = world->Pool().Take(walker);
    ASSERT_EQ(a.Get(), b.Get());
    // Long enough for the old delay to run out. If it still applied, b would be inactive by now.
    Frames(60);
    EXPECT_TRUE(b->IsActive());
}

} // namespace
} // namespace engine::testing
