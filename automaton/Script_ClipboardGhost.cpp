#include "automaton/Script_ClipboardGhost.h"

#include <cstring>
#include <string>

#include "LunaClipboard.h"
#include "Luna.h"
#include "automaton/CircuitTable.h"
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Title.h"

Script_ClipboardGhost g_ClipboardGhost;

namespace {

constexpr int32_t EXIT_TITLE = 0;
constexpr int32_t EXIT_GHOST_BATTLE = 2;
constexpr int32_t EXIT_CHARACTOR_SELECT = 3;

struct TemplateValue {
    int32_t index, value;
};

void ApplyTemplate(CircuitValues& set, int32_t row) {
    static const TemplateValue kDisconnect[] = {{0, 4}, {5, 9}, {6, 9}, {18, 2}, {19, 9}};
    static const TemplateValue kNarrow[] = {{0, 3},  {6, 3},  {11, 0}, {12, 9}, {26, 4}, {27, 4},
                                            {28, 4}, {29, 4}, {30, 4}, {40, 3}, {41, 3}};
    static const TemplateValue kBroad[] = {{1, 1},  {20, 4}, {21, 5}, {24, 9}, {26, 4}, {27, 4}, {28, 4},
                                           {29, 4}, {30, 4}, {31, 4}, {34, 4}, {44, 9}, {45, 9}, {48, 9}};
    static const TemplateValue kFrawless[] = {{1, 1},  {11, 5}, {12, 9}, {13, 5}, {14, 9}, {24, 9},
                                              {29, 2}, {30, 2}, {32, 6}, {34, 2}, {38, 8}, {44, 9},
                                              {45, 9}, {47, 6}, {48, 9}, {50, 9}};
    for (int32_t& v : set.v) v = 0;
    auto apply = [&set](const TemplateValue* begin, const TemplateValue* end) {
        for (const TemplateValue* t = begin; t != end; ++t) set.v[t->index] = t->value;
    };
    switch (row) {
        case 2: apply(std::begin(kDisconnect), std::end(kDisconnect)); break;
        case 3: apply(std::begin(kNarrow), std::end(kNarrow)); break;
        case 4: apply(std::begin(kBroad), std::end(kBroad)); break;
        case 5: apply(std::begin(kFrawless), std::end(kFrawless)); break;
        default: break;
    }
}

// The first 63 characters of the clipboard's text; false when it holds none.
bool ClipboardText(char (&buffer)[64]) {
    std::string text;
    std::memset(buffer, 0, sizeof buffer);
    if (!LunaClipboard::GetText(text)) return false;
    std::strncpy(buffer, text.c_str(), 63);
    buffer[63] = 0;
    return true;
}

}  // namespace

void Script_ClipboardGhost::Init() {
    boxX = boxY = 0;
    boxSize = 32;
    frame = 0;
    menuCursor = side = leaveCounter = screen = exitTo = row = page = slotCursor = resetValue = 0;
    for (CircuitValues& set : values) {
        for (int32_t& v : set.v) v = 0;
    }
    const int32_t first[8] = {0, 9, 18, 26, 37, 44, 0, 0};
    const int32_t count[8] = {7, 9, 7, 9, 5, 7, 5, 0};
    for (int i = 0; i < 8; ++i) {
        pageFirstIndex[i] = first[i];
        pageRowCount[i] = count[i];
    }
    for (int i = 0; i < 10; ++i) {
        slots[i].character = 0;
        for (int32_t& v : slots[i].values.v) v = 0;
        slots[i].valid = 0;
        slots[i].slotNumber = i;
        slots[i].Load();
    }
    copyAvailable[0] = copyAvailable[1] = 0;
    pasteAvailable[0] = pasteAvailable[1] = 0;
}

void Script_ClipboardGhost::Enter() {
    boxSize = 32;
    screen = leaveCounter = frame = page = row = resetValue = 0;
    Player* fields = g_Main.players;
    if (!fields[0].automaton && !fields[1].automaton) {
        fields[0].automaton = 1;
        fields[1].automaton = 1;
    }
    EncodeCircuitTexts();
}

void Script_ClipboardGhost::Update() {
    if (leaveCounter == 0) {
        HandleInput();
    } else if (leaveCounter == 30) {
        Leave();
    }

    float targetX = 0, targetY = 0;
    switch (screen) {
        case 0:
            targetX = 128.0f + 368.0f * side;
            targetY = kGhostMenuEntries[menuCursor & 7].y;
            break;
        case 1:
            targetX = 64;
            targetY = row == 0 ? 64.0f : 80.0f + 32.0f * row;
            break;
        default:
            targetX = (slotCursor % 2 == 0) ? 216.0f : 184.0f;
            targetY = 96.0f + 32.0f * slotCursor;
            break;
    }
    boxX = (boxX + targetX) / 2;
    boxY = (boxY + targetY) / 2;
    if (screen == 0) CheckClipboard();

    float targetSize = 16;
    if (screen == 2 || screen == 3) {
        targetSize = 48;
    } else if (EntryUnavailable(menuCursor, side)) {
        targetSize = 4;
    }
    boxSize = (boxSize + targetSize) / 2;

    if (frame == 30 && leaveCounter == 0) GameSound::PlayMusic(1);
    ++frame;
    if (leaveCounter > 0) ++leaveCounter;
}

