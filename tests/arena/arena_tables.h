// A loaded game whose arena and player tables a test writes directly: a map
// drawn in characters, players placed by hand, and the current player chosen
// as the round's player update would. Also records which effect slots play.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "audio/audio_device.h"
#include "audio/sound_api.h"
#include "game/arena/arena.h"
#include "game/sound/game_sound.h"
#include "host/random.h"
#include "tests/game/game_fixture.h"

class ArenaTablesTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        FinishLoading();
        app->m_Opt[OPT_SOUND] = SOUND_EFFECTS;
        app->m_Opt[OPT_SHOP] = SHOP_ON;
        ClearTables();
    }
    // An empty arena, no players, fresh profiles.
    void ClearTables() {
        app->p_ResetPlayers();
        for (float& v : app->m_Arena) v = 0;
        for (int& v : app->m_Profiles) v = 0;
    }

    // Rows of the map from the top: '#' hard, 's' soft, 't' tough, '.' floor,
    // 'b' bomb, '*' explosion centre, 'f' flame, 'x' burning, '1'..'9' items.
    // The map's size becomes the arena's.
    void Map(std::initializer_list<const char*> rows) {
        int y = 0;
        for (const char* row : rows) {
            const std::string line(row);
            app->m_ArenaW = int(line.size()) - 1;
            for (int x = 0; x < int(line.size()); ++x) app->p_Cell(x, y)[C_KIND] = float(CodeFor(line[x]));
            ++y;
        }
        app->m_ArenaH = y - 1;
    }
    static int CodeFor(char c) {
        switch (c) {
            case '#': return CELL_HARD;
            case 's': return CELL_SOFT;
            case 't': return CELL_TOUGH;
            case 'b': return CELL_BOMB;
            case '*': return CELL_BLAST;
            case 'f': return CELL_FLAME;
            case 'x': return CELL_BURNING;
            default: return c >= '1' && c <= '9' ? ItemCell(c - '0') : CELL_EMPTY;
        }
    }
    int Kind(int x, int y) { return CodeOf(app->p_Cell(x, y)[C_KIND]); }

    // A player in slot `slot` at (x, y); returns its row.
    int AddPlayer(int x, int y, int control, int slot) {
        app->p_Profile(slot)[PF_ACTIVE] = 1;
        app->p_AddPlayer(x, y, 1, control, slot);
        for (int row = PLAYER_ROWS; row >= 1; --row) {
            if (app->p_Player(row)[P_STATE] == PSTATE_ALIVE) return row;
        }
        return 0;
    }
    float* P(int row) { return app->p_Player(row); }
    // Makes `row` the player being updated, with every action flag clear.
    void Select(int row) {
        app->m_CurBase = row * PLAYER_STRIDE;
        app->m_CurProfile = int(P(row)[P_SLOT]) * PROFILE_STRIDE;
        app->m_InUp = app->m_InDown = app->m_InLeft = app->m_InRight = app->m_InBomb = app->m_InAction = 0;
    }
    // One CPU decision for `row`, as the player update makes it.
    void Think(int row) {
        Select(row);
        app->p_GetMatrix(int(P(row)[P_CELLX]), int(P(row)[P_CELLY]));
        app->p_DoAI();
    }
    // The direction flags as a direction code, -1 when none is set.
    int Walking() const {
        if (app->m_InRight) return DIR_RIGHT;
        if (app->m_InLeft) return DIR_LEFT;
        if (app->m_InUp) return DIR_UP;
        if (app->m_InDown) return DIR_DOWN;
        return DIR_NONE;
    }

    // The effect slots `body` plays, in order.
    template <class F>
    std::vector<int> SoundsOf(F body) {
        const int before = app->m_SfxChannel;
        body();
        const int plays = (app->m_SfxChannel - before + SFX_CHANNELS) % SFX_CHANNELS;
        std::vector<int> slots;
        for (int i = 1; i <= plays; ++i) {
            const int channel = app->m_ChannelMap[(before + i) % SFX_CHANNELS];
            const gxtkSample* sample = bb_audio_device->m_Channels[channel].m_Sample;
            int slot = -1;
            for (int s = 0; s < SOUND_SLOTS; ++s) {
                if (app->m_Sounds[s] && app->m_Sounds[s]->m_Sample == sample) slot = s;
            }
            slots.push_back(slot);
        }
        return slots;
    }
};
