// Sound decoding: the decoder is chosen by the file name's
// extension alone, whatever its case.
#include <cstdio>

#include "audio/ogg.h"
#include "audio/wav.h"
#include "audio/audio_device.h"
#include "host/bbgame.h"

namespace {

// The text is passed by value, so the caller's path keeps its case. Only A to Z change; other
// characters pass through as they are.
String AsciiLower(String text) {
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    }
    return text;
}

bool EndsWith(const String& text, const String& suffix) {
    // The size test must come first: with a shorter text the subtraction would wrap around to a
    // huge start position.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

unsigned char* gxtkLoadAudioData(const String& path, int* length, int* channels, int* format, int* hertz) {
    FILE* f = BBGame::_game ? BBGame::_game->OpenFile(path, u"rb") : nullptr;
    if (!f) return nullptr;
    const String lower = AsciiLower(path);
    // Stays null for an unknown extension; the file is still closed and the outputs are left
    // untouched.
    unsigned char* data = nullptr;
    if (EndsWith(lower, u".wav")) {
        data = LoadWAV(f, length, channels, format, hertz);
    } else if (EndsWith(lower, u".ogg")) {
        data = LoadOGG(f, length, channels, format, hertz);
    }
    std::fclose(f);
    return data;
}
