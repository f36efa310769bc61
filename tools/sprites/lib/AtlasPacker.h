#pragma once
// Packs sprite images into one sheet: shelves of sprites sorted by height, each sprite
// surrounded by a 2-pixel margin that repeats its edge pixels, so sampling at a rect's
// border never picks up a neighbour (map tiles stay seamless on the GPU). The sheet is
// the narrowest power-of-two width (64 to 4096) that keeps it no taller than wide.
#include <string>
#include <vector>

#include "Canvas.h"

namespace sprites {

struct PackItem {
    const Canvas* Image = nullptr;
    int X = 0, Y = 0;  // top-left of the image in the sheet, filled in by Pack
};

class AtlasPacker {
public:
    static constexpr int Margin = 2;
    // Places every item and returns the sheet; throws std::runtime_error when they do not
    // fit in 4096 x 4096.
    static Canvas Pack(std::vector<PackItem>& items);

private:
    static int Layout(std::vector<PackItem>& items, const std::vector<size_t>& order, int width);
};

}  // namespace sprites
