// Fixed states of every menu scene and of the battle modes the battle
// images leave out, on the real backend. Each starts from a fixed seed with
// no key held and runs long enough for the moving parts to settle.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "LunaInput.h"
#include "automaton/Script_ClipboardGhost.h"
#include "frame/GameInput.h"
#include "golden/BattleScenes.h"
#include "luna_core.h"
#include "menus/Script_ArcadeMode.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Solely.h"
#include "menus/Script_Title.h"

namespace scenes {

// One press of a key: down for a frame, then up for a frame.
inline void Tap(int dik) {
    luna::InputSetKey(dik, true);
    Frames(1);
    luna::InputSetKey(dik, false);
    Frames(1);
}

// No object, no key, the seed fixed, the scene current.
inline void EnterScene(Script* scene, uint32_t seed) {
    ClearObjects();
    luna::InputReleaseAll();
    LunaRand::Seed(seed);
    g_Game.currentScene = scene;
}

// The settings the option and ranking screens show, whatever gwcfg.dat holds.
inline void FixedSettings() {
    GameSettings& s = g_Game.settings;
    s.fullScreen = 0;
    s.volume[0] = 80;
    s.volume[1] = 65;
    for (int p = 0; p < 2; ++p) {
        for (int b = 0; b < 4; ++b) s.padButton[p][b] = (b + p) % 4;
    }
    for (int i = 0; i < 11; ++i) s.ranking[i] = RankingRow{98000 - 7919 * i, (i * 5) % 16, 0};
}

inline void OpenTitle(uint32_t seed) {
    EnterScene(&g_Title, seed);
    FixedSettings();
    g_Game.input.ApplyPadButtonAssign(&g_Game);
    g_Title.Init();
    g_Title.frame = 0;
    g_Title.optionRow = 0;
    g_Title.leaveCounter = 0;
    g_Title.game = &g_Game;
}

// The main menu at rest on SOLELY (a cursor move would kick the logo away).
inline void TitleMain() {
    OpenTitle(1201);
    g_Title.mainCursor = MENU_SOLELY;
    Frames(60);
}

// VERSUS entered, 1P VS AUTOMATON chosen, the level raised to BROAD.
inline void TitleVersus() {
    OpenTitle(1202);
    Frames(10);
    Tap(DIK_Z);
    Tap(DIK_DOWN);
    Tap(DIK_RIGHT);
    Frames(60);
}

inline void Ranking() {
    OpenTitle(1203);
    g_Title.mainCursor = MENU_RANKING;
    Frames(10);
    Tap(DIK_Z);
    Frames(40);
}

// The option screen with MUSIC VOLUME chosen (up from the first row).
inline void Option() {
    OpenTitle(1204);
    g_Title.mainCursor = MENU_OPTION;
    Frames(10);
    Tap(DIK_Z);
    Tap(DIK_UP);
    Frames(40);
}

// Pad 1's assignment, waiting for its third button.
inline void PadAssign() {
    OpenTitle(1205);
    g_Title.screen = TITLE_ASSIGN_1P;
    g_Title.optionRow = 1;
    g_Title.assignStep = 2;
    Frames(40);
}

// Two people choosing: side 0 moved one right, side 1 decided.
inline void CharactorSelect() {
    EnterScene(&g_CharactorSelect, 1301);
    g_Main.SetMode(SETMODE_VERSUS);
    for (Player& p : g_Main.players) p.automaton = 0;
    g_Main.SetPlayerCharactor(0, 2);
    g_Main.SetPlayerCharactor(1, 9);
    g_CharactorSelect.arcadeFlag = g_CharactorSelect.soloFlag = g_CharactorSelect.ghostFlag = 0;
    Script_CharactorSelect& select = g_CharactorSelect;
    for (int i = 0; i < 16; ++i) select.cellRed[i] = select.cellGreen[i] = select.cellBlue[i] = 255;
    g_CharactorSelect.PickColourScheme();
    g_CharactorSelect.Enter();
    Frames(5);
    Tap(DIK_RIGHT);
    Tap(DIK_A);
    Frames(50);
}

// The sequence after its first battle: NEXT PLAY 2.
inline void OpenSequence(uint32_t seed) {
    EnterScene(&g_ArcadeMode, seed);
    g_Main.SetMode(SETMODE_SEQUENCE);
    g_Main.players[0].automaton = 0;
    g_Main.players[1].automaton = 1;
    g_Main.SetPlayerCharactor(0, 5);
    g_CharactorSelect.PickColourScheme();
    g_ArcadeMode.humanSide = 0;
    g_ArcadeMode.StartSequence();
}

inline void NextPlay() {
    OpenSequence(1401);
    g_ArcadeMode.NextRound();
    Frames(60);
}

// The ending with the result table of the eight battles on screen.
inline void Ending() {
    OpenSequence(1402);
    for (int i = 0; i < 8; ++i) {
        g_ArcadeMode.resultSpirit[i] = 4200 + 611 * i;
        g_ArcadeMode.resultKill[i] = 300 + 97 * i;
        g_ArcadeMode.resultTime[i] = 60 * (95 + 13 * i);
    }
    g_ArcadeMode.resultSpirit[8] = 52000;
    g_ArcadeMode.resultKill[8] = 5116;
    g_ArcadeMode.resultTime[8] = 60 * 1124;
    g_ArcadeMode.round = 7;
    g_ArcadeMode.NextRound();
    g_ArcadeMode.endingScroll = 1270;
    Frames(30);
}

// SPIRIT HANDLER chosen, its help box shown.
inline void SoloMenu() {
    EnterScene(&g_Solely, 1501);
    g_Main.SetPlayerCharactor(0, 6);
    g_Solely.Enter();
    g_Solely.cursor = 1;
    Frames(5);
    Tap(DIK_DOWN);
    Tap(DIK_DOWN);
    Frames(40);
}

inline void OpenCircuitEditor(uint32_t seed) {
    EnterScene(&g_ClipboardGhost, seed);
    g_Main.SetMode(SETMODE_VERSUS);
    g_Main.SetPlayerCharactor(0, 7);
    g_Main.SetPlayerCharactor(1, 12);
    g_Main.players[0].automaton = 0;
    g_Main.players[1].automaton = 1;
    g_ClipboardGhost.game = &g_Game;
    g_ClipboardGhost.Enter();
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < kCircuitCount; ++i) g_ClipboardGhost.values[s].v[i] = (7 * i + 3 * s) % 10;
    }
    g_ClipboardGhost.EncodeCircuitTexts();
    g_ClipboardGhost.menuCursor = 0;
    g_ClipboardGhost.side = 0;
    g_Main.RequestBackdrop();
}

