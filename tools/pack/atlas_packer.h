#pragma once

#include <optional>
#include <vector>

namespace pack {

struct Size {
    int width = 0;
    int height = 0;
};

/// Where a picture went: its page and the top-left corner of its own pixels, padding excluded.
struct Placement {
    int page = 0;
    int x = 0;
    int y = 0;
};

/// Pages and places for a set of pictures, in the order the sizes were given.
struct Packing {
    std::vector<Size> pages;
    std::vector<Placement> places;
};

/// Packs pictures onto as few pages of at most `maxPage` pixels a side as it can, each with `padding` free
/// pixels on every side; nothing when a picture is larger than a page. A page is a power of two wide and
/// only as tall as its pictures need. The same sizes always give the same packing.
std::optional<Packing> PackPictures(const std::vector<Size>& sizes, int padding, int maxPage);

} // namespace pack
