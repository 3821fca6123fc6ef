// A look at a picture file's structure before it is decoded.
#pragma once
#include <cstdio>

// True when the open stream, from its current position, is a PNG file whose
// chunks up to IEND all lie within the stream. stb_image reserves memory for
// a chunk as its header announces (up to 1 GB) before reading it, so a
// damaged length must not reach it; other formats, which the game does not
// use, are refused too. The stream's position is restored.
bool PngChunksFit(FILE* f);

// The picture size a PNG stream's header (its first chunk, IHDR) declares,
// read from the stream's current position, which is restored. False when the
// stream does not start with a PNG header or declares a side PNG does not
// allow (above 2^31 - 1).
bool PngHeaderSize(FILE* f, int* width, int* height);
