/*
 * Splits script text into commands in one pass over the characters of each line.
 */
#include "script.h"

#include <sstream>

namespace drive {

std::vector<Command> ParseScript(const std::string& text) {
    std::vector<Command> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so Command::line matches the text.
        ++number;
        Command c{number, line, {}};
        std::string word;
        bool quoted = false, have = false;
        for (char ch : line) {
            if (ch == '"') {
                quoted = !quoted;
                // Quotes alone make a word, so "" gives an empty one.
                have = true;
            } else if (!quoted && (ch == ' ' || ch == '\t' || ch == '\r')) {
                if (have)
                    c.words.push_back(word);
                word.clear();
                have = false;
            } else {
                word += ch;
                have = true;
            }
        }
        if (have)
            c.words.push_back(word);
        // Only the first word is tested: in "tap #3" the "#3" stays an argument.
        if (c.words.empty() || c.words.front().starts_with("#"))
            continue;
        commands.push_back(std::move(c));
    }
    return commands;
}

} // namespace drive
