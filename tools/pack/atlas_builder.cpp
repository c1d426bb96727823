/*
 * Draws the sprites listed in icons.txt from SVG files, packs them into pages and writes each page
 * as a PNG with a text index of where its sprites lie. BuildAtlas leads the way: it parses the
 * list, draws each distinct picture once, lays an emoji over it where asked, packs, and writes.
 * Errors in the list and the drawings are gathered so that one run shows them together, and no
 * output is touched while there are any. Images hold four bytes per pixel in RGBA order with no
 * gaps between rows, which the pixel helpers rely on.
 */
#include "atlas_builder.h"

#include "atlas_packer.h"
#include "icon_list.h"

#include "core/numeric.h"
#include "core/safe_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace pack {
namespace {

namespace fs = std::filesystem;

// The emoji sits in the middle and covers this much of the picture's shorter side.
constexpr double EmojiShare = 0.72;

/// The colour emoji face at its one bitmap strike.
class EmojiFont {
public:
    // A constructor cannot return an error, so failure is left visible as a null face_, which
    // IsOpen reports. Glyph must not be called in that case.
    explicit EmojiFont(const std::string& path) {
        if (FT_Init_FreeType(&library_) != 0)
            return;
        if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
            // Keeps the destructor from releasing a face that was never opened.
            face_ = nullptr;
            return;
        }
        // Bitmap strikes come in fixed sizes, and one must be selected before glyphs can be loaded
        // from it; the first is taken.
        if (face_->num_fixed_sizes > 0)
            FT_Select_Size(face_, 0);
    }
    ~EmojiFont() {
        // The face goes first: closing the library also destroys its faces, and face_ would then
        // be released a second time.
        if (face_)
            FT_Done_Face(face_);
        if (library_)
            FT_Done_FreeType(library_);
    }
    // A copy would share the raw handles and free them twice.
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    bool IsOpen() const { return face_ != nullptr; }

    /// The glyph as premultiplied RGBA; empty when the font has none for the character.
    Image Glyph(char32_t codePoint) {
        Image image;
        FT_UInt index = FT_Get_Char_Index(face_, codePoint);
        // Index 0 is FreeType's answer for a character that the face does not have.
        if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_COLOR) != 0 ||
            FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return image;
        const FT_Bitmap& bitmap = face_->glyph->bitmap;
        // A glyph without colour is rendered as a grey bitmap, with another pixel layout than the
        // copy below expects. It is refused, and the caller sees an image of width 0.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
            return image;
        image.width = static_cast<int>(bitmap.width);
        image.height = static_cast<int>(bitmap.rows);
        image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                // Rows are stepped by the pitch, which may be larger than width * 4 and may be
                // negative, hence the signed arithmetic.
                const uint8_t* from =
                    bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch + static_cast<ptrdiff_t>(x) * 4;
                uint8_t* to = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
                // FreeType delivers blue, green, red, alpha; red and blue change places to give
                // RGBA. The colours stay premultiplied.
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
                to[3] = from[3];
            }
        return image;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// Averages every source pixel under each target pixel, weighted by how much of it lies there.
Image Shrink(const Image& from, int width, int height) {
    // From 3 pixels to 2 the step is 1.5: target 0 covers 0 to 1.5 and takes pixel 0 with weight 1
    // and pixel 1 with 0.5, target 1 takes pixel 1 with 0.5 and pixel 2 with 1. Width and height
    // must be at least 1. The source should be premultiplied, or the colours of transparent pixels
    // would bleed into the average.
    Image to{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
    const double sx = static_cast<double>(from.width) / width;
    const double sy = static_cast<double>(from.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0}, area = 0;
            const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
            // Rounding can push the end of the last target pixel slightly past the source, so the
            // end is held to the source's size.
            const int v1 = std::min(core::SaturatingCast<int>(std::ceil(y1)), from.height);
            const int u1 = std::min(core::SaturatingCast<int>(std::ceil(x1)), from.width);
            for (int v = core::SaturatingCast<int>(y0); v < v1; ++v)
                for (int u = core::SaturatingCast<int>(x0); u < u1; ++u) {
                    const double w = (std::min(x1, u + 1.0) - std::max(x0, static_cast<double>(u))) *
                                     (std::min(y1, v + 1.0) - std::max(y0, static_cast<double>(v)));
                    const uint8_t* p = &from.rgba[(static_cast<size_t>(v) * from.width + u) * 4];
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c] * w;
                    area += w;
                }
            for (int c = 0; c < 4; ++c)
                to.rgba[(static_cast<size_t>(y) * width + x) * 4 + c] =
                    static_cast<uint8_t>(std::clamp(std::lround(sum[c] / area), 0l, 255l));
        }
    return to;
}

