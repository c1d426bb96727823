/*
 * Checks ray casts, sphere casts, sphere overlaps and trigger events against a small world that
 * the tests fill through Place. The cast and overlap tests query straight after placing, with no
 * frame in between, so they also show that queries see new colliders at once. Trigger tests
 * instead move a walker in and out of a box and step frames, because an event is expected on the
 * second frame after its cause. Unless a test resizes them, the expected numbers rest on a box one
 * unit wide and round shapes of radius 0.5.
 */
#include "../scene/world_fixture.h"
#include "engine/physics/physics.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <stdexcept>

namespace engine::testing {
namespace {

/// Counts the trigger events its object hears, naming the other object each time.
class Listener final : public Component, public TriggerReceiver {
public:
    // The entry is recorded before the throw, so a test can still see that a failing listener was
    // called.
    void OnTriggerEnter(Collider& other) override {
        heard.push_back("enter " + other.GetObject().Name());
        if (failOnEnter)
            throw std::runtime_error("listener failed");
    }
    void OnTriggerExit(Collider& other) override { heard.push_back("exit " + other.GetObject().Name()); }

    std::vector<std::string> heard;
    bool failOnEnter = false;
};

// Layers and component types are set up before a test places anything; the last test also relies
// on this when its scene text names a layer and colliders.
class PhysicsTest : public WorldTest {
protected:
    PhysicsTest() {
        clickable = world->DefineLayer("Clickable");
        RegisterPhysicsComponents(world->Registry());
        physics = Physics::Of(*world);
    }

    // Position and layer are set before the component is added, so the collider starts out where
    // the test wants it and no later move has to be picked up. The reference returned allows
    // further shaping, and GetObject leads back to the object.
    template <typename C>
    C& Place(const std::string& name, glm::vec3 at, int layer = 0) {
        Object& object = world->CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.SetLayer(layer);
        return object.AddComponent<C>();
    }
    // Keeps the order of the hits, so ElementsAre on the result checks the sorting as well as the
    // selection.
    static std::vector<std::string> Names(const std::vector<Hit>& hits) {
        std::vector<std::string> names;
        names.reserve(hits.size());
        for (auto& hit : hits)
            names.push_back(hit.GetObject().Name());
        return names;
    }

