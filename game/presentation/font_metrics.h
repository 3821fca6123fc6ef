// How the game's bitmap font spaces its letters. The text layout uses it,
// and the picture generator sizes each glyph for the box it will get.
#pragma once

// Change of the standard advance after a character (case-sensitive).
constexpr int FontAdvanceCorrection(int code) {
    switch (code) {
    case 'w':
    case 'm': return 2;
    case 'W':
    case 'M': return 1;
    case 'i':
    case 'f':
    case 'l': return -3;
    case 'j':
    case 's':
    case 'k':
    case 'r':
    case 'z':
    case 't':
    case 'n': return -1;
    default: return 0;
    }
}
