/*
 * Does the camera mathematics: mixing poses, culling against the view volume, and converting
 * points between world, viewport and screen. World points pass through the view and projection
 * matrices to a viewport running from 0 to 1, then through the camera's rectangle to pixels; the
 * way back reverses these steps. In viewport and screen points z is the distance along the
 * camera's forward axis, not a depth buffer value.
 */
#include "engine/render/camera_view.h"

#include "engine/render/mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    CameraPose out;
    out.position = glm::mix(a.position, b.position, t);
    out.rotation = glm::slerp(a.rotation, b.rotation, t);
    out.fieldOfView = glm::mix(a.fieldOfView, b.fieldOfView, t);
    out.orthographicSize = glm::mix(a.orthographicSize, b.orthographicSize, t);
    return out;
}

Frustum::Frustum(const glm::mat4& viewProjection) {
    // glm stores columns, so transposing makes t[i] a row. The last row plus or minus another
    // gives a plane that is positive inside.
    const glm::mat4 t = glm::transpose(viewProjection);
    planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& p : planes_)
        p /= glm::length(glm::vec3(p));
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.IsEmpty())
        return false;
    for (const auto& p : planes_) {
        // Tests the corner farthest along the plane's normal: if even that is outside, the whole
        // box is. A box near the volume's edges can pass without truly meeting it.
        const glm::vec3 farthest(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                                 p.z >= 0 ? box.max.z : box.min.z);
        if (glm::dot(glm::vec3(p), farthest) + p.w < 0.0f)
            return false;
    }
    return true;
}

bool Frustum::Contains(const glm::vec3& point) const {
    return std::all_of(planes_.begin(), planes_.end(),
                       [&](const glm::vec4& p) { return glm::dot(glm::vec3(p), point) + p.w >= 0.0f; });
}

float CameraView::AspectFor(const glm::vec2& screen) const {
    if (aspect > 0.0f)
        return aspect;
    // A full rectangle on a 540 by 1110 screen gives about 0.486.
    const float w = screen.x * rect.z, h = screen.y * rect.w;
    return h > 0.0f && w > 0.0f ? w / h : 1.0f;
}

glm::mat4 CameraView::View() const { return glm::lookAt(pose.position, pose.position + Forward(), Up()); }

glm::mat4 CameraView::ProjectionMatrix(const glm::vec2& screen) const {
    const float a = AspectFor(screen);
    if (projection == Projection::Orthographic) {
        const float h = pose.orthographicSize, w = h * a;
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(std::clamp(pose.fieldOfView, 1.0f, 179.0f)), a, nearClip, farClip);
}

glm::vec3 CameraView::WorldToViewport(const glm::vec3& world, const glm::vec2& screen) const {
    const glm::vec4 clip = ProjectionMatrix(screen) * View() * glm::vec4(world, 1.0f);
    const float depth = glm::dot(world - pose.position, Forward());
    // In perspective, a point level with the camera has no projection, so the middle is returned
    // instead of dividing by zero.
    if (std::abs(clip.w) < 1e-12f)
        return {0.5f, 0.5f, depth};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

glm::vec3 CameraView::ViewportToScreen(const glm::vec3& v, const glm::vec2& screen) const {
    return {(rect.x + v.x * rect.z) * screen.x, (rect.y + v.y * rect.w) * screen.y, v.z};
}

glm::vec3 CameraView::ScreenToViewport(const glm::vec3& p, const glm::vec2& screen) const {
    const float w = std::max(rect.z * screen.x, 1e-6f), h = std::max(rect.w * screen.y, 1e-6f);
    return {(p.x - rect.x * screen.x) / w, (p.y - rect.y * screen.y) / h, p.z};
}

glm::vec3 CameraView::WorldToScreen(const glm::vec3& world, const glm::vec2& screen) const {
    return ViewportToScreen(WorldToViewport(world, screen), screen);
}

glm::vec3 CameraView::ViewportToWorld(const glm::vec3& v, const glm::vec2& screen) const {
    const glm::vec2 ndc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(screen) * View());
    auto unproject = [&](float z) {
        const glm::vec4 p = inverse * glm::vec4(ndc, z, 1.0f);
        return glm::vec3(p) / p.w;
    };
    // The points on the near and far planes span the line behind this viewport position.
    const glm::vec3 nearPoint = unproject(-1.0f), farPoint = unproject(1.0f);
    const glm::vec3 dir = farPoint - nearPoint;
    const float along = glm::dot(dir, Forward());
    if (std::abs(along) < 1e-12f)
        return nearPoint;
    // Scales to the wanted depth: with near 0.3, far 1000 and z 10, t is 9.7 / 999.7, about
    // 0.0097.
    const float t = (v.z - glm::dot(nearPoint - pose.position, Forward())) / along;
    return nearPoint + dir * t;
}

Ray CameraView::ScreenPointToRay(const glm::vec2& pixels, const glm::vec2& screen) const {
    const glm::vec3 v = ScreenToViewport({pixels, 0.0f}, screen);
    // Two depths one unit apart give the direction for both projections; the ray starts on the
    // near plane.
    const glm::vec3 a = ViewportToWorld({v.x, v.y, nearClip}, screen);
    const glm::vec3 b = ViewportToWorld({v.x, v.y, nearClip + 1.0f}, screen);
    return {a, glm::normalize(b - a)};
}

} // namespace engine