    int clickable = 0;
    std::shared_ptr<Physics> physics;
};

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsEmpty;

TEST_F(PhysicsTest, CastsKeepToTheirMaskAndListHitsNearestFirst) {
    // Made far to near, so that the order of the answer cannot come from the order of creation.
    Place<BoxCollider>("Beyond", {0, 0, 60}, clickable);
    // Its centre lies 0.8 off the ray: more than its radius of 0.5, so a thin ray misses, but less
    // than 0.5 + 0.5, so the sphere cast below touches it.
    Place<SphereCollider>("Grazed", {0.8f, 0, 15}, clickable);
    Place<CapsuleCollider>("Plain", {0, 0, 12});
    Place<SphereCollider>("Far", {0, 0, 10}, clickable);
    // A trigger on purpose: casts are expected to report triggers just like solid colliders.
    Place<BoxCollider>("Near", {0, 0, 5}, clickable).SetTrigger(true);
    const LayerMask mask = physics->Mask({"Clickable"});
    // The direction has length 2, yet distances are expected in world units, so the cast must not
    // scale them by the length given.
    const Ray ray{{0, 0, 0}, {0, 0, 2}};

    // Beyond starts at 59.5, past the reach of 50, and Plain is on layer 0, outside the mask. The
    // front faces of the other two lie at 5 - 0.5 and 10 - 0.5.
    const auto rays = physics->RayCastAll(ray, 50, mask);
    EXPECT_THAT(Names(rays), ElementsAre("Near", "Far"));
    EXPECT_THAT(rays[0].distance, FloatNear(4.5f, 1e-3f));
    EXPECT_THAT(rays[1].distance, FloatNear(9.5f, 1e-3f));
    EXPECT_THAT(rays[0].normal.z, FloatNear(-1.0f, 1e-3f));

    const auto spheres = physics->SphereCastAll(ray, 0.5f, 50, mask);
    EXPECT_THAT(Names(spheres), ElementsAre("Near", "Far", "Grazed"));
    // The distance is how far the sphere's centre travels, 4.5 - 0.5 = 4, while the point is where
    // the surfaces touch, at 4.5.
    EXPECT_THAT(spheres[0].distance, FloatNear(4.0f, 1e-3f));
    EXPECT_THAT(spheres[0].point.z, FloatNear(4.5f, 1e-3f));
    // Without a mask Plain joins in. Grazed stays last: the centre stops at 15 - sqrt(1 - 0.64) =
    // 14.4.
    EXPECT_THAT(Names(physics->SphereCastAll(ray, 0.5f, 50)), ElementsAre("Near", "Far", "Plain", "Grazed"));
    // An undefined layer name must give a mask that matches nothing, not one that matches
    // everything.
    EXPECT_THAT(Names(physics->SphereCastAll(ray, 0.5f, 50, physics->Mask({"Nowhere"}))), IsEmpty());

    // Deactivation must count for the very next cast, without a frame. The reach of 9 then falls
    // short of Far's surface at 9.5.
    world->FindObject("Near")->SetActive(false);
    ASSERT_TRUE(physics->RayCast(ray, 50, mask));
    EXPECT_EQ(physics->RayCast(ray, 50, mask)->GetObject().Name(), "Far");
    EXPECT_FALSE(physics->RayCast(ray, 9, mask));
}

TEST_F(PhysicsTest, CastsFollowTheShapesScaleRotationAndRoundEnds) {
    // A unit box stretched four times along its own x, then turned so that its x runs along the world's z.
    auto& box = Place<BoxCollider>("Box", {10, 0, 0});
    box.GetTransform().SetLocalScale({4, 1, 1});
    // The box now spans 9.5 to 10.5 in x and -2 to 2 in z, which gives 9.5 for the cast along x
    // and 10 - 2 = 8 for the one along z.
    box.GetTransform().SetEuler({0, 90, 0});
    auto& capsule = Place<CapsuleCollider>("Capsule", {0, 0, 10});
    capsule.SetDirection(CapsuleCollider::Axis::X);
    // The height includes both round ends: with radius 0.5 the straight part reaches 1.5 either
    // side and the tips reach 2.
    capsule.SetHeight(4);
    Place<SphereCollider>("Ball", {0, 20, 0}).SetRadius(2);

    struct Case {
        glm::vec3 from, along;
        const char* hit;
        float distance;
    };
    // At x = 1.4 the ray meets the capsule's straight side, at 9.5. At 1.8 it is 0.3 into the
    // round end, where the surface lies sqrt(0.25 - 0.09) = 0.4 before the axis, hence 9.6. At 2.1
    // it passes the tip; an empty name marks such an expected miss.
    for (const Case& c :
         {Case{{0, 0, 0}, {1, 0, 0}, "Box", 9.5f}, Case{{10, 0, -10}, {0, 0, 1}, "Box", 8.0f},
          Case{{1.4f, 0, 0}, {0, 0, 1}, "Capsule", 9.5f}, Case{{1.8f, 0, 0}, {0, 0, 1}, "Capsule", 9.6f},
          Case{{2.1f, 0, 0}, {0, 0, 1}, "", 0}, Case{{0, 21, 0}, {0, 1, 0}, "Ball", 0.0f}}) {
        SCOPED_TRACE(fmt::format("from {} {} {}", c.from.x, c.from.z, c.hit));
        const auto hit = physics->RayCast({c.from, c.along}, 50);
        if (!*c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->GetObject().Name(), c.hit);
        EXPECT_THAT(hit->distance, FloatNear(c.distance, 2e-3f));
    }
    // A cast that starts inside a collider meets it at once, facing back along the cast.
    const auto inside = physics->RayCast({{0, 21, 0}, {0, 1, 0}}, 50);
    EXPECT_THAT(inside->normal.y, FloatNear(-1.0f, 1e-6f));
}

TEST_F(PhysicsTest, OverlapSphereListsTouchingCollidersNearestFirst) {
    // The centre is outside the radius of 2 but the near face is at 1.9, so this one is found only
    // if the shape is tested and not its centre.
    Place<BoxCollider>("Edge", {2.4f, 0, 0}, clickable);
    Place<SphereCollider>("Close", {0, 0, 1}, clickable);
    Place<SphereCollider>("Other", {0, 0, -1});
    Place<SphereCollider>("Apart", {0, 0, 4}, clickable);
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> result;
        result.reserve(found.size());
        for (Collider* c : found)
            result.push_back(c->GetObject().Name());
        return result;
    };
    EXPECT_THAT(names(physics->OverlapSphere({0, 0, 0}, 2, physics->Mask({"Clickable"}))),
                ElementsAre("Close", "Edge"));
    // Close and Other are equally far away; the one made first is expected first.
    EXPECT_THAT(names(physics->OverlapSphere({0, 0, 0}, 2)), ElementsAre("Close", "Other", "Edge"));
}

class Triggers : public PhysicsTest {
protected:
    // The zone reaches from -2 to 2 on each axis and the walker starts well outside. The closing
    // frame settles this start, so that events in the tests come from the tests' own changes.
    Triggers() {
        auto& zone = Place<BoxCollider>("Zone", {0, 0, 0});
        zone.SetSize({4, 4, 4});
        zone.SetTrigger(true);
        volume = &zone.GetObject().AddComponent<Listener>();
        auto& body = Place<CapsuleCollider>("Walker", {10, 0, 0});
        walker = &body.GetObject();
        figure = &walker->AddComponent<Listener>();
        Frame();
    }
    void MoveWalker(glm::vec3 to) { walker->GetTransform().SetPosition(to); }

