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
    // `filter`, when not empty, keeps only the sections whose address contains it.
    static int Write(const std::string& assetsDir, const std::string& outPng, const std::string& filter = "");
    static Canvas Render(const std::string& assetsDir, int* imageCount, const std::string& filter = "");
};

}  // namespace sprites
