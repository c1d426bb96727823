#pragma once

#include <filesystem>

namespace app {

/// Where the build puts what it bakes (the interface atlas and the rendered sounds): beside the game's
/// binary.
std::filesystem::path PackedFolder();

} // namespace app
