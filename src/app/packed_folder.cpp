/*
 * Finds the folder through the running process's own link, falling back to a relative path if that
 * cannot be read.
 */
#include "app/packed_folder.h"

namespace app {

std::filesystem::path PackedFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("packed") : exe.parent_path() / "packed";
}

} // namespace app
