/*
 * Turns the text of the icon list into one record per usable line and a file:line message for each
 * line it drops. A line is cut at blanks into a name and options, which are read from left to
 * right up to the first mistake; later lines are still read. The result can therefore hold icons
 * and errors together, so a caller has to look at both.
 */
#include "icon_list.h"

#include <fmt/format.h>

#include <charconv>
#include <set>
#include <sstream>

namespace pack {
namespace {

// The whole word must be a number: `12px` stops from_chars before the end and is refused, as are
// an empty word and a negative value.
bool ToInt(std::string_view word, int& value) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size() && value >= 0;
}

} // namespace

IconList ParseIconList(std::string_view text, const std::string& fileName) {
    IconList list;
    std::set<std::string> names;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        if (words.empty() || words.front().front() == '#')
            continue;
        auto fail = [&](std::string_view why) {
            list.errors.push_back(fmt::format("{}:{}: {}", fileName, number, why));
        };
        IconOptions icon;
        icon.name = words.front();
        icon.line = number;
        bool ok = true;
        for (size_t i = 1; i < words.size() && ok; ++i) {
            std::string_view word = words[i];
            if (word.starts_with("from=")) {
                icon.from = word.substr(5);
                if (icon.from.empty()) {
                    fail("from= needs a picture name");
                    ok = false;
                }
            } else if (word.starts_with("emoji=")) {
                icon.emoji = word.substr(6);
                if (FirstCodePoint(icon.emoji) == 0) {
                    fail("emoji= needs a character");
                    ok = false;
                }
            } else if (word.starts_with("border=")) {
                std::array<int, 4> border{};
                // The first number is glued to the option and the other three are words of their
                // own, so the bounds check must come before the reads, and i then skips those
                // three.
                ok = i + 3 < words.size() && ToInt(word.substr(7), border[0]) &&
                     ToInt(words[i + 1], border[1]) && ToInt(words[i + 2], border[2]) &&
                     ToInt(words[i + 3], border[3]);
                if (!ok)
                    fail("border= needs four whole numbers: left bottom right top");
                icon.border = border;
                i += 3;
            } else if (word.starts_with("size=")) {
                // For `size=64x32` the x is at index 7: the width is the two characters from index
                // 5 and the height starts at index 8.
                auto x = word.find('x');
                ok = x != std::string_view::npos && ToInt(word.substr(5, x - 5), icon.width) &&
                     ToInt(word.substr(x + 1), icon.height) && icon.width > 0 && icon.height > 0;
                if (!ok)
                    fail("size= needs WIDTHxHEIGHT");
            } else {
                fail(fmt::format("unknown option {}", word));
                ok = false;
            }
        }
        // The name is claimed only once the options have passed, so a line dropped for a bad
        // option does not turn a later line of that name into a duplicate.
        if (ok && !names.insert(icon.name).second) {
            fail(fmt::format("{} is listed twice", icon.name));
            ok = false;
        }
        if (ok)
            list.icons.push_back(std::move(icon));
    }
    return list;
}

char32_t FirstCodePoint(std::string_view utf8) {
    if (utf8.empty())
        return 0;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(0);
    size_t count = lead < 0x80           ? 1
                   : (lead >> 5) == 0x6  ? 2
                   : (lead >> 4) == 0xe  ? 3
                   : (lead >> 3) == 0x1e ? 4
                                         : 0;
    if (count == 0 || utf8.size() < count)
        return 0;
    // The mask keeps the payload bits of the lead byte, and each further byte adds six. E2 82 AC
    // has count 3: the value goes from 0x2 to 0x82 to 0x20AC.
    char32_t cp = count == 1 ? lead : lead & (0x7f >> count);
    for (size_t i = 1; i < count; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i) & 0x3f);
    }
    return cp;
}

} // namespace pack