// Lays a premultiplied picture over a straight-alpha one.
void DrawOver(Image& base, const Image& top, int left, int upper) {
    for (int y = 0; y < top.height; ++y)
        for (int x = 0; x < top.width; ++x) {
            const int bx = left + x, by = upper + y;
            // Parts of the top picture that fall outside the base are cut off.
            if (bx < 0 || by < 0 || bx >= base.width || by >= base.height)
                continue;
            const uint8_t* s = &top.rgba[(static_cast<size_t>(y) * top.width + x) * 4];
            uint8_t* d = &base.rgba[(static_cast<size_t>(by) * base.width + bx) * 4];
            const double sa = s[3] / 255.0, da = d[3] / 255.0;
            // The usual "over" rule: the top's alpha, plus what the base shows through the rest.
            const double outA = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c) {
                // The top's colour already carries its alpha, while the base's must be multiplied
                // by its own first.
                const double premultiplied = s[c] / 255.0 + d[c] / 255.0 * da * (1 - sa);
                // Dividing by the resulting alpha brings the colour back to straight alpha. White
                // at half alpha, premultiplied to 128, over an empty base gives 128 / 128, so the
                // colour is 255 and the alpha 128. A fully transparent result has no colour to
                // recover and becomes 0.
                d[c] = static_cast<uint8_t>(
                    outA > 0 ? std::lround(std::clamp(premultiplied / outA, 0.0, 1.0) * 255) : 0);
            }
            d[3] = static_cast<uint8_t>(std::lround(outA * 255));
        }
}

// Returns nullopt and fills error when a step fails; the caller puts the path in front of the
// message.
std::optional<Image> DrawSvg(const std::string& path, int width, int height, std::string& error) {
    auto text = core::ReadFile(path);
    if (!text) {
        error = "cannot be read";
        return std::nullopt;
    }
    const std::string& bytes = *text;
    // The stream reads straight from the string's memory without copying it, so the text must live
    // until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(rw, width, height);
    // The loader does not close the stream, so it is closed here, before the result is checked, to
    // cover both outcomes.
    SDL_RWclose(rw);
    if (!drawn) {
        error = fmt::format("cannot be drawn: {}", IMG_GetError());
        return std::nullopt;
    }
    // On a little-endian machine this format lies in memory as the bytes R, G, B, A, the order
    // that Image uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) {
        error = "cannot be converted";
        return std::nullopt;
    }
    // The size is the surface's own, which need not be the one asked for; the later steps
    // therefore measure the image and not the options.
    Image image{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
    // Copied row by row because a surface's rows may be padded at the end, while those of Image
    // are not.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&image.rgba[static_cast<size_t>(row) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

// Copies a picture in and repeats its edge pixels into the padding, so filtering at its rim finds its own
// colours.
void Blit(Image& page, const Image& image, int left, int top, int padding) {
    // There is no bounds check: the place must leave the padding free on every side within the
    // page.
    for (int y = -padding; y < image.height + padding; ++y)
        for (int x = -padding; x < image.width + padding; ++x) {
            // Clamping picks the nearest edge pixel. For a picture 10 wide with padding 2, columns
            // -2 and -1 repeat column 0, and columns 10 and 11 repeat column 9.
            const int sx = std::clamp(x, 0, image.width - 1), sy = std::clamp(y, 0, image.height - 1);
            std::memcpy(&page.rgba[(static_cast<size_t>(top + y) * page.width + left + x) * 4],
                        &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4], 4);
        }
}

