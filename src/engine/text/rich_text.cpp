/*
 * Turns UTF-8 label markup into runs of code points that share a style, and converts between UTF-8
 * and code points. ParseRichText decodes the input first, then walks it: a tag goes to the
 * Builder, which pushes or removes an entry on its style stack, and other characters are appended
 * under the style on top. A tag the Builder refuses is treated as ordinary text. Links are stored
 * in the result as a list of ids, and a style refers to its link by index.
 */
#include "engine/text/rich_text.h"

#include "engine/render/colour.h"

#include <array>
#include <charconv>
#include <utility>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The whole text has to be a number: "12px" leaves characters unread and gives nothing.
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Strips one pair of matching quotes. The length check keeps a lone quote character from counting
// as both ends of a pair.
std::string_view Unquote(std::string_view text) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

enum class TagKind { Colour, Size, Bold, Link };

std::optional<TagKind> KindOf(std::string_view name) {
    if (name == "color")
        return TagKind::Colour;
    if (name == "size")
        return TagKind::Size;
    if (name == "b")
        return TagKind::Bold;
    if (name == "link")
        return TagKind::Link;
    return std::nullopt;
}

// Builds the runs while the markup is read: an open tag pushes a style, its close pops back to
// the style that was current before the innermost open tag of the same kind.
class Builder {
public:
    // The bottom entry holds the base style. Its kind is only a filler, because Close stops before
    // index 0 and Restyle starts at 1.
    Builder(const TextStyle& base, RichText& out) : out_(out) { stack_.push_back({TagKind::Bold, base}); }

    const TextStyle& Current() const { return stack_.back().second; }

    void Append(char32_t c) {
        // A run is opened only when a character arrives under a different style, so an empty pair
        // such as <b></b> leaves no run and does not split the text around it.
        if (out_.runs.empty() || !(out_.runs.back().style == Current()))
            out_.runs.push_back({{}, Current()});
        out_.runs.back().text.push_back(c);
    }

    // Returns false when the tag is not one we read, so that it stays as text.
    bool Open(std::string_view name, std::string_view value) {
        auto kind = KindOf(name);
        if (!kind)
            return false;
        // Work on a copy, so that a value refused below leaves the stack as it was.
        TextStyle style = Current();
        switch (*kind) {
        case TagKind::Colour: {
            auto colour = ParseColour(Unquote(value));
            if (!colour)
                return false;
            style.colour = *colour;
            break;
        }
        case TagKind::Size: {
            std::string_view v = Unquote(value);
            const bool percent = !v.empty() && v.back() == '%';
            auto number = ParseFloat(percent ? v.substr(0, v.size() - 1) : v);
            if (!number || *number <= 0)
                return false;
            // A percentage applies to the size in force at the tag: 50% inside size 36 gives 18,
            // and a second 50% nested in it gives 9.
            style.size = percent ? style.size * *number / 100.0f : *number;
            break;
        }
        case TagKind::Bold:
            if (!value.empty())
                return false;
            style.bold = true;
            break;
        case TagKind::Link:
            // The index is taken before the id is appended, so it points at the entry added on the
            // next line.
            style.link = static_cast<int>(out_.links.size());
            out_.links.emplace_back(Unquote(value));
            break;
        }
        stack_.push_back({*kind, style});
        return true;
    }

    bool Close(std::string_view name) {
        auto kind = KindOf(name);
        if (!kind)
            return false;
        // Searches from the innermost tag outwards. The decrement happens inside the test, so with
        // three entries it visits 2, then 1, and leaves the base alone.
        for (size_t i = stack_.size(); i-- > 1;)
            if (stack_[i].first == *kind) {
                stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(i));
                Restyle();
                return true;
            }
        // A known tag with nothing to close still counts as taken, which removes it from the text.
        return true;
    }

private:
    // After a close from the middle of the stack, the tags above it keep only their own change.
    void Restyle() {
        // Rebuilds upwards from the base, each entry starting from the one below it. For
        // <b><size=20></b> over a plain base, the size entry drops the bold it had inherited and
        // keeps 20. Percentages are not worked out again; the size computed on opening stays.
        for (size_t i = 1; i < stack_.size(); ++i) {
            TextStyle style = stack_[i - 1].second;
            const TextStyle& own = stack_[i].second;
            switch (stack_[i].first) {
            case TagKind::Colour:
                style.colour = own.colour;
                break;
            case TagKind::Size:
                style.size = own.size;
                break;
            case TagKind::Bold:
                style.bold = true;
                break;
            case TagKind::Link:
                style.link = own.link;
                break;
            }
            stack_[i].second = style;
        }
    }

    RichText& out_;
    std::vector<std::pair<TagKind, TextStyle>> stack_;
};

} // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Covers a byte that cannot start a sequence and a sequence cut off by the end of the
        // input. Only one byte is skipped, so decoding resumes at the very next one.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two
        // or three following bytes.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point each length may encode. The bytes C0 80 decode to 0, below 0x80,
        // so the pair is refused and comes out as two replacement characters.
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Chooses the length by the size of the code point. U+20AC takes the three-byte branch and becomes
// E2 82 AC.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

RichText ParseRichText(std::string_view utf8, const TextStyle& base, bool rich) {
    RichText out;
    Builder builder(base, out);
    const std::u32string text = DecodeUtf8(utf8);
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == U'<') {
            const size_t end = text.find(U'>', i + 1);
            if (end != std::u32string::npos) {
                // Tag names and values are handled as UTF-8 by the Builder, so the decoded slice
                // is encoded again.
                const std::string tag = EncodeUtf8(std::u32string_view(text).substr(i + 1, end - i - 1));
                const bool closing = !tag.empty() && tag.front() == '/';
                bool taken = false;
                if (closing) {
                    taken = builder.Close(std::string_view(tag).substr(1));
                } else {
                    // Only the first equals sign separates name from value, so <link=a=b> has the
                    // id a=b.
                    const size_t equals = tag.find('=');
                    const std::string_view whole(tag);
                    taken = equals == std::string::npos
                                ? builder.Open(whole, {})
                                : builder.Open(whole.substr(0, equals), whole.substr(equals + 1));
                }
                if (taken) {
                    i = end + 1;
                    continue;
                }
            }
        }
        // When a tag is refused only its '<' is appended and scanning goes on right behind it. In
        // "1 < 2 <b>x</b>" the first '<' stays as text and the <b> inside the refused stretch is
        // still read.
        builder.Append(text[i]);
        ++i;
    }
    return out;
}

std::string RichText::Plain() const {
    std::u32string all;
    for (const auto& run : runs)
        all += run.text;
    return EncodeUtf8(all);
}

} // namespace engine
