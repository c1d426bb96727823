/*
 * Checks the camera arithmetic without a world or a graphics context. The first half takes a
 * CameraView through world, screen and viewport coordinates and back, and tests boxes against its
 * frustum. The second half feeds CameraBlender lists of candidates with hand-picked time steps,
 * then checks the pose, the blending flag and the activations it reports.
 */
#include "engine/render/camera_brain.h"
#include "engine/render/mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr glm::vec2 kScreen{540, 1110};

// Looks at (0, 1, 0) from above and to one side, so swapped axes or a flipped sign would show. The
// tests use that target as the centre of the view.
CameraView Perspective() {
    CameraView view;
    view.pose.position = {3, 8, -12};
    view.pose.rotation =
        glm::quatLookAtLH(glm::normalize(glm::vec3(0, 1, 0) - view.pose.position), {0, 1, 0});
    return view;
}

TEST(CameraView, WorldScreenAndRaysAgreeForBothProjectionsAndPartialRectangles) {
    for (auto projection : {Projection::Perspective, Projection::Orthographic})
        for (glm::vec4 rect : {glm::vec4(0, 0, 1, 1), glm::vec4(0.1f, 0.2f, 0.8f, 0.5f)}) {
            CameraView view = Perspective();
            view.projection = projection;
            view.rect = rect;
            for (glm::vec3 world : {glm::vec3(0, 1, 0), glm::vec3(2, 0, 3), glm::vec3(-4, 2, 1)}) {
                // The z of the screen point carries the depth, which is what makes the way back to
                // a single world point possible.
                const glm::vec3 screen = view.WorldToScreen(world, kScreen);
                const glm::vec3 back = view.ViewportToWorld(view.ScreenToViewport(screen, kScreen), kScreen);
                EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
                const Ray ray = view.ScreenPointToRay(glm::vec2(screen), kScreen);
                const glm::vec3 toPoint = world - ray.origin;
                // With a direction of unit length, the length of this cross product is the
                // distance from the point to the ray. The dot product then rules out a ray that
                // points away from it.
                EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.0f, 2e-3f)
                    << "ray misses the point";
                EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f);
            }
            // Viewport coordinates are relative to the camera's own rectangle, so the target is at
            // one half for the partial one too. Its depth is the plain distance, sqrt(9 + 49 +
            // 144) or about 14.2, because it lies on the view axis.
            const glm::vec3 centre = view.WorldToViewport({0, 1, 0}, kScreen);
            EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
            EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
            EXPECT_NEAR(centre.z, glm::distance(view.pose.position, glm::vec3(0, 1, 0)), 1e-3f);
        }
}

TEST(CameraView, FrustumKeepsWhatIsInViewAndDropsWhatIsBehindOrBeyond) {
    const CameraView view = Perspective();
    const Frustum frustum = view.FrustumFor(kScreen);
    auto box = [](glm::vec3 centre, float half) { return Bounds{centre - half, centre + half}; };
    EXPECT_TRUE(frustum.Intersects(box({0, 1, 0}, 1)));
    EXPECT_FALSE(frustum.Intersects(box(view.pose.position - view.Forward() * 5.0f, 1))) << "behind";
    EXPECT_FALSE(frustum.Intersects(box(view.pose.position + view.Forward() * 2000.0f, 1))) << "past far";
    EXPECT_FALSE(frustum.Intersects(box({300, 1, 0}, 1))) << "far to the side";
    // All corners of this box are outside the view, so a test of corners alone would wrongly drop
    // it.
    EXPECT_TRUE(frustum.Intersects(box({0, 1, 0}, 500))) << "around the camera";
    // Default bounds hold nothing and must count as out of view.
    EXPECT_FALSE(frustum.Intersects(Bounds{}));
}

struct BrainFixture : ::testing::Test {
    // Just the addresses of these matter: they serve as distinct camera identities, and the values
    // are not read.
    int a = 0, b = 0, c = 0;
    CameraBlender brain;
    std::vector<std::pair<const void*, const void*>> activations;
    // Declared after the blender and the list its callback fills, so it is connected once both
    // exist and is destroyed before them.
    core::Subscription sub = brain.CameraActivated.Connect(
        [this](const void* now, const void* before) { activations.emplace_back(now, before); });

    static CameraPose At(float x) {
        CameraPose p;
        p.position = {x, 0, 0};
        return p;
    }
};

TEST_F(BrainFixture, FirstCameraIsCutToAndLaterOnesBlendOverTheirTime) {
    brain.blendSeconds = 1.0f;
    std::vector<CameraBlender::Candidate> cams{{&a, 10, At(0)}, {&b, 1, At(10)}};
    EXPECT_EQ(brain.Update(cams, 0.016f).position.x, 0.0f);
    EXPECT_FALSE(brain.IsBlending());
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0].first, &a);
    EXPECT_EQ(activations[0].second, nullptr);

    cams[1].priority = 100;
    // The update that notices the switch already spends its own time on the blend: 0.5 of 1 second
    // puts x half way from 0 to 10. The next steps bring it to 0.99, still blending, and 1.01,
    // done.
    brain.Update(cams, 0.5f);
    EXPECT_TRUE(brain.IsBlending());
    EXPECT_NEAR(brain.Pose().position.x, 5.0f, 1e-4f) << "half way with an even ease";
    brain.Update(cams, 0.49f);
    EXPECT_TRUE(brain.IsBlending());
    brain.Update(cams, 0.02f);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(brain.Pose().position.x, 10.0f);
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[1].first, &b);
    EXPECT_EQ(activations[1].second, &a);

    cams[1].pose.position.x = 12.0f;
    brain.Update(cams, 0.016f);
    EXPECT_EQ(brain.Pose().position.x, 12.0f) << "follows its camera once there";
}

TEST_F(BrainFixture, TiesKeepTheLiveCameraAndARetargetStartsFromWhereTheBlendStands) {
    std::vector<CameraBlender::Candidate> cams{{&a, 1, At(0)}, {&b, 1, At(10)}, {&c, 1, At(-10)}};
    brain.Update(cams, 0.1f);
    EXPECT_EQ(brain.Active(), &a) << "the first of equals";
    cams[1].priority = 100;
    brain.Update(cams, 0.25f);
    const float mid = brain.Pose().position.x;
    EXPECT_GT(mid, 0.0f);
    cams[1].priority = 1;
    // A step of zero seconds lets the choice of camera be checked without moving the blend.
    brain.Update(cams, 0.0f);
    EXPECT_EQ(brain.Active(), &b) << "equal priorities do not switch back";
    cams[2].priority = 100;
    brain.Update(cams, 0.0f);
    // The new blend must start from the pose reached so far, not from the second camera's own x of
    // 10.
    EXPECT_EQ(brain.Pose().position.x, mid) << "no jump when retargeted";
    // One each for the first camera and the two switches; the tie in between reported nothing.
    EXPECT_EQ(activations.size(), 3u);
    brain.Update(cams, 5.0f);
    EXPECT_EQ(brain.Pose().position.x, -10.0f);
    EXPECT_EQ(brain.Update({}, 0.1f).position.x, -10.0f) << "no camera keeps the last pose";
}

TEST_F(BrainFixture, ZeroBlendTimeCutsButStillReportsTheActivation) {
    brain.blendSeconds = 0.0f;
    std::vector<CameraBlender::Candidate> cams{{&a, 2, At(0)}, {&b, 1, At(10)}};
    brain.Update(cams, 0.1f);
    cams[1].priority = 3;
    EXPECT_EQ(brain.Update(cams, 0.1f).position.x, 10.0f);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_EQ(activations.size(), 2u);
}

} // namespace
} // namespace engine