bool SavePng(const Image& image, const std::string& path) {
    // The surface uses the image's own pixels without a copy. SDL wants a non-const pointer, but
    // saving only reads them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
        return false;
    // Written under another name and then renamed, so a failed save does not leave a half-written
    // page in place of the old one.
    const std::string temporary = path + ".tmp";
    const bool saved = IMG_SavePNG(surface, temporary.c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (saved)
        fs::rename(temporary, path, ec);
    return saved && !ec;
}

// One drawing and the sprites that use it. Its index in the list of pictures is also its index in
// the packer's sizes and places.
struct Picture {
    // Those of the first sprite that asked for this drawing; its borders are written for the
    // sharing sprites as well.
    IconOptions options;
    Image image;
    /// Further sprites drawn alike, which share this picture's place on the page.
    std::vector<std::string> sharedBy;
};

/// Sprites with the same picture, emoji, borders and size are drawn once.
std::string DrawingKey(const IconOptions& icon) {
    // A sprite "a" and a sprite "b" drawn from "a", both 64x64 and without an emoji, get the same
    // key "a||64x64" and share one place. The borders are part of the key because the index gives
    // all sharers the same ones.
    std::string key = fmt::format("{}|{}|{}x{}", icon.from.empty() ? icon.name : icon.from, icon.emoji,
                                  icon.width, icon.height);
    if (icon.border)
        key += fmt::format("|{} {} {} {}", (*icon.border)[0], (*icon.border)[1], (*icon.border)[2],
                           (*icon.border)[3]);
    return key;
}

} // namespace

// The first page has no number and the next ones count from 2: page 1 is atlas_2.png.
std::string PageImageName(int page) {
    return page == 0 ? "atlas.png" : fmt::format("atlas_{}.png", page + 1);
}
// Numbered like the image, so that the two files of a page can be paired by name.
std::string PageIndexName(int page) {
    return page == 0 ? "atlas.txt" : fmt::format("atlas_{}.txt", page + 1);
}

