#pragma once

#include "engine/geometry/bounds.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

/// One corner of a flat-shaded triangle: every triangle has its own three corners and face normal.
struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 colour{1.0f};
};

/// A merged triangle list ready for upload: a whole prop is one of these.
struct Mesh {
    std::vector<Vertex> vertices;
    Bounds bounds;
    /// First vertex of each part, in order, the first part starting at 0; empty for a mesh of one part.
    /// A model file's top-level shapes are its parts, and a renderer gives each its own material.
    std::vector<std::size_t> partStarts;

    std::size_t TriangleCount() const { return vertices.size() / 3; }
    std::size_t PartCount() const { return partStarts.empty() ? 1 : partStarts.size(); }
};

/// Composes low-poly shapes, each with its colour and placement, into one mesh.
class MeshBuilder {
public:
    /// A box centred on the origin of `at`.
    void Box(const glm::mat4& at, const glm::vec3& size, const glm::vec4& colour);
    /// A box whose vertical edges are rounded with `radius`, in `segments` steps per corner.
    void RoundedBox(const glm::mat4& at, const glm::vec3& size, float radius, int segments,
                    const glm::vec4& colour);
    /// A cylinder standing on the origin of `at`, `bottom` and `top` radii (a cone when top is 0).
    void Cylinder(const glm::mat4& at, float bottom, float top, float height, int sides,
                  const glm::vec4& colour);
    /// A sphere around the origin of `at`, in `rings` bands of `sides` faces.
    void Sphere(const glm::mat4& at, float radius, int rings, int sides, const glm::vec4& colour);
    /// A ramp centred on the origin: full height at -z, sloping to nothing at +z.
    void Wedge(const glm::mat4& at, const glm::vec3& size, const glm::vec4& colour);
    /// A polygon in the x-y plane (counter-clockwise) extruded `depth` along z, centred on z = 0.
    void Extrusion(const glm::mat4& at, std::span<const glm::vec2> outline, float depth,
                   const glm::vec4& colour);
    /// A flat quad in the x-z plane facing up.
    void Quad(const glm::mat4& at, const glm::vec2& size, const glm::vec4& colour);
    /// Appends another mesh placed with `at`.
    void Append(const glm::mat4& at, const Mesh& mesh);

    void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& colour);

    std::size_t TriangleCount() const { return mesh_.TriangleCount(); }
    /// Starts a new part at the next vertex.
    void BeginPart() { mesh_.partStarts.push_back(mesh_.vertices.size()); }
    Mesh Build() { return std::move(mesh_); }

private:
    void Face(const glm::mat4& at, std::span<const glm::vec3> polygon, const glm::vec4& colour);

    Mesh mesh_;
};

} // namespace engine