// The editor's menu, the cursor on side 1's AUTOMATON line.
inline void CircuitMenu() {
    OpenCircuitEditor(1601);
    Frames(5);
    Tap(DIK_RIGHT);
    Tap(DIK_DOWN);
    Tap(DIK_DOWN);
    Frames(40);
}

// CIRCUIT SETTING, its third page, the fourth row chosen.
inline void CircuitSetting() {
    OpenCircuitEditor(1602);
    Frames(5);
    Tap(DIK_Z);
    g_ClipboardGhost.page = 2;
    g_ClipboardGhost.row = 3;
    Frames(40);
}

// The ten slot files, kept aside while a case writes its own.
class SlotFiles {
public:
    SlotFiles() {
        for (int i = 0; i < 10; ++i) {
            saved_[i] = Read(Name(i), had_[i]);
            std::remove(Name(i).c_str());
        }
    }
    ~SlotFiles() {
        for (int i = 0; i < 10; ++i) {
            std::remove(Name(i).c_str());
            if (!had_[i]) continue;
            if (FILE* f = std::fopen(Name(i).c_str(), "wb")) {
                std::fwrite(saved_[i].data(), 1, saved_[i].size(), f);
                std::fclose(f);
            }
        }
    }
    SlotFiles(const SlotFiles&) = delete;
    SlotFiles& operator=(const SlotFiles&) = delete;

