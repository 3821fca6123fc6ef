// The items and the item sheet (IMG_ITEMS), defined once for the game, the
// picture generator and the data tests: item k lies in the arena as a cell
// code and is drawn from frame FRAME_ITEM_BASE + k.
#pragma once

enum Item {
    ITEM_NONE = 0,
    ITEM_EXTRA_BOMB = 1,
    ITEM_RANGE = 2,
    ITEM_SPEED = 3,
    ITEM_COIN = 4,
    ITEM_PUSH = 5,
    ITEM_DETONATOR = 6,
    ITEM_RAPID = 7,
    ITEM_SHIELD = 8,
    ITEM_GHOST = 9,
};
constexpr int ITEM_KINDS = ITEM_GHOST;  // items 1..9

// Frames of the item sheet.
enum ItemFrame {
    FRAME_BOMB_FIRST = 0,     // bomb frames 0..7 follow the fuse: int(timer / 10)
    FRAME_BOMB_LAST = 7,
    FRAME_BLAST_CENTRE = 15,
    FRAME_SHIELD = 16,
    FRAME_GHOST_FIRST = 17,   // 17..19
    FRAME_GHOST_LAST = 19,
    FRAME_WIN = 20,
    FRAME_WIN_MISSING = 21,
    FRAME_JOIN = 22,
    FRAME_LEAVE = 23,
    FRAME_ITEM_BASE = 23,     // item k is frame FRAME_ITEM_BASE + k
    FRAME_ITEM_FIRST = FRAME_ITEM_BASE + ITEM_EXTRA_BOMB,
    FRAME_ITEM_LAST = FRAME_ITEM_BASE + ITEM_GHOST,
};