void Script_ClipboardGhost::HandleInput() {
    // A button counts on its first frame and again every 10 frames from 40.
    bool up = false, down = false, left = false, right = false, a = false, b = false;
    for (int p = 0; p < 2; ++p) {
        const int32_t* hold = Game().input.pad[p].hold;
        auto fires = [hold](int button) {
            int32_t h = hold[button];
            return h == 1 || (h > 30 && h % 10 == 0);
        };
        up |= fires(BTN_UP);
        down |= fires(BTN_DOWN);
        left |= fires(BTN_LEFT);
        right |= fires(BTN_RIGHT);
        b |= fires(BTN_B);
        if (fires(BTN_A)) {
            a = true;
            lastPad = p;
        }
    }
    Player* fields = g_Main.players;

    if (screen == 0) {
        if (up) {
            menuCursor = (menuCursor + 7) % 8;
            if (EntryUnavailable(menuCursor, side)) menuCursor -= 1;
            GameSound::PlayEffect(0, SE_CURSOR_SELECT);
        } else if (down) {
            menuCursor = (menuCursor + 1) % 8;
            if (EntryUnavailable(menuCursor, side)) menuCursor += 1;
            GameSound::PlayEffect(0, SE_CURSOR_SELECT);
        } else if (left || right) {
            side = 1 - side;
            if (EntryUnavailable(menuCursor, side)) {
                side = 1 - side;
            } else {
                GameSound::PlayEffect(0, SE_CURSOR_SELECT);
            }
        } else if (b) {
            leaveCounter = 1;
            exitTo = EXIT_TITLE;
            Game().StartFadeOut();
            GameSound::FadeOutMusic();
            GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
        } else if (a) {
            const bool unavailable = EntryUnavailable(menuCursor, side);
            if (!unavailable) GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
            boxSize = 64;
            switch (menuCursor) {
                case 0: screen = 1; break;
                case 1:
                    // The character select for this side, through a fade; the
                    // menu music goes on.
                    leaveCounter = 1;
                    exitTo = EXIT_CHARACTOR_SELECT;
                    Game().StartFadeOut();
                    break;
                case 2: {
                    Player& mine = fields[side];
                    Player& other = fields[1 - side];
                    if (mine.automaton) {
                        mine.automaton = 0;
                        if (!other.automaton) other.automaton = 1;
                    } else {
                        mine.automaton = 1;
                    }
                    break;
                }
                case 3:
                    if (unavailable) {
                        boxSize = 4;
                    } else {
                        CopyToClipboard();
                    }
                    break;
                case 4:
                    screen = 3;
                    for (CircuitSlot& slot : slots) slot.Load();
                    break;
                case 5:
                    if (unavailable) {
                        boxSize = 4;
                    } else {
                        PasteFromClipboard();
                    }
                    break;
                case 6:
                    screen = 2;
                    for (CircuitSlot& slot : slots) slot.Load();
                    break;
                case 7:
                    leaveCounter = 1;
                    exitTo = EXIT_GHOST_BATTLE;
                    Game().StartFadeOut();
                    GameSound::FadeOutMusic();
                    break;
                default: break;
            }
        }
        return;
    }

    if (screen == 1) {
        const int32_t rows = pageRowCount[page] + 1;
        if (down) {
            row = (row + 1) % rows;
            GameSound::PlayEffect(0, SE_CURSOR_SELECT);
        } else if (up) {
            row = (row + rows - 1) % rows;
            GameSound::PlayEffect(0, SE_CURSOR_SELECT);
        }
        CircuitValues& set = values[side];
        if (row == 0) {
            if (left) {
                page = (page + 6) % 7;
                GameSound::PlayEffect(0, SE_CURSOR_SELECT);
            } else if (right) {
                page = (page + 1) % 7;
                GameSound::PlayEffect(0, SE_CURSOR_SELECT);
            } else if (a || b) {
                screen = 0;
                EncodeCircuitTexts();
                GameSound::PlayEffect(0, a ? SE_CURSOR_DECIDE : SE_CURSOR_CANCEL);
            }
        } else if (page < 6) {
            int32_t& v = set.v[pageFirstIndex[page] + row - 1];
            if (right) {
                v = (v + 1) % 10;
                GameSound::PlayEffect(0, SE_CURSOR_SELECT);
            } else if (left) {
                v = (v + 9) % 10;
                GameSound::PlayEffect(0, SE_CURSOR_SELECT);
            } else if (a) {
                screen = 0;
                EncodeCircuitTexts();
                GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
            } else if (b) {
                row = 0;
                GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
            }
        } else if (row == 1) {
            if (right) {
                resetValue = (resetValue + 1) % 10;
                GameSound::PlayEffect(0, SE_CURSOR_SELECT);
            } else if (left) {
                resetValue = (resetValue + 9) % 10;
                GameSound::PlayEffect(0, SE_CURSOR_SELECT);
            } else if (a) {
                for (int32_t& v : set.v) v = resetValue;
                GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
            } else if (b) {
                row = 0;
                GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
            }
        } else {
            if (a) {
                ApplyTemplate(set, row);
                GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
            } else if (b) {
                row = 0;
                GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
            }
        }
        return;
    }

    // The load and save lists.
    if (down) {
        slotCursor = (slotCursor + 1) % 10;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    } else if (up) {
        slotCursor = (slotCursor + 9) % 10;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    } else if (b) {
        screen = 0;
        EncodeCircuitTexts();
        GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
    } else if (a && screen == 2) {
        CircuitSlot& slot = slots[slotCursor];
        if (slot.valid) {
            g_Main.SetPlayerCharactor(side, static_cast<int32_t>(slot.character));
            values[side] = slot.values;
            screen = 0;
            EncodeCircuitTexts();
            GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
        } else {
            GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
        }
    } else if (a && screen == 3) {
        slots[slotCursor].Save(static_cast<uint32_t>(g_Main.GetPlayerCharactor(side)), values[side]);
        screen = 0;
        EncodeCircuitTexts();
        GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
    }
}

