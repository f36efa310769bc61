/*
 * Chooses a sheet size by trying layouts, then copies the sprites into it. Pack sorts indices
 * rather than items, so the caller's order survives. Layout writes positions into the items, and a
 * wider attempt overwrites those of the one before, so the copying uses the last, successful
 * layout.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace sprites {

int AtlasPacker::Layout(std::vector<PackItem>& items, const std::vector<size_t>& order, int width) {
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        int w = items[i].Image->Width() + 2 * Margin, h = items[i].Image->Height() + 2 * Margin;
        if (w > width) return -1;
        // At width 64, two 32-pixel sprites take 36 each with margins; 72 does not fit, so the
        // second opens a new shelf.
        if (x + w > width) y += shelf, x = 0, shelf = 0;
        items[i].X = x + Margin, items[i].Y = y + Margin;
        x += w;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}

Canvas AtlasPacker::Pack(std::vector<PackItem>& items) {
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return items[a].Image->Height() > items[b].Image->Height();
    });
    int width = 64, height = -1;
    for (; width <= 4096; width *= 2) {
        height = Layout(items, order, width);
        if (height >= 0 && height <= width) break;
    }
    if (width > 4096) throw std::runtime_error("the sprites do not fit in a 4096 x 4096 sheet");
    // Rounded up to a multiple of 4 (61 gives 64); the widths are multiples too, so the sheet
    // stays no taller than wide.
    height = (height + 3) / 4 * 4;
    Canvas sheet(width, std::max(height, 4));
    for (const PackItem& it : items) {
        const Canvas& img = *it.Image;
        for (int y = -Margin; y < img.Height() + Margin; ++y)
            for (int x = -Margin; x < img.Width() + Margin; ++x) {
                int sx = std::clamp(x, 0, img.Width() - 1), sy = std::clamp(y, 0, img.Height() - 1);
                sheet.Plot(it.X + x, it.Y + y, img.At(sx, sy));
            }
    }
    return sheet;
}

}  // namespace sprites
