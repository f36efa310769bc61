#pragma once
// Flow layout for the contact sheet: cells left to right, wrapping at a fixed width,
// section headings on their own line. Text is drawn with the game's font through
// SDL2_ttf; without the font the sheet still shows every image, unlabelled.
#include <string>
#include <vector>

#include "Canvas.h"

struct _TTF_Font;

namespace sprites {

class SheetLayout {
public:
    // Labels are set in the font file at fontPath (the game's, from the built assets); they
    // stay blank when it cannot be opened.
    SheetLayout(int width, const std::string& fontPath);
    ~SheetLayout();
    SheetLayout(const SheetLayout&) = delete;
    SheetLayout& operator=(const SheetLayout&) = delete;

    void Heading(const std::string& text);
    // One image (enlarged by `zoom`) with a label under it.
    void Cell(const Canvas& image, int zoom, const std::string& label);
    // Ends the current line of cells.
    void NewLine();
    Canvas Finish();

private:
    struct Item {
        Canvas Image;
        int X, Y;
    };
    Canvas Text(const std::string& text, Rgba colour) const;
    int _width;
    int _x = 0, _y = 0, _line = 0;
    std::vector<Item> _items;
    _TTF_Font* _font = nullptr;
};

}  // namespace sprites
