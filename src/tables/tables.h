#pragma once

#include <string>

namespace tables {

/// The folder the shipped content is read from when nothing else is given.
inline constexpr const char* kDefaultContentFolder = "content";

/// Loads data.xml and local.xml from `folder`, then post-processes the requirement chains; what the start
/// does once. Raises tables::LoadError with one line naming the file, table, row and attribute.
void LoadAll(const std::string& folder = kDefaultContentFolder);

} // namespace tables
