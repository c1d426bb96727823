/*
 * Checks that shapes and model files turn into the right triangles. The builder tests put a shape
 * into a fresh builder, build the mesh and read its vertices back three at a time to judge
 * normals, counts and areas. The library tests load a small model by name and look at its bounds
 * and colours, then feed short broken texts to the parser and compare how the error begins. The
 * last test asks for a model that leads back to itself.
 */
#include "engine/render/model_library.h"
#include "engine/render/render_error.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

// A shape to build and what to expect of it. Zero triangles means the count goes unchecked, as for
// the rounded box. The inside point is given before placement and must lie strictly within the
// shape: on a face, it would make that face's dot product zero and fail the test.
struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&, const glm::mat4&)> build;
    std::size_t triangles;
    glm::vec3 inside{0.0f};
};

// Every face of a closed convex shape must face away from its inside, or back-face culling eats it.
TEST(MeshBuilder, ClosedShapesFaceOutwardsAlsoWhenMirrored) {
    const glm::vec4 c(1.0f);
    // Walls take two triangles per segment and an n-sided cap takes n - 2, so the six-sided
    // cylinder has 12 + 4 + 4 = 20. The cone's walls meet in a point, giving 6 + 4 = 10. The
    // sphere has 6 at each pole and two bands of 12, 36 together.
    const std::vector<ShapeCase> cases{
        {"box",
         [&](MeshBuilder& b, const glm::mat4& m) {
             b.Box(m, {2, 3, 4}, c);
         },
         12},
        {"cylinder",
         [&](MeshBuilder& b, const glm::mat4& m) { b.Cylinder(m, 1, 1, 2, 6, c); },
         6 * 2 + 4 + 4,
         {0, 0.5f, 0}},
        {"cone",
         [&](MeshBuilder& b, const glm::mat4& m) { b.Cylinder(m, 1, 0, 2, 6, c); },
         6 + 4,
         {0, 0.5f, 0}},
        {"sphere", [&](MeshBuilder& b, const glm::mat4& m) { b.Sphere(m, 1, 4, 6, c); }, 6 + 6 + 2 * 6 * 2},
        {"wedge",
         [&](MeshBuilder& b, const glm::mat4& m) {
             b.Wedge(m, {2, 1, 3}, c);
         },
         8,
         {0, -0.25f, -0.75f}},
        {"rounded",
         [&](MeshBuilder& b, const glm::mat4& m) {
             b.RoundedBox(m, {3, 1, 2}, 0.4f, 2, c);
         },
         0},
    };
    // The scale of -1 mirrors x, which reverses the winding of a triangle; the move and the turn
    // keep it.
    const glm::mat4 placements[] = {glm::translate(glm::mat4(1.0f), {5, -2, 1}),
                                    glm::scale(glm::mat4(1.0f), {-1, 1, 1}),
                                    glm::rotate(glm::mat4(1.0f), 0.7f, glm::normalize(glm::vec3(1, 2, 3)))};
    for (const auto& shape : cases)
        for (const auto& at : placements) {
            MeshBuilder builder;
            shape.build(builder, at);
            const Mesh mesh = builder.Build();
            if (shape.triangles) {
                EXPECT_EQ(mesh.TriangleCount(), shape.triangles) << shape.name;
            }
            // The w of 1 lets the move apply: the cylinder's (0, 0.5, 0) becomes (5, -1.5, 1)
            // under the first placement.
            const glm::vec3 inside(at * glm::vec4(shape.inside, 1.0f));
            for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
                const auto& v = mesh.vertices;
                const glm::vec3 centroid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
                // An inner point of a convex shape lies behind each face, so the way from it to
                // the centroid must agree with an outward normal.
                ASSERT_GT(glm::dot(v[i].normal, centroid - inside), 0.0f)
                    << shape.name << " triangle " << i / 3;
            }
        }
}

