// The scenes the game is made of, the roles the frame gives them and the few
// calls a lower scene makes into the menus above it; the game's entry (app/)
// fills the table in, so the frame names no scene and no scene names one
// above it.
#pragma once
#include <array>
#include <cstdint>
#include <span>

class Script;
struct UiPalette;

// Where a leave goes.
enum NextScene : int32_t {
    NEXT_TITLE = 0,
    NEXT_CHARACTOR_SELECT = 1,
    NEXT_SEQUENCE = 2,
    NEXT_SOLO_MENU = 3,
    NEXT_CIRCUIT_EDITOR = 4
};
constexpr int32_t kNextSceneCount = 5;

struct SceneTable {
    std::span<Script* const> scenes;     // every scene, in the order Init runs them
    Script* fast = nullptr;              // the scene the fast flag runs 60 update steps a frame
    Script* keptOnReset = nullptr;       // the soft reset leaves its state alone
    const UiPalette* palette = nullptr;  // the UI colours the fades take theirs from
    // The scene of each next-scene code. The title is also the one current
    // after start-up and the soft reset.
    std::array<Script*, kNextSceneCount> byCode{};

    // The character select's arcade and solo flags (either one set clears
    // its ghost flag): whom its next selection serves.
    void (*selectModeFlags)(bool arcade, bool solo) = [](bool, bool) {};
    // The character select serves the circuit editor, with one chooser.
    void (*selectForCircuitEditor)(int32_t side, int32_t pad) = [](int32_t, int32_t) {};
    // A continue taken in a sequence round.
    void (*sequenceContinue)() = [] {};

    // The scene of a next-scene code; none for an unknown code.
    Script* Scene(NextScene code) const {
        return code >= 0 && code < kNextSceneCount ? byCode[static_cast<size_t>(code)] : nullptr;
    }
};

// The table of the game this process runs.
SceneTable& GameScenes();
