/*
 * Builds flat-shaded triangle lists from simple shapes. A shape method works out its corners in
 * local space and hands polygons to Face, which places them with the matrix, fans them and passes
 * the triangles to Triangle, where vertices and bounds are written. RoundedBox goes through
 * Extrusion, whose caps may be concave and so are cut by Triangulate instead of fanned. Corners
 * run counter-clockwise seen from outside, and the normal follows from that order, so swapping two
 * corners turns a face inside out.
 */
#include "engine/render/mesh.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace engine {

namespace {

glm::vec3 Apply(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

float Cross2(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square (0,0) (1,0) (1,1) (0,1) sums to 2 and returns 1.
float SignedArea(std::span<const glm::vec2> poly) {
    float area = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i)
        area += Cross2(poly[i], poly[(i + 1) % poly.size()]);
    return area * 0.5f;
}

// Expects a, b, c counter-clockwise. The comparisons are strict, so a point on an edge or equal to
// a corner counts as outside and does not block an ear.
bool InsideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return Cross2(b - a, p - a) > 0.0f && Cross2(c - b, p - b) > 0.0f && Cross2(a - c, p - c) > 0.0f;
}

/// Ear clipping of a simple counter-clockwise polygon; outlines in model files may be concave.
std::vector<std::array<std::size_t, 3>> Triangulate(std::span<const glm::vec2> poly) {
    std::vector<std::array<std::size_t, 3>> out;
    // Indices into `poly` of the corners not yet cut off, kept in outline order so that neighbours
    // here are neighbours in the remaining polygon.
    std::vector<std::size_t> left(poly.size());
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = i;
    std::size_t guard = 0;
    while (left.size() > 3 && guard < poly.size() * poly.size()) {
        ++guard;
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            auto ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                 ic = left[(i + 1) % left.size()];
            const auto &a = poly[ia], &b = poly[ib], &c = poly[ic];
            // A corner that bends inwards or runs straight on is no ear: (0,0) (1,0) (2,0) gives 0
            // and is passed over.
            if (Cross2(b - a, c - b) <= 0.0f)
                continue;
            bool blocked = false;
            for (auto j : left)
                if (j != ia && j != ib && j != ic && InsideTriangle(poly[j], a, b, c)) {
                    blocked = true;
                    break;
                }
            if (blocked)
                continue;
            out.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        // No ear was found, as can happen with a self-crossing or collapsed outline; another pass
        // would find the same, so the rest goes to the fan below.
        if (!clipped)
            break;
    }
    // With three corners left this adds the last triangle. Writing i + 1 < size, not i < size - 1,
    // keeps an empty list from wrapping round.
    for (std::size_t i = 1; i + 1 < left.size(); ++i)
        out.push_back({left[0], left[i], left[i + 1]});
    return out;
}

} // namespace

void MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                           const glm::vec4& colour) {
    // The cross product's length is twice the area. Nearly zero means a collapsed triangle, which
    // has no direction to normalise; it is dropped here, so shapes may pass repeated points, as
    // RoundedBox does with radius 0.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len <= 1e-12f)
        return;
    const glm::vec3 normal = n / len;
    for (const auto& p : {a, b, c}) {
        mesh_.vertices.push_back({p, normal, colour});
        mesh_.bounds.Add(p);
    }
}

void MeshBuilder::Face(const glm::mat4& at, std::span<const glm::vec3> polygon, const glm::vec4& colour) {
    // A mirroring placement, such as scale -1 on x, has a negative determinant and reverses the
    // winding. Swapping two corners restores it, so the normals still point outwards.
    const bool mirrored = glm::determinant(glm::mat3(at)) < 0.0f;
    // Fans from corner 0, which needs a convex polygon: four corners give 0-1-2 and 0-2-3.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        auto a = Apply(at, polygon[0]), b = Apply(at, polygon[i]), c = Apply(at, polygon[i + 1]);
        if (mirrored)
            Triangle(a, c, b, colour);
        else
            Triangle(a, b, c, colour);
    }
}