void Script_ClipboardGhost::Leave() {
    switch (exitTo) {
        case EXIT_TITLE:
            Game().SwitchScene(&g_Title);
            break;
        case EXIT_GHOST_BATTLE:
            Game().SwitchScene(&g_Main);
            g_Main.SetMode(SETMODE_GHOST_BATTLE);
            g_Main.players[0].SetCircuitValues(values[0]);
            g_Main.players[1].SetCircuitValues(values[1]);
            break;
        case EXIT_CHARACTOR_SELECT:
            g_CharactorSelect.arcadeFlag = 0;
            g_CharactorSelect.soloFlag = 0;
            g_CharactorSelect.ghostFlag = 1;
            g_CharactorSelect.choosingSide = side;
            g_CharactorSelect.choosingPad = lastPad;
            Game().SwitchScene(&g_CharactorSelect);
            break;
        default: break;
    }
}

bool Script_ClipboardGhost::EntryUnavailable(int32_t entry, int32_t s) const {
    return (entry == 3 && !copyAvailable[s]) || (entry == 5 && !pasteAvailable[s]);
}

void Script_ClipboardGhost::EncodeCircuitTexts() {
    for (int s = 0; s < 2; ++s) EncodeCircuitText(g_Main.players[s].charactor, values[s], texts[s]);
}

void Script_ClipboardGhost::DecodeCircuitText(int32_t s) {
    int32_t character = 0;
    ::DecodeCircuitText(texts[s].text, character, values[s]);
    g_Main.players[s].SetCharactor(character);
}

void Script_ClipboardGhost::CheckClipboard() {
    char buffer[64];
    if (!ClipboardText(buffer)) {
        copyAvailable[0] = copyAvailable[1] = 1;
        pasteAvailable[0] = pasteAvailable[1] = 0;
        return;
    }
    for (int s = 0; s < 2; ++s) {
        uint8_t differs = std::strcmp(texts[s].text, buffer) != 0 ? 1 : 0;
        copyAvailable[s] = differs;
        pasteAvailable[s] = differs;
    }
    if (!CircuitTextStartsValid(buffer)) pasteAvailable[0] = pasteAvailable[1] = 0;
}

void Script_ClipboardGhost::CopyToClipboard() {
    std::string text = texts[side].text;
    text += kCircuitTextTag;
    LunaClipboard::SetText(text);
}

void Script_ClipboardGhost::PasteFromClipboard() {
    CheckClipboard();
    if (!pasteAvailable[side]) return;
    char buffer[64];
    // Only the text actually taken is decoded, and only when it passes the
    // same check.
    if (!ClipboardText(buffer) || !CircuitTextStartsValid(buffer)) {
        Luna::MessageBox(0, "test", "ペーストに失敗しました");
        DecodeCircuitText(side);
        return;
    }
    std::memcpy(texts[side].text, buffer, sizeof buffer);
    DecodeCircuitText(side);
}
