#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A model or particle file that cannot be read; the message starts with "file:line:".
class RenderLoadError : public std::runtime_error {
public:
    explicit RenderLoadError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
