// Finding the blocks of the saved string. The string is a row of decimal
// fields, each followed by "|", holding blocks of fixed length one after
// another, each ending in a check value over its other fields. A block is
// looked for where the blocks before it put it and, when its check fails
// there, where the blocks after it put it counting back from the end of the
// string. A field lost, doubled or spliced into one block therefore moves no
// other block out of reach: every block before the damage is found from the
// front, every block after it from the end.
#pragma once
#include <vector>

#include "host/bbstring.h"

constexpr char16_t SAVED_SEPARATOR = u'|';  // follows every field
constexpr int MAX_SAVED_BLOCKS = 8;
constexpr int MAX_BLOCK_VALUES = 40;

struct SavedBlockShape {
    int values;  // fields before the check value
    // Read from the front once its values are there, even when the string
    // ends before its check value (the first block, as the layout was read).
    bool readWithoutCheck;
    int (*check)(const int* values);
    // Values the game can take; a block whose check matches but which fails
    // this counts as failed. None: any values.
    bool (*valid)(const int* values) = nullptr;
};

enum SavedBlockState {
    BLOCK_ABSENT,  // the string ends before it (or holds no whole block at all)
    BLOCK_FOUND,   // its check value matches at `at`
    BLOCK_FAILED,  // its check fails wherever it is looked for, or the string ends inside it
};

struct SavedBlockFind {
    SavedBlockState state = BLOCK_ABSENT;
    int at = 0;  // first field, when found
};

// The string's fields as numbers, and the blocks found in them.
struct SavedString {
    std::vector<int> fields;
    bool lastFieldEmpty = true;  // the string is empty or ends with "|"
    SavedBlockFind blocks[MAX_SAVED_BLOCKS];

    // A found block's values followed by its check value.
    const int* Block(int b) const { return &fields[size_t(blocks[b].at)]; }
};

// Splits `text` at every "|" and finds the `count` blocks of `shapes`.
SavedString ReadSavedString(const String& text, const SavedBlockShape* shapes, int count);
