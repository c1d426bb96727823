#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

/// An OpenGL ES 3 context with no display, drawing into an offscreen framebuffer of a fixed size.
class GlContext {
public:
    explicit GlContext(glm::ivec2 size);
    /// One context for the whole test run, never closed: closing unloads the GL driver, whose
    /// leftover allocations the leak checker would then blame on us.
    static GlContext& Shared(glm::ivec2 size);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool Ok() const { return ok_; }
    void Clear(float r, float g, float b);
    /// The framebuffer as RGBA rows from the top.
    std::vector<uint8_t> Read() const;
    bool SavePng(const std::string& path) const;
    glm::ivec2 Size() const { return size_; }

private:
    glm::ivec2 size_;
    bool ok_ = false;
    void* window_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
};

} // namespace engine::testing
