#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

/// One sprite of the icon list: the picture it is drawn from, an emoji on top, nine-slice borders and a
/// size to draw it at.
struct IconOptions {
    std::string name;
    int line = 0;
    std::string from;                         ///< the picture's file name without .svg; empty for `name`
    std::string emoji;                        ///< UTF-8, empty for none
    std::optional<std::array<int, 4>> border; ///< left, bottom, right, top
    int width = 0;                            ///< 0 keeps the size the picture gives itself
    int height = 0;
};

struct IconList {
    std::vector<IconOptions> icons;
    std::vector<std::string> errors;
};

/// Reads lines of `name [from=PICTURE] [emoji=E] [border=L B R T] [size=WxH]`; '#' starts a comment line.
IconList ParseIconList(std::string_view text, const std::string& fileName);

/// The first code point of a UTF-8 text; 0 when the text is empty or malformed.
char32_t FirstCodePoint(std::string_view utf8);

} // namespace pack
