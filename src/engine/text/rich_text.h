#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How a stretch of text looks; `link` indexes RichText::links, -1 outside a link.
struct TextStyle {
    glm::vec4 colour{1, 1, 1, 1};
    float size = 36;
    bool bold = false;
    int link = -1;

    bool operator==(const TextStyle&) const = default;
};

/// A stretch of text in one style.
struct TextRun {
    std::u32string text;
    TextStyle style;
};

/// Text split into styled runs, with the ids of its links.
struct RichText {
    std::vector<TextRun> runs;
    std::vector<std::string> links;

    /// The text without its tags, as UTF-8.
    std::string Plain() const;
};

/// Reads the label markup: <color=#RRGGBB[AA]> or <color=name>, <size=N> or <size=N%>, <b>,
/// <link=id> (the id may be quoted), each closed by its </tag>. A tag that is not one of these, or
/// that cannot be read, stays in the text as written; a closing tag with nothing open is dropped.
/// With `rich` false the whole text is literal.
RichText ParseRichText(std::string_view utf8, const TextStyle& base, bool rich = true);

/// UTF-8 to code points; a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view text);

} // namespace engine