void MeshBuilder::Box(const glm::mat4& at, const glm::vec3& size, const glm::vec4& colour) {
    const glm::vec3 h = size * 0.5f;
    // The bits of the index choose the sides: 1 for +x, 2 for +y, 4 for +z. Corner 5 is thus +x,
    // -y, +z.
    auto corner = [&](int i) {
        return glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    };
    // Corner indices per face, counter-clockwise seen from outside.
    static constexpr int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3},
                                        {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& f : faces) {
        const std::array<glm::vec3, 4> quad{corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3])};
        Face(at, quad, colour);
    }
}

void MeshBuilder::Extrusion(const glm::mat4& at, std::span<const glm::vec2> outline, float depth,
                            const glm::vec4& colour) {
    if (outline.size() < 3)
        return;
    std::vector<glm::vec2> poly(outline.begin(), outline.end());
    // Triangulate clips corners that turn left, and the side walls face outwards for a
    // counter-clockwise outline, so a clockwise one is reversed first.
    if (SignedArea(poly) < 0.0f)
        std::reverse(poly.begin(), poly.end());
    const float hz = depth * 0.5f;
    const bool mirrored = glm::determinant(glm::mat3(at)) < 0.0f;
    // The caps bypass Face, so placement and the swap for mirroring are repeated here.
    auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        a = Apply(at, a), b = Apply(at, b), c = Apply(at, c);
        if (mirrored)
            Triangle(a, c, b, colour);
        else
            Triangle(a, b, c, colour);
    };
    for (const auto& t : Triangulate(poly)) {
        const auto &a = poly[t[0]], &b = poly[t[1]], &c = poly[t[2]];
        tri({a, hz}, {b, hz}, {c, hz});
        // The back cap looks towards -z, hence b and c change places.
        tri({a, -hz}, {c, -hz}, {b, -hz});
    }
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const auto& a = poly[i];
        const auto& b = poly[(i + 1) % poly.size()];
        const std::array<glm::vec3, 4> side{glm::vec3(a, -hz), glm::vec3(b, -hz), glm::vec3(b, hz),
                                            glm::vec3(a, hz)};
        Face(at, side, colour);
    }
}

void MeshBuilder::RoundedBox(const glm::mat4& at, const glm::vec3& size, float radius, int segments,
                             const glm::vec4& colour) {
    const glm::vec2 h(size.x * 0.5f, size.z * 0.5f);
    // The radius cannot exceed half the shorter side: 6 by 4 with radius 3 is rounded with 2.
    const float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    segments = std::max(segments, 1);
    std::vector<glm::vec2> outline;
    const glm::vec2 centres[4] = {
        {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}, {h.x - r, -h.y + r}};
    // Both ends of the quarter turn are included, so 2 segments give points at 0, 45 and 90
    // degrees, 12 in all. The straight walls are the edges from one corner's last point to the
    // next one's first.
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= segments; ++s) {
            const float a =
                glm::half_pi<float>() * (static_cast<float>(corner) + static_cast<float>(s) / segments);
            outline.push_back(centres[corner] + r * glm::vec2(std::cos(a), std::sin(a)));
        }
    // The outline lies in x-z and the height runs along y: turn the extrusion's z axis up.
    const glm::mat4 upright = glm::rotate(glm::mat4(1.0f), -glm::half_pi<float>(), glm::vec3(1, 0, 0));
    // The turn takes (x, y, z) to (x, z, -y), so y = 2 would land at z = -2; negating it first
    // cancels that. It also makes the outline clockwise, which Extrusion reverses again.
    for (auto& p : outline)
        p.y = -p.y;
    Extrusion(at * upright, outline, size.y, colour);
}

