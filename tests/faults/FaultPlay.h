// Driving the menus into play for the fault suites.
#pragma once
#include <functional>
#include <string>
#include "support/Harness.h"

namespace faults {

using harness::RunUntil;
using harness::TapUntil;

// From the title's main menu: VERSUS, AUTOMATON VS AUTOMATON, A, then A at
// "PUSH A". True once the battle is past its ready phase.
bool StartComputerBattle();

// Frames of battle; the number played before the battle scene was left.
int PlayBattle(int frames);

// From the title's main menu onto the option screen.
bool OpenOptions();

// From the title's main menu into the circuit editor's menu.
bool OpenCircuitEditor();

// The log lines that contain text.
int LogLinesWith(const std::string& text);

}  // namespace faults