TEST(MeshBuilder, ConcaveOutlinesAreFilledWithoutSpillingOutside) {
    // An L-shaped sign: its cap area must be the L's area, not its hull's.
    const std::vector<glm::vec2> ell{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    MeshBuilder builder;
    builder.Extrusion(glm::mat4(1.0f), ell, 1.0f, glm::vec4(1.0f));
    const Mesh mesh = builder.Build();
    float frontArea = 0.0f;
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3)
        if (mesh.vertices[i].normal.z > 0.99f)
            frontArea += glm::length(glm::cross(mesh.vertices[i + 1].position - mesh.vertices[i].position,
                                                mesh.vertices[i + 2].position - mesh.vertices[i].position)) *
                         0.5f;
    // The L is 3 x 1 plus 1 x 2 = 5. Its hull would add the triangle of area 2 across the notch
    // and give 7.
    EXPECT_NEAR(frontArea, 5.0f, 1e-4f);
    // Each cap of six corners takes 6 - 2 = 4 triangles and each of the six edges a wall of two,
    // 20 in total.
    EXPECT_EQ(mesh.TriangleCount(), 4u * 2u + 6u * 2u);
}

TEST(ModelLibrary, ComposesShapesWithPaletteGroupsAndPlacements) {
    ModelLibrary library(MARROWBY_TEST_DIR "/engine/render/models");
    const Mesh& shop = library.Get("test_stall");
    EXPECT_EQ(&shop, &library.Get("test_stall")) << "loaded once";
    // Counter box, awning wedge inherited its group's colour, and the used lamp (cylinder of 6 + sphere).
    ASSERT_GT(shop.TriangleCount(), 12u + 8u);
    EXPECT_NEAR(shop.bounds.max.y, 5.2f, 1e-3f) << "group at 4, wedge centred 0.6 above, 1.2 tall";
    EXPECT_NEAR(shop.bounds.min.x, -3.0f, 1e-3f);
    // The colours are compared exactly below, so the bytes are divided by 255 in float here too; a
    // rounded value would not match.
    const glm::vec4 wall(0xf4 / 255.0f, 0xe3 / 255.0f, 0xc1 / 255.0f, 1.0f);
    const glm::vec4 awning(0xe8 / 255.0f, 0x5d / 255.0f, 0x5d / 255.0f, 1.0f);
    bool sawWall = false, sawAwning = false;
    for (const auto& v : shop.vertices) {
        sawWall |= v.colour == wall;
        sawAwning |= v.colour == awning;
    }
    EXPECT_TRUE(sawWall);
    EXPECT_TRUE(sawAwning);
}

TEST(ModelLibrary, MistakesFailWithFileAndLine) {
    ModelLibrary library(MARROWBY_TEST_DIR "/engine/render/models");
    // Messages are matched by their start. The unclosed box therefore pins just file and line,
    // leaving the wording after them open.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"<model>\n<box size='1'/>\n</model>", "m.xml:2: <box> needs a colour"},
        {"<model>\n\n<bxo colour='#fff'/>\n</model>", "m.xml:3: unknown shape <bxo>"},
        {"<model>\n<box sise='1' colour='#fff'/>\n</model>", "m.xml:2: <box> has no field \"sise\""},
        {"<model>\n<box colour='wal'/>\n</model>", "m.xml:2: unknown colour \"wal\""},
        {"<model>\n<box size='1 x 2' colour='#fff'/>\n</model>", "m.xml:2: \"x\" of size is not a number"},
        {"<model>\n<box size='1 2' colour='#fff'/>\n</model>", "m.xml:2: size wants three numbers"},
        {"<model>\n<use model='nowhere'/>\n</model>", "m.xml:2: no model named \"nowhere\""},
        {"<model>\n<use model='../secret'/>\n</model>", "m.xml:2: no model named \"../secret\""},
        {"<model>\n<box colour='#fff'>\n</model>", "m.xml:3:"},
        {"<thing/>", "m.xml:1: a model file holds one <model>"},
    };
    for (const auto& [text, message] : cases) {
        try {
            library.Parse(text, "m.xml");
            ADD_FAILURE() << "no error for " << text;
        } catch (const RenderLoadError& e) {
            EXPECT_THAT(e.what(), ::testing::StartsWith(message)) << text;
        }
    }
}

TEST(ModelLibrary, AModelThatUsesItselfFailsInsteadOfRecursingForever) {
    ModelLibrary library(MARROWBY_TEST_DIR "/engine/render/models");
    // Unchecked recursion would overflow the stack and end the whole test program, not just fail
    // this expectation.
    EXPECT_THROW(library.Get("test_loop_a"), RenderLoadError);
}

} // namespace
} // namespace engine
