// One picture of the game's data: a grid of equal cells, each drawn by a
// function in base units (cell pixels at the lowest resolution).
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

#include "game/layout/pictures.h"
#include "tools/pictures/png_writer.h"

// The cell a drawing function paints: user space is base units with the
// origin at the cell's top-left corner; the picture's factor scales it.
struct Cell {
    cairo_t* cr;
    int frame;
    double w, h;  // cell size in base units
    int factor;   // device pixels per base unit: 1, 2 or 4
};

using DrawFrame = void (*)(const Cell&);

struct PictureSpec {
    std::string name;   // file name under data/ without suffix and ".png"
    int cellW, cellH;   // base cell size
    int frames;         // frames the game reads
    int columns;        // cells per row of the grid
    PngColour colour;   // channels written
    DrawFrame draw;
    bool threeResolutions = true;  // false: one file, base size only
    int padX = 0;       // empty columns kept on each side of every cell

    int Rows() const { return (frames + columns - 1) / columns; }
};

// One picture in one cell (frames and columns of a sheet).
constexpr int SINGLE_FRAME = 1;

// A sheet drawn at all three resolutions with no padding.
inline PictureSpec Sheet(const std::string& name, int cellW, int cellH, int frames, int columns, PngColour colour,
                         DrawFrame draw) {
    PictureSpec spec;
    spec.name = name;
    spec.cellW = cellW;
    spec.cellH = cellH;
    spec.frames = frames;
    spec.columns = columns;
    spec.colour = colour;
    spec.draw = draw;
    return spec;
}

// A sheet of one of the game's pictures, laid out as the game reads it.
inline PictureSpec Sheet(const PictureLayout& layout, int columns, PngColour colour, DrawFrame draw) {
    return Sheet(layout.name, layout.cellW, layout.cellH, layout.frames, columns, colour, draw);
}

constexpr int FACTORS[] = {1, 2, 4};
constexpr const char* FACTOR_SUFFIX[] = {"", "-hd", "-hd2"};

// Every picture, grouped by family (one adder per file).
void AddBlockPictures(std::vector<PictureSpec>& out);
void AddItemPictures(std::vector<PictureSpec>& out);
void AddFlamePictures(std::vector<PictureSpec>& out);
void AddCharacterPictures(std::vector<PictureSpec>& out);
void AddParticlePictures(std::vector<PictureSpec>& out);
void AddBadgePictures(std::vector<PictureSpec>& out);
void AddFontPictures(std::vector<PictureSpec>& out);
void AddInterfacePictures(std::vector<PictureSpec>& out);
void AddStudioPictures(std::vector<PictureSpec>& out);
void AddTitlePictures(std::vector<PictureSpec>& out);
