// Decoding Ogg Vorbis streams completely into interleaved 16-bit PCM.
#pragma once
#include <cstdio>

// Decodes the open stream from its current position (the stream stays
// open). Returns the samples in a block from malloc (the caller frees it)
// and sets the length in frames, the channel count, the bytes per sample (2)
// and the sample rate; returns none when the stream cannot be decoded.
unsigned char* LoadOGG(FILE* f, int* length, int* channels, int* format, int* hertz);
