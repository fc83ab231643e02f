// An AUTOMATON VS AUTOMATON versus battle, opened as the title's versus
// start opens it; shared by the headless tools, benchmarks and tests.
#pragma once
#include <cstdint>
#include "battle/Script_Main.h"
#include "frame/GameSystem.h"

inline void OpenComputerVersus(int32_t level, int32_t charactor0, int32_t charactor1) {
    for (Player& p : g_Main.players) {
        p.ClearWinRecord();
        p.automaton = 1;
        p.SetCircuitPreset(level, 7);
    }
    g_Main.SetMode(SETMODE_VERSUS);
    g_Main.players[0].SetCharactor(charactor0);
    g_Main.players[1].SetCharactor(charactor1);
    g_Game.SwitchScene(g_Main);
}
