// libFuzzer target for text decoding: the bytes of a text file (the state
// file, text assets) become 16-bit units without crash or undefined
// behaviour, and text the program writes reads back as the same units.
#include <cstdint>
#include <cstring>

#include "host/bbstring.h"

namespace {

constexpr char16_t BYTE_ORDER_MARK = 0xFEFF;

// The input taken as little-endian 16-bit units (a last odd byte is dropped).
String Units(const uint8_t* data, size_t size) {
    String text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String decoded = bbDecodeText(data, size);
    // No encoding yields more units than there are bytes.
    if (decoded.size() > size) __builtin_trap();

    // Written text reads back unchanged; the one exception is text that
    // starts with a byte-order mark, which a reader takes as a mark.
    const String text = Units(data, size);
    const std::string utf8 = bbUtf8(text);
    if (text.empty() || text[0] != BYTE_ORDER_MARK) {
        if (bbDecodeText(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size()) != text) __builtin_trap();
    }
    // File names: surrogate pairs combined, every unit becomes some bytes.
    const std::string path = bbPathUtf8(text);
    if (path.size() < text.size()) __builtin_trap();
    return 0;
}
