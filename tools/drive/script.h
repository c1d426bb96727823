#pragma once

#include <string>
#include <vector>

namespace drive {

/// One line of a driver script, split into words; double quotes group words.
struct Command {
    int line = 0;
    std::string text;
    std::vector<std::string> words;
};

/// Reads a script; blank lines and lines starting with '#' are skipped.
std::vector<Command> ParseScript(const std::string& text);

} // namespace drive
