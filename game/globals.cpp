/*
 * Holds settings shared across the game, and one function that puts back their starting values and
 * then has the credit text built.
 */
#include "game/game.h"

float bb_Fuzebrix_rawscrw = RAW_SCREEN_WIDTH, bb_Fuzebrix_rawscrh = RAW_SCREEN_HEIGHT;
float bb_Fuzebrix_jscrw = RAW_SCREEN_WIDTH, bb_Fuzebrix_jscrh = RAW_SCREEN_HEIGHT;
float bb_Fuzebrix_overscan = 0;
int bb_Fuzebrix_DebugMode = 0;
// p_PlayKey tests for exactly 1, so 2 would count as off.
int bb_Fuzebrix_iCadeControls = 0;
int bb_Fuzebrix_HasMusicStream = 1;
int bb_Fuzebrix_KeepReplays = 1;
String bb_Fuzebrix_CreditText[CREDIT_LINES];

void bb_Fuzebrix_BuildCreditText();  // game/frontend/credits_text.cpp

// Repeats the initialisers above, so a changed default must go in both places.
void bb_Fuzebrix_InitGlobals() {
    bb_Fuzebrix_rawscrw = RAW_SCREEN_WIDTH;
    bb_Fuzebrix_rawscrh = RAW_SCREEN_HEIGHT;
    bb_Fuzebrix_jscrw = RAW_SCREEN_WIDTH;
    bb_Fuzebrix_jscrh = RAW_SCREEN_HEIGHT;
    bb_Fuzebrix_overscan = 0;
    bb_Fuzebrix_DebugMode = 0;
    // Clears the flag alone, whereas p_iCade also disables the keyboard and releases pad entries.
    bb_Fuzebrix_iCadeControls = 0;
    bb_Fuzebrix_HasMusicStream = 1;
    bb_Fuzebrix_KeepReplays = 1;
    bb_Fuzebrix_BuildCreditText();
}
