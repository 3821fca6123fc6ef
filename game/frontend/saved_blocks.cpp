#include "game/frontend/saved_blocks.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

constexpr int FIELD_CHARS = 63;  // a field is read from at most this many characters
constexpr int NOT_READ = -1;     // no position from the front

// Leading spaces and a sign are accepted, conversion stops at the first
// non-digit, no digits give 0, and so does a number outside 32 bits (a
// damaged field, which then fails its block's check). Each character counts
// by its low 8 bits.
int ParseField(const String& field) {
    char buf[FIELD_CHARS + 1];
    size_t n = field.size() < size_t(FIELD_CHARS) ? field.size() : size_t(FIELD_CHARS);
    for (size_t i = 0; i < n; ++i) buf[i] = char(field[i] & 0xFF);
    buf[n] = '\0';
    errno = 0;
    const long value = std::strtol(buf, nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
    return int(value);
}

std::vector<int> SplitFields(const String& s) {
    std::vector<int> fields;
    size_t start = 0;
    for (;;) {
        size_t bar = s.find(SAVED_SEPARATOR, start);
        fields.push_back(ParseField(s.substr(start, bar == String::npos ? String::npos : bar - start)));
        if (bar == String::npos) break;
        start = bar + 1;
    }
    return fields;
}

int Size(const SavedBlockShape& shape) { return shape.values + 1; }

// True when the block's check value, at `at` + values, matches its values
// and the values are ones the game can take.
// A check field past the end of the string reads as 0.
bool Matches(const std::vector<int>& fields, const SavedBlockShape& shape, int at) {
    const int count = int(fields.size());
    if (at < 0 || at + shape.values > count) return false;
    const int stored = at + shape.values < count ? fields[size_t(at + shape.values)] : 0;
    const int* values = &fields[size_t(at)];
    return shape.check(values) == stored && (shape.valid == nullptr || shape.valid(values));
}

// Blocks are read from the front the way the layout always was: each block
// that has enough fields left is read where the one before it ended. Returns
// where the last block read ends.
int ReadFromFront(const std::vector<int>& fields, const SavedBlockShape* shapes, int count, int* front) {
    const int fieldCount = int(fields.size());
    int p = 0;
    for (int b = 0; b < count; ++b) {
        const int needed = shapes[b].readWithoutCheck ? shapes[b].values : Size(shapes[b]);
        front[b] = fieldCount >= p + needed ? p : NOT_READ;
        if (front[b] != NOT_READ) p += Size(shapes[b]);
    }
    return p;
}

// True when [at, at + size) overlaps no block found so far and keeps the
// blocks in their order.
bool FitsBetweenFound(const SavedString& s, const SavedBlockShape* shapes, int count, int b, int at) {
    for (int o = 0; o < count; ++o) {
        if (o == b || s.blocks[o].state != BLOCK_FOUND) continue;
        const int start = s.blocks[o].at, end = start + Size(shapes[o]);
        if (o < b && end > at) return false;
        if (o > b && start < at + Size(shapes[b])) return false;
    }
    return true;
}

}  // namespace

SavedString ReadSavedString(const String& text, const SavedBlockShape* shapes, int count) {
    SavedString s;
    s.fields = SplitFields(text);
    s.lastFieldEmpty = text.empty() || text.back() == SAVED_SEPARATOR;
    // The fields the blocks can take: all but a last empty one.
    const int end = int(s.fields.size()) - (s.lastFieldEmpty ? 1 : 0);

    int front[MAX_SAVED_BLOCKS];
    const int frontEnd = ReadFromFront(s.fields, shapes, count, front);
    for (int b = 0; b < count; ++b) {
        if (front[b] != NOT_READ && Matches(s.fields, shapes[b], front[b])) s.blocks[b] = {BLOCK_FOUND, front[b]};
    }
    // From the end: the blocks after b fill the fields up to the end.
    for (int b = 0; b < count; ++b) {
        if (s.blocks[b].state == BLOCK_FOUND) continue;
        int at = end;
        for (int later = b; later < count; ++later) at -= Size(shapes[later]);
        if (Matches(s.fields, shapes[b], at) && FitsBetweenFound(s, shapes, count, b, at)) {
            s.blocks[b] = {BLOCK_FOUND, at};
        }
    }
    // A block read from the front failed; a block after the last one read
    // from the front failed too when the string goes on after that one (it
    // was cut off inside a block). A string without a single block read from
    // the front counts as holding none.
    int lastRead = -1;
    for (int b = 0; b < count; ++b)
        if (front[b] != NOT_READ) lastRead = b;
    const bool cutOff = lastRead >= 0 && end > frontEnd;
    for (int b = 0; b < count; ++b) {
        if (s.blocks[b].state == BLOCK_FOUND) continue;
        if (front[b] != NOT_READ || (cutOff && b > lastRead)) s.blocks[b].state = BLOCK_FAILED;
    }
    return s;
}
