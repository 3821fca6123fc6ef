/*
 * Converts between 16-bit units and bytes without reporting errors: each input yields some text.
 * The encoders work unit by unit, bbPathUtf8 handling surrogate pairs itself and leaving the rest
 * to bbUtf8. Decoding goes through bbDecodeText, which picks a decoder by byte-order mark and
 * falls back to one unit per byte when strict UTF-8 decoding fails.
 */
#include "host/bbstring.h"

#include <cstdio>

std::string bbUtf8(const String& text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t u : text) {
        unsigned c = u;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            // Surrogates take this branch too, three bytes each, a form DecodeUtf8 accepts back.
            // For example, 0x20AC becomes E2 82 AC.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string bbPathUtf8(const String& path) {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned c = path[i];
        // Both halves must be present and in order; an unpaired surrogate falls to the else branch
        // and is written as three bytes.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < path.size() && path[i + 1] >= 0xDC00 &&
            path[i + 1] < 0xE000) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600,
            // written as F0 9F 98 80.
            unsigned cp = 0x10000 + ((c - 0xD800) << 10) + (path[i + 1] - 0xDC00);
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
            // Skips the low half, which has just been consumed.
            ++i;
        } else {
            out += bbUtf8(String(1, char16_t(c)));
        }
    }
    return out;
}

std::string bbLowBytes(const String& text) {
    std::string out(text.size(), '\0');
    // The high byte is lost, so 0x0141 becomes 0x41.
    for (size_t i = 0; i < text.size(); ++i) out[i] = char(text[i] & 0xFF);
    return out;
}

String bbFromUtf8(const std::string& text) {
    return bbDecodeText(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Written by hand: the round's HUD turns numbers into text every tick.
String bbStringFromInt(int value) {
    constexpr int DIGITS = 11;  // sign and ten digits
    char16_t buf[DIGITS];
    int at = DIGITS;
    // Negating as unsigned keeps the lowest int defined: -2147483648 has no positive int
    // counterpart, but its magnitude 2147483648 fits here.
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    // Digits come out last first, so the buffer fills from its end. The body runs at least once,
    // so that 0 gives "0" and not empty text.
    do {
        buf[--at] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) buf[--at] = u'-';
    return String(buf + at, buf + DIGITS);
}

String bbStringFromFloat(float value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", double(value));
    std::string s(buf);
    // The n in the set catches "nan" and "inf", which must not gain a suffix; 3 prints as "3" and
    // becomes "3.0".
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return String(s.begin(), s.end());
}

namespace {

String DecodeUtf16(const unsigned char* p, size_t n, bool bigEndian) {
    String out;
    out.reserve(n / 2);
    // An odd byte left at the end is ignored.
    for (size_t i = 0; i + 1 < n; i += 2) {
        unsigned hi = bigEndian ? p[i] : p[i + 1];
        unsigned lo = bigEndian ? p[i + 1] : p[i];
        out += char16_t((hi << 8) | lo);
    }
    return out;
}

// Returns false when the bytes are not valid UTF-8 of at most three bytes per unit.
bool DecodeUtf8(const unsigned char* p, size_t n, String& out) {
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        unsigned c = p[i];
        if (c < 0x80) {
            out += char16_t(c);
            i += 1;
        } else if ((c & 0xE0) == 0xC0) {
            // The length test comes first so that a sequence cut off by the end of the input fails
            // without reading past it.
            if (i + 1 >= n || (p[i + 1] & 0xC0) != 0x80) return false;
            out += char16_t(((c & 0x1F) << 6) | (p[i + 1] & 0x3F));
            i += 2;
        } else if ((c & 0xF0) == 0xE0) {
            if (i + 2 >= n || (p[i + 1] & 0xC0) != 0x80 || (p[i + 2] & 0xC0) != 0x80) return false;
            out += char16_t(((c & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
            i += 3;
        } else {
            // A stray continuation byte or a four-byte lead rejects the whole text, not just this
            // character.
            return false;
        }
    }
    return true;
}

}  // namespace

String bbDecodeText(const unsigned char* p, size_t n) {
    if (n == 0) return String();
    // The marks are tested before UTF-8 and are not part of the result.
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) return DecodeUtf16(p + 2, n - 2, true);
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) return DecodeUtf16(p + 2, n - 2, false);
    if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        p += 3;
        n -= 3;
    }
    String out;
    if (DecodeUtf8(p, n, out)) return out;
    // Whatever DecodeUtf8 had gathered is discarded. Bytes 41 E9 fail as UTF-8 and become the
    // units 0x41 and 0xE9; a UTF-8 mark has already been skipped.
    return String(p, p + n);
}
