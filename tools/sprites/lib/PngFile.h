#pragma once
// PNG files through SDL2_image (the same library the game decodes them with).
#include <string>

#include "Canvas.h"

namespace sprites {

class PngFile {
public:
    // Throws std::runtime_error naming the path on failure.
    static void Write(const std::string& path, const Canvas& image);
    static Canvas Read(const std::string& path);
};

}  // namespace sprites
