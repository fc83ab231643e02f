// Fixed battle states on the real backend, shared by the golden images and
// the drawing benchmark. Everything random runs from a fixed seed.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "Luna.h"
#include "Luna3D.h"
#include "LunaMath.h"
#include "battle/Script_Main.h"
#include "frame/GameSystem.h"

namespace scenes {

inline int& BootState() {
    static int state = 0;  // 0 not tried, 1 running, 2 failed
    return state;
}

// Starts the platform and the game once per process, from the working
// directory (the build directory with its data).
inline bool BootRealGame() {
    int& state = BootState();
    if (state == 0) {
        GameStartUpSettings();
        Luna3D::EnableFullColor();
        if (Luna::Start()) {
            g_Game.Init();
            state = 1;
        } else {
            state = 2;
        }
    }
    return state == 1;
}

// Releases what the game loaded, as the game does before it returns.
inline void ShutdownRealGame() {
    if (BootState() == 1) g_Game.Release();
}

// Ends the process without running static destructors: the platform's
// own entry shuts the backend down before they run, and ours cannot.
[[noreturn]] inline void EndProcess(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Luna::MessageLoop(false);
        g_Game.Frame();
    }
}

inline void ClearObjects() {
    g_Game.KillAllObjects();
    g_Game.SweepObjects();
    g_Game.SweepObjects();
}

// A versus battle of two people, as the title opens it, with the backdrop.
inline void OpenBattle(uint32_t seed, SetModeKind mode = SETMODE_VERSUS) {
    ClearObjects();
    LunaRand::Seed(seed);
    g_Game.currentScene = &g_Main;
    g_Main.ResetBattle();
    g_Main.SetMode(mode);
    for (Player& p : g_Main.players) p.automaton = 0;
    g_Main.SetPlayerCharactor(0, 2);
    g_Main.SetPlayerCharactor(1, 9);
    g_Main.RequestBackdrop();
    g_Main.ShuffleSequences();
    for (Player& p : g_Main.players) p.StartRound(g_Main.colourSequence, g_Main.garbagePermutation);
}

inline void StartPlay() {
    g_Main.stella = 200;
    g_Main.phase = PHASE_PLAY;
    g_Main.phaseTimer = 0;
    g_Main.frame = 0;
    g_Main.soloFrame = 0;
    for (Player& p : g_Main.players) {
        p.StartPlay();
        p.waitCounter = 0;
    }
}

// Rows 0..rows-1 of grid 0 in colour runs, linked as the rules link them.
inline void FillField(Player& p, int rows, uint32_t seed) {
    uint32_t s = seed;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            FieldCell& cell = p.fields[0][c][r];
            cell.content = 0;
            cell.excited = 0;
            cell.seal = 0;
            cell.links = 0;
            if (r >= rows) continue;
            s = s * 1103515245u + 12345u;
            const int colour = static_cast<int>((s >> 16) % 4) + 1;
            // Runs of two or three alike make joined crystals.
            cell.content = (r > 0 && (s >> 24) % 3 != 0) ? p.fields[0][c][r - 1].content : colour;
            if (r >= rows - 2 && (s >> 20) % 5 == 0) cell.seal = 1 + static_cast<int>((s >> 8) % 6);
        }
    }
    p.UpdateLinks(0);
}

// The countdown of a new battle, 50 frames in ("2").
inline void Countdown() {
    OpenBattle(101);
    g_Main.phase = PHASE_COUNTDOWN;
    g_Main.phaseTimer = 121;
    Frames(50);
}

// Side 0 in its second wave: twelve crystals flying as bullets, the chain
// number up, a charge shot of side 1 on its way over, an attack announced.
inline void MidChain(int settleFrames = 18) {
    OpenBattle(202);
    StartPlay();
    Player& left = g_Main.players[0];
    Player& right = g_Main.players[1];
    FillField(left, 14, 7);
    FillField(right, 10, 8);
    left.cursorLine = 2;
    right.cursorLine = 7;
    int erased = 0;
    for (int c = 4; c < 8; ++c) {
        for (int r = 11; r < 14; ++r) {
            FieldCell& cell = left.fields[0][c][r];
            left.SpawnEraseEffect(erased / 4 + 10, cell.content - 1, cell.x, cell.y, cell.links);
            cell.content = 0;
            ++erased;
        }
    }
    left.UpdateLinks(0);
    left.chain = 2;
    left.waveErased = erased;
    left.waveBonus = 17;
    left.waveColours = 2;
    left.waveGroup = 7;
    left.spirit = 3460;
    left.ShowChain(left.originX + 16.0f * 6, left.originY + 368.0f - 16.0f * 13);
    left.announcedBullets = left.shownAnnounced = 30;
    left.announcedNeutralize = 3;
    right.solChargeBullets = right.shownCharge = 150;
    right.solChargeNeutralize = 2;
    right.SpawnChargeShot();
    right.spirit = 980;
    right.winRecord.count = 3;
    g_Main.stella = 236;
    Frames(settleFrames);
}

// Side 1 breaks through: both fields turn to ingots, the banner zooms in,
// side 0's field explodes.
inline void Breakthrough() {
    OpenBattle(303);
    StartPlay();
    FillField(g_Main.players[0], 16, 11);
    FillField(g_Main.players[1], 12, 12);
    g_Main.players[1].spiritGauge = 10;
    g_Main.players[1].DamageSpiritGauge(500);
    Frames(12);
}

inline void Pause() {
    MidChain();
    g_Main.paused = 1;
    g_Main.pauseCursor = 1;
    Frames(2);
}

// "REVIBE TIME LIMITED" a second into play.
inline void Solo() {
    OpenBattle(404, SETMODE_REVIBE_TIME_LIMITED);
    StartPlay();
    Player& p = g_Main.players[0];
    FillField(p, 9, 21);
    p.cursorLine = 4;
    p.tornCount = 37;
    p.maxChain = 3;
    p.maxColor = 2;
    p.maxConnect = 9;
    p.spirit = 2210;
    Frames(61);
}

// Both fields full, 300 crystal bullets in flight and explosions.
inline void BusyBattle() {
    OpenBattle(505);
    StartPlay();
    for (int side = 0; side < 2; ++side) {
        Player& p = g_Main.players[side];
        FillField(p, 23, 31 + side);
        for (int i = 0; i < 150; ++i) {
            const FieldCell& cell = p.fields[0][i % kColumns][(i / kColumns) % 23];
            p.SpawnEraseEffect(i % 3, cell.content - 1, cell.x, cell.y, cell.links);
        }
        g_Game.CreateObject(TPL_EXPLODE_MASTER, p.originX + 96.0f, p.originY + 200.0f, 0, 0, 0, 0);
    }
    g_Main.players[0].solChargeBullets = 288;
    g_Main.players[1].solChargeBullets = 200;
    g_Main.players[0].announcedBullets = g_Main.players[0].shownAnnounced = 40;
    Frames(4);
}

}  // namespace scenes
