// The scenes the game is made of and the roles the frame gives them; the
// game's entry (app/) fills the table in, so the frame names no scene.
#pragma once
#include <span>

class Script;
struct UiPalette;

struct SceneTable {
    std::span<Script* const> scenes;     // every scene, in the order Init runs them
    Script* first = nullptr;             // current after start-up and the soft reset
    Script* fast = nullptr;              // the scene the fast flag runs 60 update steps a frame
    Script* keptOnReset = nullptr;       // the soft reset leaves its state alone
    const UiPalette* palette = nullptr;  // the UI colours the fades take theirs from
};

// The table of the game this process runs.
SceneTable& GameScenes();
