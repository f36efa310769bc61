#pragma once
// The contact sheet: one PNG of every sprite of every atlas, every standalone texture
// and every animator controller's states frame by frame, read back from a built assets
// folder (so it shows what the game loads), each with its address beside it. Small
// sprites are enlarged by whole factors (nearest neighbour) to stay legible.
#include <string>

#include "Canvas.h"

namespace sprites {

class ContactSheet {
public:
    // Returns the number of images drawn. Throws std::runtime_error on unreadable input.
    static int Write(const std::string& assetsDir, const std::string& outPng);
    static Canvas Render(const std::string& assetsDir, int* imageCount);
};

}  // namespace sprites