void MeshBuilder::Cylinder(const glm::mat4& at, float bottom, float top, float height, int sides,
                           const glm::vec4& colour) {
    sides = std::max(sides, 3);
    std::vector<glm::vec3> low, high;
    for (int i = 0; i < sides; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
        // The minus on z makes the ring run counter-clockwise seen from above, so `high` can serve
        // as the upper cap as it is while `low` has to be reversed.
        const glm::vec3 dir(std::cos(a), 0.0f, -std::sin(a));
        low.push_back(dir * bottom);
        high.push_back(dir * top + glm::vec3(0, height, 0));
    }
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        // With a top radius of 0 the upper ring is a single point, and one triangle per side is
        // enough.
        if (top > 0.0f) {
            const std::array<glm::vec3, 4> side{low[i], low[j], high[j], high[i]};
            Face(at, side, colour);
        } else {
            const std::array<glm::vec3, 3> side{low[i], low[j], high[i]};
            Face(at, side, colour);
        }
    }
    if (bottom > 0.0f) {
        std::vector<glm::vec3> cap(low.rbegin(), low.rend());
        Face(at, cap, colour);
    }
    if (top > 0.0f)
        Face(at, high, colour);
}

void MeshBuilder::Sphere(const glm::mat4& at, float radius, int rings, int sides, const glm::vec4& colour) {
    rings = std::max(rings, 2);
    sides = std::max(sides, 3);
    auto point = [&](int ring, int side) {
        const float v = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
        const float u = glm::two_pi<float>() * static_cast<float>(side) / static_cast<float>(sides);
        return radius * glm::vec3(std::sin(v) * std::cos(u), std::cos(v), -std::sin(v) * std::sin(u));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            const auto a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            // Ring 0 touches the +y pole, where a and d coincide; the last ring touches the -y
            // pole, where b and c do. Those bands take one triangle per side, the others a quad.
            if (r == 0) {
                const std::array<glm::vec3, 3> t{a, b, c};
                Face(at, t, colour);
            } else if (r == rings - 1) {
                const std::array<glm::vec3, 3> t{a, b, d};
                Face(at, t, colour);
            } else {
                const std::array<glm::vec3, 4> q{a, b, c, d};
                Face(at, q, colour);
            }
        }
}

void MeshBuilder::Wedge(const glm::mat4& at, const glm::vec3& size, const glm::vec4& colour) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 b0(-h.x, -h.y, -h.z), b1(h.x, -h.y, -h.z), b2(h.x, -h.y, h.z), b3(-h.x, -h.y, h.z);
    const glm::vec3 t0(-h.x, h.y, -h.z), t1(h.x, h.y, -h.z);
    // The tall edge t0-t1 stands at -z, and the slope falls from it to b3-b2 at +z.
    const std::array<glm::vec3, 4> bottom{b0, b1, b2, b3}, back{b0, t0, t1, b1}, slope{t0, b3, b2, t1};
    const std::array<glm::vec3, 3> left{b0, b3, t0}, right{b1, t1, b2};
    Face(at, bottom, colour);
    Face(at, back, colour);
    Face(at, slope, colour);
    Face(at, left, colour);
    Face(at, right, colour);
}

void MeshBuilder::Quad(const glm::mat4& at, const glm::vec2& size, const glm::vec4& colour) {
    const glm::vec2 h = size * 0.5f;
    // Wound to face +y; there is no second face for the underside.
    const std::array<glm::vec3, 4> quad{glm::vec3(-h.x, 0, -h.y), glm::vec3(-h.x, 0, h.y),
                                        glm::vec3(h.x, 0, h.y), glm::vec3(h.x, 0, -h.y)};
    Face(at, quad, colour);
}

// Normals are worked out afresh by Triangle, so they stay right under uneven scaling. The colour
// comes from the first corner of the three, and `partStarts` is not carried over: the appended
// mesh joins the part being built.
void MeshBuilder::Append(const glm::mat4& at, const Mesh& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
        const auto& v = mesh.vertices;
        const std::array<glm::vec3, 3> t{v[i].position, v[i + 1].position, v[i + 2].position};
        Face(at, t, v[i].colour);
    }
}

} // namespace engine