std::vector<std::string> BuildAtlas(const AtlasSettings& settings) {
    const fs::path dir = settings.iconDir;
    const std::string listPath = (dir / "icons.txt").string();
    auto text = core::ReadFile(listPath);
    if (!text)
        return {fmt::format("{}: cannot be read", listPath)};
    IconList list = ParseIconList(*text, listPath);
    // Errors of the list do not stop the run here; those of the drawings are added to them.
    std::vector<std::string> errors = list.errors;

    // Starts with every SVG in the directory; the loop over the sprites strikes out those that are
    // used, and the rest are reported.
    std::set<std::string> unused;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".svg")
            unused.insert(entry.path().stem().string());
    if (ec)
        return {fmt::format("{}: cannot be listed", settings.iconDir)};

    std::unique_ptr<EmojiFont> font;
    std::vector<Picture> pictures;
    std::map<std::string, std::size_t> drawn;
    for (const IconOptions& icon : list.icons) {
        // Only pictures that were drawn successfully are in the map, so each sprite that shares a
        // missing file gets its own error line.
        if (auto same = drawn.find(DrawingKey(icon)); same != drawn.end()) {
            pictures[same->second].sharedBy.push_back(icon.name);
            continue;
        }
        Picture picture;
        picture.options = icon;
        const std::string source = icon.from.empty() ? icon.name : icon.from;
        // Struck out before drawing is tried, so a file that fails is not also reported as unused.
        unused.erase(source);
        const fs::path file = dir / (source + ".svg");
        if (!fs::exists(file)) {
            errors.push_back(fmt::format("{}:{}: there is no {}.svg", listPath, icon.line, source));
            continue;
        }
        std::string error;
        auto image = DrawSvg(file.string(), picture.options.width, picture.options.height, error);
        if (!image) {
            errors.push_back(fmt::format("{}: {}", file.string(), error));
            continue;
        }
        picture.image = std::move(*image);
        if (!picture.options.emoji.empty()) {
            // Opened at the first emoji and kept for the others; a list without any emoji needs no
            // font.
            if (!font)
                font = std::make_unique<EmojiFont>(settings.emojiFont);
            // A font that cannot be opened gives an empty image and so ends in the same error as a
            // missing glyph.
            Image glyph = font->IsOpen() ? font->Glyph(FirstCodePoint(picture.options.emoji)) : Image{};
            if (glyph.width == 0) {
                errors.push_back(fmt::format("{}:{}: no emoji glyph for {}", listPath, picture.options.line,
                                             picture.options.emoji));
                continue;
            }
            // The glyph's longer side is fitted to the share. On a 100x50 picture the share is
            // 0.72 * 50 = 36; a 136x128 glyph is scaled by 36 / 136 to 36x34 and laid at (100 -
            // 36) / 2 = 32 and (50 - 34) / 2 = 8.
            const double share = EmojiShare * std::min(picture.image.width, picture.image.height);
            const double scale = share / std::max(glyph.width, glyph.height);
            // A very thin glyph could round to 0, and Shrink divides by these sizes.
            const int w = std::max(1, static_cast<int>(std::lround(glyph.width * scale)));
            const int h = std::max(1, static_cast<int>(std::lround(glyph.height * scale)));
            DrawOver(picture.image, Shrink(glyph, w, h), (picture.image.width - w) / 2,
                     (picture.image.height - h) / 2);
        }
        // Values 0 and 2 share the width, 1 and 3 the height. Borders that fill the picture
        // exactly are accepted: 10 and 10 pass on a width of 20 and fail on 19.
        if (const auto& border = picture.options.border;
            border && ((*border)[0] + (*border)[2] > picture.image.width ||
                       (*border)[1] + (*border)[3] > picture.image.height))
            errors.push_back(fmt::format("{}:{}: the borders of {} are wider than it", listPath,
                                         picture.options.line, picture.options.name));
        // The size before the push is the index that the picture is about to get, so this line
        // must come first.
        drawn.emplace(DrawingKey(icon), pictures.size());
        pictures.push_back(std::move(picture));
    }
    // A picture that no sprite uses is most likely one that was forgotten in the list.
    for (const std::string& name : unused)
        errors.push_back(fmt::format("{}: {}.svg is not used by any sprite of icons.txt", listPath, name));
    // Last stop before the output directory is touched.
    if (!errors.empty())
        return errors;

    std::vector<Size> sizes;
    // Kept in the order of pictures, because the places are looked up by the same index.
    sizes.reserve(pictures.size());
    for (const Picture& p : pictures)
        sizes.push_back({p.image.width, p.image.height});
    auto packing = PackPictures(sizes, settings.padding, settings.maxPage);
    if (!packing)
        return {
            fmt::format("{}: a picture is larger than a {} pixel page", settings.iconDir, settings.maxPage)};

    fs::create_directories(settings.outputDir, ec);
    const fs::path out = settings.outputDir;
    for (int page = 0; page < static_cast<int>(packing->pages.size()); ++page) {
        Image image{packing->pages[page].width, packing->pages[page].height, {}};
        // Starts fully transparent, so the space between pictures stays empty.
        image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
        std::string index;
        for (size_t i = 0; i < pictures.size(); ++i) {
            const Placement& at = packing->places[i];
            if (at.page != page)
                continue;
            const Picture& p = pictures[i];
            Blit(image, p.image, at.x, at.y, settings.padding);
            std::vector<std::string> names{p.options.name};
            names.insert(names.end(), p.sharedBy.begin(), p.sharedBy.end());
            for (const std::string& name : names) {
                // A line holds the name, x, y, width and height, then the four borders if there
                // are any. The rectangle is the picture itself without its padding, and each
                // sharing sprite gets its own line with the same one.
                index += fmt::format("{} {} {} {} {}", name, at.x, at.y, p.image.width, p.image.height);
                if (const auto& b = p.options.border)
                    index += fmt::format(" {} {} {} {}", (*b)[0], (*b)[1], (*b)[2], (*b)[3]);
                index += '\n';
            }
        }
        const std::string png = (out / PageImageName(page)).string();
        if (!SavePng(image, png))
            return {fmt::format("{}: cannot be written: {}", png, IMG_GetError())};
        if (!core::WriteFileSafely((out / PageIndexName(page)).string(), index))
            return {fmt::format("{}: cannot be written", (out / PageIndexName(page)).string())};
    }
    // Pages left from a larger atlas would otherwise be loaded with stale sprites.
    for (int page = static_cast<int>(packing->pages.size()); fs::exists(out / PageImageName(page)); ++page) {
        // The loop goes on from the first number not written until one has no image. When 4 pages
        // shrink to 2, atlas_3 and atlas_4 go, each together with its index.
        fs::remove(out / PageImageName(page), ec);
        fs::remove(out / PageIndexName(page), ec);
    }
    return {};
}

} // namespace pack
