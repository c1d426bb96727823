#include "atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace pack {
namespace {

constexpr int SmallestPage = 64;

/// Fills one page shelf by shelf with the given pictures, tallest first; returns those that fit, and in
/// `height` the rows their shelves take.
std::vector<size_t> FillShelves(const std::vector<Size>& cells, const std::vector<size_t>& order, int side,
                                std::vector<Placement>& places, int page, int& height) {
    std::vector<size_t> placed;
    height = 0;
    int shelfTop = 0, shelfHeight = 0, x = 0;
    for (size_t index : order) {
        const Size cell = cells[index];
        if (x + cell.width > side) {
            shelfTop += shelfHeight;
            shelfHeight = 0;
            x = 0;
        }
        if (cell.width > side || shelfTop + cell.height > side)
            continue;
        places[index] = {page, x, shelfTop};
        x += cell.width;
        shelfHeight = std::max(shelfHeight, cell.height);
        height = std::max(height, shelfTop + shelfHeight);
        placed.push_back(index);
    }
    return placed;
}

} // namespace

std::optional<Packing> PackPictures(const std::vector<Size>& sizes, int padding, int maxPage) {
    std::vector<Size> cells;
    for (Size s : sizes) {
        cells.push_back({s.width + 2 * padding, s.height + 2 * padding});
        if (s.width <= 0 || s.height <= 0 || cells.back().width > maxPage || cells.back().height > maxPage)
            return std::nullopt;
    }
    std::vector<size_t> left(sizes.size());
    std::iota(left.begin(), left.end(), size_t{0});
    std::stable_sort(left.begin(), left.end(), [&](size_t a, size_t b) {
        if (cells[a].height != cells[b].height)
            return cells[a].height > cells[b].height;
        return cells[a].width > cells[b].width;
    });
    Packing packing;
    packing.places.resize(sizes.size());
    while (!left.empty()) {
        const int page = static_cast<int>(packing.pages.size());
        // The smallest page that takes all that is left, else a full page and the rest goes on.
        int side = SmallestPage;
        int height = 0;
        std::vector<size_t> placed;
        for (;; side *= 2) {
            side = std::min(side, maxPage);
            placed = FillShelves(cells, left, side, packing.places, page, height);
            if (placed.size() == left.size() || side == maxPage)
                break;
        }
        // The page ends below its last shelf: the rows beneath would cost memory twice, in the image and in
        // the texture, and hold nothing.
        packing.pages.push_back({side, height});
        std::vector<size_t> rest;
        for (size_t index : left)
            if (std::find(placed.begin(), placed.end(), index) == placed.end())
                rest.push_back(index);
        left = std::move(rest);
    }
    for (Placement& place : packing.places) {
        place.x += padding;
        place.y += padding;
    }
    return packing;
}

} // namespace pack