    static std::string Name(int slot) {
        CircuitSlot s;
        s.slotNumber = slot;
        return s.FileName();
    }

private:
    static std::vector<uint8_t> Read(const std::string& name, bool& had) {
        std::vector<uint8_t> bytes;
        FILE* f = std::fopen(name.c_str(), "rb");
        had = f != nullptr;
        if (!f) return bytes;
        uint8_t buffer[256];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
        std::fclose(f);
        return bytes;
    }

    std::vector<uint8_t> saved_[10];
    bool had_[10]{};
};

// The LOAD list: slots 0 and 2 hold circuits, the cursor on the empty slot 1.
inline bool LoadList() {
    SlotFiles files;
    for (int slot : {0, 2}) {
        CircuitValues values{};
        for (int i = 0; i < kCircuitCount; ++i) values.v[i] = (3 * i + slot) % 10;
        CircuitSlot s;
        s.slotNumber = slot;
        s.Save(static_cast<uint32_t>(4 + slot), values);
    }
    OpenCircuitEditor(1603);
    g_ClipboardGhost.menuCursor = 6;
    Frames(5);
    Tap(DIK_Z);
    Tap(DIK_DOWN);
    Frames(40);
    return g_ClipboardGhost.screen == 2 && g_ClipboardGhost.slots[0].valid && !g_ClipboardGhost.slots[1].valid;
}

// A battle with no wins carried over from an earlier case.
inline void OpenFreshBattle(uint32_t seed, SetModeKind mode = SETMODE_VERSUS) {
    OpenBattle(seed, mode);
    for (Player& p : g_Main.players) p.ClearWinRecord();
}

// A versus battle over: side 0 knocked out, the WIN and LOSE banners and
// the result buttons up.
inline void VersusResult() {
    OpenFreshBattle(1701);
    StartPlay();
    FillField(g_Main.players[0], 20, 41);
    FillField(g_Main.players[1], 9, 42);
    g_Main.players[1].spirit = 5120;
    g_Main.OnKnockOut(0);
    Frames(180);
}

// A solo challenge a second and a half into play.
inline void SoloBattle(SetModeKind mode, uint32_t seed, int32_t spirit, int32_t torn) {
    OpenFreshBattle(seed, mode);
    StartPlay();
    Player& p = g_Main.players[0];
    FillField(p, 10, seed);
    p.cursorLine = 5;
    p.tornCount = torn;
    p.maxChain = 2;
    p.maxColor = 3;
    p.maxConnect = 7;
    p.spirit = spirit;
    Frames(90);
}

inline void Transmigration() { SoloBattle(SETMODE_TRANSMIGRATION, 1801, 1530, 12); }
inline void SpiritHandler() { SoloBattle(SETMODE_SPIRIT_HANDLER, 1802, 20400, 44); }
inline void SpiritBreakthrough() { SoloBattle(SETMODE_SPIRIT_BREAKTHROUGH, 1803, 2890, 21); }
inline void KillBreakthrough() { SoloBattle(SETMODE_KILL_BREAKTHROUGH, 1804, 3310, 58); }

// A sequence round won against the AUTOMATON: the CLEAR panel.
inline void SequenceClear() {
    OpenFreshBattle(1901, SETMODE_SEQUENCE);
    g_Main.players[0].automaton = 0;
    g_Main.players[1].automaton = 1;
    g_Main.round = 2;
    g_ArcadeMode.round = 2;
    StartPlay();
    FillField(g_Main.players[0], 8, 51);
    FillField(g_Main.players[1], 21, 52);
    g_Main.players[0].spirit = 6400;
    g_Main.frame = 2400;
    g_Main.OnKnockOut(1);
    Frames(180);
}

}  // namespace scenes
