#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

/// Replaces a file's contents so that a crash or a failed write never leaves it half written:
/// the text goes to a temporary file beside it, is flushed to disk, then renamed over it.
/// Returns false (and logs why) when anything fails; the old file is then untouched.
bool WriteFileSafely(const std::string& path, std::string_view text);

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

bool FileExists(const std::string& path);

/// Renames `path` to `path + suffix`, numbering the new name when it is taken; never overwrites.
/// Returns the name used, or nothing when the rename failed.
std::optional<std::string> MoveAside(const std::string& path, std::string_view suffix);

} // namespace core
