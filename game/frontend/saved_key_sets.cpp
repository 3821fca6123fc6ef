// The keyboard seats' keys in the saved string: a fourth block after the
// options, the badges and the highscores, so that the first 56 numbers keep
// their places and older strings load unchanged. The block is the 33 key
// codes (seat by seat, in the order of the Controls screen) and its check
// value. A string without it leaves the default sets; a block that fails its
// check, or names a key a set may not hold, resets only the key sets.
#include "game/frontend/frontend.h"

void c_MyApp::p_SaveKeySets(String& s) const {
    for (int key : m_KeySets) s += bbStringFromInt(key) + u"|";
    s += bbStringFromInt(KeySetsCheck(m_KeySets)) + u"|";
}

void c_MyApp::p_LoadKeySets(const int* fields, int count, int first) {
    if (count <= first + KEY_SET_INTS) return;
    int loaded[KEY_SET_INTS];
    for (int i = 0; i < KEY_SET_INTS; ++i) loaded[i] = fields[first + i];
    if (fields[first + KEY_SET_INTS] == KeySetsCheck(loaded) && KeySetsValid(loaded)) {
        for (int i = 0; i < KEY_SET_INTS; ++i) m_KeySets[i] = loaded[i];
        bbPrint(u"Key Sets Loaded");
    } else {
        bbPrint(u"Key Sets Checksum Invalid");
        ResetKeySets(m_KeySets);
    }
}
