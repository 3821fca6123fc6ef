// A review sheet per picture: every frame with its number, once on a
// neutral grey and once on a dark background.
#pragma once
#include <string>

#include "tools/pictures/canvas.h"

// The factor whose rendering the sheet shows: cells of about 128 pixels.
int ContactSheetFactor(const PictureSpec& layout);

bool WriteContactSheet(const PictureSpec& layout, const Canvas& picture, int factor, const std::string& path);
