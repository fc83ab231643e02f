// A booted headless game on the title, driven by the players' keys.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "LunaHeadless.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "menus/Script_ArcadeMode.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Solely.h"
#include "menus/Script_Title.h"
#include "support/Harness.h"

namespace menutest {

// Menu sounds by effect id.
constexpr int kMove = 0, kDecide = 1, kCancel = 2;

inline int Key(int player, int button) { return harness::KeyOf(player, button); }

// Holds a player's button for one frame, then releases it (two frames).
inline void Tap(int player, int button) { harness::Tap(Key(player, button)); }

// Holds a player's button for exactly one frame (the press frame only).
inline void Press(int player, int button) {
    harness::KeyDown(Key(player, button));
    harness::Frames(1);
    harness::KeyUp(Key(player, button));
}

// The effect was started in the frame just run (its cool-down is fresh).
inline bool Played(int id) { return GameSound::cooldowns[0][id] == 2; }

// Runs frames until the condition holds; the frames run, or -1 after limit.
inline int RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
        harness::Frames(1);
        if (done()) return i;
    }
    return -1;
}

inline bool Current(const Script& scene) { return g_Game.currentScene == &scene; }

// Frames until the scene is current, or -1.
inline int RunUntilScene(const Script& scene, int limit) {
    return RunUntil([&] { return Current(scene); }, limit);
}

// Holds a button and records, for each held frame 1..frames, whether the
// watched value changed in that frame.
inline std::vector<int> ChangeFrames(int player, int button, int frames, const std::function<int()>& value) {
    std::vector<int> changed;
    harness::KeyDown(Key(player, button));
    for (int f = 1; f <= frames; ++f) {
        const int before = value();
        harness::Frames(1);
        if (value() != before) changed.push_back(f);
    }
    harness::KeyUp(Key(player, button));
    harness::Frames(1);
    return changed;
}

constexpr uint32_t kAnyColour = 0;
// The text of the hsfont quads of this glyph height whose top edge is at y
// (and of this colour, unless any), left to right; one blank for each gap
// between neighbouring glyphs.
std::string Row(float y, uint32_t colour = kAnyColour, float glyphHeight = 16.0f);
// The leftmost x of that row, or -1 when it is empty.
float RowX(float y, uint32_t colour = kAnyColour, float glyphHeight = 16.0f);
// Empties every sprite batch.
void ClearBatches();

// Navigates the title's main menu to an entry and presses A on it (the
// frame of the press is the last one run).
void ChooseMainEntry(int entry, int player = 0);

// The newest live fade-out record, or null.
const ObjectRecord* NewestFadeOut();
int LiveFades();

// Makes a side top out at its next check: a full column of grid 0.
void ForceTopOut(Player& player);

}  // namespace menutest
