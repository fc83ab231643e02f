// A player's way through the game: keys, waits and quick round ends.
#pragma once
#include <functional>
#include "support/Harness.h"

class Script;

namespace journey {

// Player p's key for a logical button (BTN_*).
int Key(int player, int button);
// One frame held, then released.
void Tap(int player, int button);

using harness::RunUntil;
// Taps until done() holds; false after maxTaps.
bool TapUntil(int player, int button, const std::function<bool()>& done, int maxTaps = 16);

bool Current(const Script& scene);
// The scene is current and no fade or leave is running in it.
bool Settled(const Script& scene);
// Runs frames until the scene is current and settled.
bool ReachScene(const Script& scene, int maxFrames = 400);

// Title main menu: moves the cursor onto the entry and presses A.
bool ChooseMainEntry(int entry, int player = 0);
// Title versus sub-menu: kind (0..2) and level (0..3), then A by player.
bool StartVersus(int kind, int level, int player);

// Battle: A at "PUSH A", then through the countdown into play.
bool PlayFromReady(int player = 0);
bool RunToPlay();
// Fills side's field to the top so that its next landing tops it out; a
// person's side is made to shoot. True once the result screen shows.
bool TopOut(int side);

}  // namespace journey
