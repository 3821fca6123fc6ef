// Reading uncompressed integer PCM from RIFF WAVE files.
#pragma once
#include <cstdio>

// Reads the open stream from its current position. Returns the "data"
// chunk's bytes in a block from malloc (the caller frees it) and sets the
// length in frames, the channel count, the bytes per sample's container (1
// or 2 for usable data) and the sample rate; returns none when the stream is
// not a complete integer PCM WAVE file (plain, or extensible with PCM as its
// sub-format). Works on any readable, seekable stream (a file, or a buffer
// through fmemopen).
unsigned char* LoadWAV(FILE* f, int* length, int* channels, int* format, int* hertz);