    Listener* volume = nullptr;
    Listener* figure = nullptr;
    Object* walker = nullptr;
};

TEST_F(Triggers, EnterAndExitArriveOnTheFrameAfterTheMoveAtBothObjects) {
    MoveWalker({1, 0, 0});
    Frame();
    EXPECT_THAT(volume->heard, IsEmpty()) << "a move is never answered within its own frame";
    Frame();
    EXPECT_THAT(volume->heard, ElementsAre("enter Walker"));
    EXPECT_THAT(figure->heard, ElementsAre("enter Zone"));
    Frames(5);
    EXPECT_EQ(volume->heard.size(), 1u) << "staying inside reports nothing more";

    // Still inside the zone, so moving about there must not repeat the enter.
    MoveWalker({1.5f, 0, 0});
    Frames(3);
    MoveWalker({10, 0, 0});
    Frame();
    EXPECT_EQ(volume->heard.size(), 1u);
    Frame();
    EXPECT_THAT(volume->heard, ElementsAre("enter Walker", "exit Walker"));
    EXPECT_THAT(figure->heard, ElementsAre("enter Zone", "exit Zone"));

    // In and out again within one frame's reach: both events still arrive, in order.
    MoveWalker({0, 0, 0});
    Frame();
    MoveWalker({10, 0, 0});
    Frame();
    Frame();
    EXPECT_THAT(volume->heard, ElementsAre("enter Walker", "exit Walker", "enter Walker", "exit Walker"));
}

TEST_F(Triggers, DisablingOrDestroyingFiresNoExitAndActivationEntersLater) {
    MoveWalker({0, 0, 0});
    Frames(2);
    ASSERT_THAT(volume->heard, ElementsAre("enter Walker"));

    walker->SetActive(false);
    Frames(3);
    EXPECT_THAT(volume->heard, ElementsAre("enter Walker"));

    walker->SetActive(true);
    Frame();
    EXPECT_EQ(volume->heard.size(), 1u) << "an activation is answered on a later frame";
    Frame();
    EXPECT_THAT(volume->heard, ElementsAre("enter Walker", "enter Walker"));

    // Switching just the collider off and on acts like doing so with the whole object: no exit,
    // then a fresh enter. That is the third enter expected below, and destroying the walker adds
    // nothing.
    walker->GetComponent<Collider>()->SetEnabled(false);
    Frames(2);
    walker->GetComponent<Collider>()->SetEnabled(true);
    Frames(2);
    walker->Destroy();
    Frames(3);
    EXPECT_THAT(volume->heard, ElementsAre("enter Walker", "enter Walker", "enter Walker"));
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(Triggers, AnEventFoundBeforeADisableIsDropped) {
    MoveWalker({0, 0, 0});
    // This one frame finds the overlap but does not deliver it yet, which leaves an enter pending
    // for the steps below.
    Frame();
    // Off and on again before delivery: the stale enter is dropped and the new activation brings one.
    walker->SetActive(false);
    walker->SetActive(true);
    Frames(3);
    EXPECT_THAT(volume->heard, ElementsAre("enter Walker"));
}

TEST_F(Triggers, SolidsDoNotTriggerEachOtherAndAFailingReceiverEndsOnlyItself) {
    auto& wall = Place<BoxCollider>("Wall", {10, 0, 0});
    auto& wallListener = wall.GetObject().AddComponent<Listener>();
    // A second listener on the same object, switched off, must be passed over while its enabled
    // neighbour is called.
    auto& sleeper = walker->AddComponent<Listener>();
    sleeper.SetEnabled(false);
    figure->failOnEnter = true;
    MoveWalker({0, 0, 0});
    Frames(2);
    EXPECT_THAT(wallListener.heard, IsEmpty());
    EXPECT_THAT(sleeper.heard, IsEmpty());
    EXPECT_THAT(figure->heard, ElementsAre("enter Zone"));
    EXPECT_THAT(volume->heard, ElementsAre("enter Walker"));
    // The exception is logged once and the zone's listener still gets its event.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(PhysicsTest, CollidersComeFromSceneFiles) {
    world->AddContentText("scenes/Street.xml", R"(<scene>
  <object name="Shop" at="0 0 8" layer="Clickable">
    <BoxCollider size="2 2 2" trigger="1" centre="0 1 0"/>
  </object>
  <object name="Lamp" at="0 0 4"><CapsuleCollider radius="0.25" height="6" direction="y"/></object>
</scene>)");
    world->LoadScene("Street");
    Frame();
    ASSERT_THAT(errors, IsEmpty());
    // At height 1 the ray crosses the lamp and the shop's box, whose centre offset lifts it to
    // span 0 to 2 in y; its front is at 8 - 1 = 7. At 2.1 the ray clears the box, and the mask
    // keeps the lamp, which is tall enough to be hit, out of the answer.
    const auto hits = physics->RayCastAll({{0, 1, 0}, {0, 0, 1}}, 50);
    ASSERT_THAT(Names(hits), ElementsAre("Lamp", "Shop"));
    EXPECT_TRUE(hits[1].collider->IsTrigger());
    EXPECT_THAT(hits[1].distance, FloatNear(7.0f, 1e-3f));
    EXPECT_FALSE(physics->RayCast({{0, 2.1f, 0}, {0, 0, 1}}, 50, physics->Mask({"Clickable"})));
}

} // namespace
} // namespace engine::testing
