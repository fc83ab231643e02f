// The circuit editor scene: its entry, its input per screen, its leave and
// the circuit texts it shares through the clipboard.
#include "automaton/Script_ClipboardGhost.h"
#include <cstring>
#include <iterator>
#include <type_traits>
#include <string>
#include "LunaClipboard.h"
#include "Luna.h"
#include "automaton/CircuitIndex.h"
#include "automaton/CircuitTable.h"
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "frame/GameSound.h"
#include "frame/GameSystem.h"
#include "frame/SceneTable.h"

// Runs the circuit editor, where two sides get a character and a set of circuit digits that can be
// edited, kept in slots or exchanged as text. While leaveCounter is 0, Update lets HandleInput
// pass the merged keys of both pads to the handler of the current screen; once a leave has
// started, keys are ignored until Leave switches the scene. The characters in g_Main.players and
// the digits in values are what is edited, and texts holds their encoded form, so a change has to
// be followed by EncodeCircuitTexts. The menu compares texts with the clipboard to decide what
// COPY and PASTE offer.
Script_ClipboardGhost g_ClipboardGhost;

namespace {

constexpr int32_t EXIT_TITLE = 0;
constexpr int32_t EXIT_GHOST_BATTLE = 2;
constexpr int32_t EXIT_CHARACTOR_SELECT = 3;

// The circuit setting: row 0 of every page turns the pages; pages 0..5 hold
// the values, the last page the reset row and the templates.
constexpr int32_t kPageRow = 0;
constexpr int32_t kSettingPages = kCircuitPages;
constexpr int32_t kValuePages = kSettingPages - 1;
constexpr int32_t kResetRow = 1;
constexpr int32_t kDisconnectRow = 2, kNarrowRow = 3, kBroadRow = 4, kFrawlessRow = 5;
// The + 7 that moves the menu cursor up and the & 7 in Update also count on eight entries, so a
// change to the table's length must reach them too.
constexpr int32_t kGhostMenuEntryCount = static_cast<int32_t>(std::size(kGhostMenuEntries));
// Taken from the member array, so the cursor wrap and the loop in Init follow when slots is
// resized.
constexpr int32_t kCircuitSlots = static_cast<int32_t>(std::extent_v<decltype(Script_ClipboardGhost::slots)>);

struct TemplateValue {
    CircuitIndex index;
    int32_t value;
};

// The reset row's page: its rows after the reset row are the templates.
void ApplyTemplate(CircuitValues& set, int32_t row) {
    // A template names the circuits it sets and the clearing loop below leaves the rest at 0.
    // CI_RANDOMISER and CI_FOOL are 4 and 9 here, 3 and 3 in kNarrow, and stay 0 in the other two
    // tables.
    static const TemplateValue kDisconnect[] = {{CI_RANDOMISER, 4},
                                                {CI_SKELETON_MIMICRIST, 9},
                                                {CI_FOOL, 9},
                                                {CI_UNDER_30N_CRYSTALS_UPKEEPER_PARAM, 2},
                                                {CI_UNDER_30N_CRYSTALS_UPKEEPER_WEIGHT, 9}};
    static const TemplateValue kNarrow[] = {{CI_RANDOMISER, 3},
                                            {CI_FOOL, 3},
                                            {CI_OVER_N3_CHAIN_TEARER_PARAM, 0},
                                            {CI_OVER_N3_CHAIN_TEARER_WEIGHT, 9},
                                            {CI_GLS_MOST_UP_SAME_COLOR, 4},
                                            {CI_GLS_MANY_SAME_COLOR_THIS_LINE, 4},
                                            {CI_GLS_MANY_SAME_COLOR_NEIGHBOR_LINE, 4},
                                            {CI_GLS_NOT_SHOT_TALL_LINE, 4},
                                            {CI_GLS_SHOT_LOW_LINE, 4},
                                            {CI_ELS_TORE_MAX_GAIN, 3},
                                            {CI_ELS_TORE_LARGER_GAIN, 3}};
    static const TemplateValue kBroad[] = {{CI_DEATH_DODGER, 1},
                                           {CI_OVER_2N_LINES_BULLET_TEARER_PARAM, 4},
                                           {CI_OVER_2N_LINES_BULLET_TEARER_WEIGHT, 5},
                                           {CI_TO_REDUCE_NEUTRALIZE_BULLET_DROPPER, 9},
                                           {CI_GLS_MOST_UP_SAME_COLOR, 4},
                                           {CI_GLS_MANY_SAME_COLOR_THIS_LINE, 4},
                                           {CI_GLS_MANY_SAME_COLOR_NEIGHBOR_LINE, 4},
                                           {CI_GLS_NOT_SHOT_TALL_LINE, 4},
                                           {CI_GLS_SHOT_LOW_LINE, 4},
                                           {CI_GLS_SHOT_SIDE_SAME_COLOR, 4},
                                           {CI_GLS_NO_SPIRIT_CRYSTAL_LINE, 4},
                                           {CI_EXCITED_OVER_NEUTRALIZE5, 9},
                                           {CI_GROUND_UNDER_NEUTRALIZE4, 9},
                                           {CI_EXCITED_ASPIRE_SPBT, 9}};
    static const TemplateValue kFrawless[] = {{CI_DEATH_DODGER, 1},
                                              {CI_OVER_N3_CHAIN_TEARER_PARAM, 5},
                                              {CI_OVER_N3_CHAIN_TEARER_WEIGHT, 9},
                                              {CI_UNDER_N3_CHAIN_UPKEEPER_PARAM, 5},
                                              {CI_UNDER_N3_CHAIN_UPKEEPER_WEIGHT, 9},
                                              {CI_TO_REDUCE_NEUTRALIZE_BULLET_DROPPER, 9},
                                              {CI_GLS_NOT_SHOT_TALL_LINE, 2},
                                              {CI_GLS_SHOT_LOW_LINE, 2},
                                              {CI_GLS_GROWTH_CHAIN, 6},
                                              {CI_GLS_NO_SPIRIT_CRYSTAL_LINE, 2},
                                              {CI_ELS_TORE_MAX_CHAIN, 8},
                                              {CI_EXCITED_OVER_NEUTRALIZE5, 9},
                                              {CI_GROUND_UNDER_NEUTRALIZE4, 9},
                                              {CI_EXCITED_CAUSE_FATAL_ATTACK, 6},
                                              {CI_EXCITED_ASPIRE_SPBT, 9},
                                              {CI_EXCITED_KEEP_FATAL_BULLETS, 9}};
    // Clearing first keeps digits of the earlier set from showing through the template. A row
    // outside 2..5 would leave the whole set at 0.
    for (int32_t& v : set.v) v = 0;
    auto apply = [&set](const TemplateValue* begin, const TemplateValue* end) {
        for (const TemplateValue* t = begin; t != end; ++t) set.v[t->index] = t->value;
    };
    switch (row) {
        case kDisconnectRow: apply(std::begin(kDisconnect), std::end(kDisconnect)); break;
        case kNarrowRow: apply(std::begin(kNarrow), std::end(kNarrow)); break;
        case kBroadRow: apply(std::begin(kBroad), std::end(kBroad)); break;
        case kFrawlessRow: apply(std::begin(kFrawless), std::end(kFrawless)); break;
        default: break;
    }
}

// The first 63 characters of the clipboard's text; false when it holds none.
bool ClipboardText(char (&buffer)[64]) {
    std::string text;
    // Cleared up front, so after a false result the buffer is an empty string.
    std::memset(buffer, 0, sizeof buffer);
    if (!LunaClipboard::GetText(text)) return false;
    std::strncpy(buffer, text.c_str(), 63);
    // strncpy writes no terminator when the text has 63 or more bytes. Longer text is cut and the
    // caller is not told.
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
    // First circuit and number of rows per page, the page row not counted. Page 0 has 7 rows, so
    // row 1 edits CI_RANDOMISER and row 7 the circuit 6 places after it. On the last page the 5
    // rows are the reset row and four templates, and the first index plays no part in the input.
    const int32_t first[8] = {CI_RANDOMISER,
                              CI_GROUND_SPIRIT_SHOOTER,
                              CI_UNDER_30N_CRYSTALS_UPKEEPER_PARAM,
                              CI_GLS_MOST_UP_SAME_COLOR,
                              CI_ELS_TORE_SIDE_SAME_COLOR,
                              CI_EXCITED_OVER_NEUTRALIZE5,
                              0,
                              0};
    const int32_t count[8] = {7, 9, 7, 9, 5, 7, 5, 0};
    for (int i = 0; i < 8; ++i) {
        pageFirstIndex[i] = first[i];
        pageRowCount[i] = count[i];
    }
    for (int i = 0; i < kCircuitSlots; ++i) {
        slots[i].character = 0;
        for (int32_t& v : slots[i].values.v) v = 0;
        slots[i].valid = 0;
        // The slot has its number and cleared contents before Load runs. OpenSlotList loads the
        // slots again, so a list does not rely on what was read here.
        slots[i].slotNumber = i;
        slots[i].Load();
    }
    copyAvailable[0] = copyAvailable[1] = 0;
    pasteAvailable[0] = pasteAvailable[1] = 0;
}

// Goes back to the menu but leaves side, menuCursor and values as they are. The texts are encoded
// anew because the characters in g_Main can have changed while another scene ran.
void Script_ClipboardGhost::Enter() {
    boxSize = 32;
    screen = GHOST_MENU;
    leaveCounter = frame = page = row = resetValue = 0;
    Player* fields = g_Main.players;
    // At least one side has to be a computer; if neither is, both become one. ToggleGhost keeps to
    // the same rule.
    if (!fields[0].automaton && !fields[1].automaton) {
        fields[0].automaton = 1;
        fields[1].automaton = 1;
    }
    EncodeCircuitTexts();
}

void Script_ClipboardGhost::Update() {
    // StartLeave sets the counter to 1 and the end of that update makes it 2, so Leave runs 28
    // updates later. The counter then moves past 30, which keeps Leave from running again.
    if (leaveCounter == 0) {
        HandleInput();
    } else if (leaveCounter == 30) {
        Leave();
    }

    float targetX = 0, targetY = 0;
    switch (screen) {
        case GHOST_MENU:
            targetX = 128.0f + 368.0f * side;
            targetY = kGhostMenuEntries[menuCursor & 7].y;
            break;
        case GHOST_CIRCUIT_SETTING:
            targetX = 64;
            // The page row stands apart from the others: row 0 gives 64, row 1 gives 112 and row 2
            // gives 144.
            targetY = row == 0 ? 64.0f : 80.0f + 32.0f * row;
            break;
        default:
            targetX = (slotCursor % 2 == 0) ? 216.0f : 184.0f;
            targetY = 96.0f + 32.0f * slotCursor;
            break;
    }
    // Half of the remaining way is covered per update. Going from side 0 to side 1, the box passes
    // x 128, 312, 404 and 450 on its way to 496.
    boxX = (boxX + targetX) / 2;
    boxY = (boxY + targetY) / 2;
    // This follows the input, so keys are judged by the flags of an earlier update, while a return
    // to the menu in this one has already encoded the texts compared here.
    if (screen == GHOST_MENU) CheckClipboard();

    float targetSize = 16;
    if (screen == GHOST_LOAD_LIST || screen == GHOST_SAVE_LIST) {
        targetSize = 48;
    } else if (EntryUnavailable(menuCursor, side)) {
        // The cursor skips such entries when it moves, but the clipboard can change while it rests
        // on one.
        targetSize = 4;
    }
    boxSize = (boxSize + targetSize) / 2;

    // Starts the music once after Enter, and not at all if a leave has begun by then.
    if (frame == 30 && leaveCounter == 0) GameSound::PlayMusic(MUSIC_MENU);
    ++frame;
    if (leaveCounter > 0) ++leaveCounter;
}

Script_ClipboardGhost::Keys Script_ClipboardGhost::ReadKeys() {
    // A button counts on its first frame and again every 10 frames from 40.
    Keys keys;
    for (int p = 0; p < 2; ++p) {
        const int32_t* hold = Game().input.pad[p].hold;
        auto fires = [hold](int button) {
            int32_t h = hold[button];
            return h == 1 || (h > 30 && h % 10 == 0);
        };
        keys.up |= fires(BTN_UP);
        keys.down |= fires(BTN_DOWN);
        keys.left |= fires(BTN_LEFT);
        keys.right |= fires(BTN_RIGHT);
        keys.b |= fires(BTN_B);
        if (fires(BTN_A)) {
            // If both pads fire A in one update, pad 1 is kept because it is read last.
            keys.a = true;
            lastPad = p;
        }
    }
    return keys;
}

void Script_ClipboardGhost::HandleInput() {
    const Keys keys = ReadKeys();
    switch (screen) {
        case GHOST_MENU: HandleMenuInput(keys); break;
        case GHOST_CIRCUIT_SETTING: HandleSettingInput(keys); break;
        default: HandleSlotListInput(keys); break;
    }
}

void Script_ClipboardGhost::HandleMenuInput(const Keys& keys) {
    if (keys.up) {
        // Adding 7 modulo 8 steps back by one. One extra step is enough below, since COPY (3)
        // leads to 2 and PASTE (5) to 4, which can both be chosen; going down they lead to 4 and
        // 6.
        menuCursor = (menuCursor + 7) % kGhostMenuEntryCount;
        if (EntryUnavailable(menuCursor, side)) menuCursor -= 1;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    } else if (keys.down) {
        menuCursor = (menuCursor + 1) % kGhostMenuEntryCount;
        if (EntryUnavailable(menuCursor, side)) menuCursor += 1;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    } else if (keys.left || keys.right) {
        // With two sides, left and right do the same. The move is taken back without a sound when
        // the entry is unavailable on the other side.
        side = 1 - side;
        if (EntryUnavailable(menuCursor, side)) {
            side = 1 - side;
        } else {
            GameSound::PlayEffect(0, SE_CURSOR_SELECT);
        }
    } else if (keys.b) {
        StartLeave(EXIT_TITLE);
        GameSound::FadeOutMusic();
        GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
    } else if (keys.a) {
        DecideMenuEntry();
    }
}

void Script_ClipboardGhost::DecideMenuEntry() {
    if (EntryUnavailable(menuCursor, side)) {  // COPY or PASTE with nothing to take: the box only shrinks
        boxSize = 4;
        return;
    }
    GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
    // A short pulse: Update eases the size back, so towards a target of 16 it goes 40, 28, 22.
    boxSize = 64;
    switch (menuCursor) {
        case GHOST_ENTRY_CIRCUIT_SETTING: screen = GHOST_CIRCUIT_SETTING; break;
        case GHOST_ENTRY_HEROIC_DEAD_SELECT:
            // The character select for this side; the menu music goes on.
            StartLeave(EXIT_CHARACTOR_SELECT);
            break;
        case GHOST_ENTRY_GHOST_SELECT: ToggleGhost(); break;
        case GHOST_ENTRY_COPY: CopyToClipboard(); break;
        case GHOST_ENTRY_SAVE: OpenSlotList(GHOST_SAVE_LIST); break;
        case GHOST_ENTRY_PASTE: PasteFromClipboard(); break;
        case GHOST_ENTRY_LOAD: OpenSlotList(GHOST_LOAD_LIST); break;
        case GHOST_ENTRY_PLAY:
            StartLeave(EXIT_GHOST_BATTLE);
            GameSound::FadeOutMusic();
            break;
        default: break;
    }
}

void Script_ClipboardGhost::StartLeave(int32_t exit) {
    // Any value above 0 stops the input. The exit is stored and acted on later, which leaves time
    // for the fade.
    leaveCounter = 1;
    exitTo = exit;
    Game().StartFadeOut();
}

// This side's AUTOMATON on or off; one side always stays a computer.
void Script_ClipboardGhost::ToggleGhost() {
    Player& mine = g_Main.players[side];
    Player& other = g_Main.players[1 - side];
    if (mine.automaton) {
        mine.automaton = 0;
        // Turning off the last computer hands the role to the other side, so 1 and 0 become 0 and
        // 1. Both sides may be computers at once.
        if (!other.automaton) other.automaton = 1;
    } else {
        mine.automaton = 1;
    }
}

void Script_ClipboardGhost::OpenSlotList(int32_t list) {
    screen = list;
    for (CircuitSlot& slot : slots) slot.Load();
}

void Script_ClipboardGhost::BackToMenu(SoundEffect effect) {
    screen = GHOST_MENU;
    // Editing and loading change the digits or the character but not the texts, which must match
    // again before CheckClipboard compares them.
    EncodeCircuitTexts();
    GameSound::PlayEffect(0, effect);
}

void Script_ClipboardGhost::HandleSettingInput(const Keys& keys) {
    // One more than the count, for the page row: page 0 runs through rows 0..7.
    const int32_t rows = pageRowCount[page] + 1;
    if (keys.down) {
        row = (row + 1) % rows;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    } else if (keys.up) {
        row = (row + rows - 1) % rows;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    }
    // The same keys go on to the row just reached, so down and right together step the digit of
    // the new row.
    if (row == kPageRow) {
        HandlePageRow(keys);
    } else if (page < kValuePages) {
        HandleValueRow(keys);
    } else if (row == kResetRow) {
        HandleResetRow(keys);
    } else {
        HandleTemplateRow(keys);
    }
}

void Script_ClipboardGhost::HandlePageRow(const Keys& keys) {
    // Pages turn from row 0 alone, which keeps row in range although the pages differ in length.
    if (keys.left) {
        page = (page + kSettingPages - 1) % kSettingPages;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    } else if (keys.right) {
        page = (page + 1) % kSettingPages;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    } else if (keys.a || keys.b) {
        // A and B differ in their sound only. The digits are changed in place, so there is nothing
        // left to confirm or take back.
        BackToMenu(keys.a ? SE_CURSOR_DECIDE : SE_CURSOR_CANCEL);
    }
}

namespace {

// Right and left step a digit through 0..9; false when neither is pressed.
bool StepDigit(int32_t& digit, const Script_ClipboardGhost::Keys& keys) {
    if (!keys.right && !keys.left) return false;
    // Adding 9 steps down without going below zero: 3 gives 12 % 10 = 2, and 0 gives 9. Right wins
    // when both are pressed.
    digit = (digit + (keys.right ? 1 : 9)) % 10;
    GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    return true;
}

}  // namespace

void Script_ClipboardGhost::BackToPageRow() {
    row = kPageRow;
    GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
}

void Script_ClipboardGhost::HandleValueRow(const Keys& keys) {
    // Row 1 is the page's first circuit, hence the - 1: on page 1, row 3 edits
    // CI_GROUND_SPIRIT_SHOOTER + 2. A step ends the handling, so A or B fired along with it has no
    // effect.
    if (StepDigit(values[side].v[pageFirstIndex[page] + row - 1], keys)) return;
    if (keys.a) {
        BackToMenu(SE_CURSOR_DECIDE);
    } else if (keys.b) {
        BackToPageRow();
    }
}

void Script_ClipboardGhost::HandleResetRow(const Keys& keys) {
    if (StepDigit(resetValue, keys)) return;
    if (keys.a) {
        // resetValue is a digit of its own and touches the set only here, where it overwrites all
        // 52 values of the side.
        for (int32_t& v : values[side].v) v = resetValue;
        GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
    } else if (keys.b) {
        BackToPageRow();
    }
}

void Script_ClipboardGhost::HandleTemplateRow(const Keys& keys) {
    if (keys.a) {
        ApplyTemplate(values[side], row);
        GameSound::PlayEffect(0, SE_CURSOR_DECIDE);
    } else if (keys.b) {
        BackToPageRow();
    }
}

// The load and save lists.
void Script_ClipboardGhost::HandleSlotListInput(const Keys& keys) {
    if (keys.down) {
        slotCursor = (slotCursor + 1) % kCircuitSlots;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    } else if (keys.up) {
        slotCursor = (slotCursor + kCircuitSlots - 1) % kCircuitSlots;
        GameSound::PlayEffect(0, SE_CURSOR_SELECT);
    } else if (keys.b) {
        BackToMenu(SE_CURSOR_CANCEL);
    } else if (keys.a && screen == GHOST_LOAD_LIST) {
        CircuitSlot& slot = slots[slotCursor];
        if (slot.valid) {
            // Character and digits must both be in place before BackToMenu, which encodes them
            // into the side's text. A slot that is not valid changes nothing and keeps the list
            // open.
            g_Main.SetPlayerCharactor(side, static_cast<int32_t>(slot.character));
            values[side] = slot.values;
            BackToMenu(SE_CURSOR_DECIDE);
        } else {
            GameSound::PlayEffect(0, SE_CURSOR_CANCEL);
        }
    } else if (keys.a && screen == GHOST_SAVE_LIST) {
        // Replaces the slot's contents without asking, whether or not it was valid.
        slots[slotCursor].Save(static_cast<uint32_t>(g_Main.GetPlayerCharactor(side)), values[side]);
        BackToMenu(SE_CURSOR_DECIDE);
    }
}

void Script_ClipboardGhost::Leave() {
    switch (exitTo) {
        case EXIT_TITLE: Game().SwitchScene(NEXT_TITLE); break;
        case EXIT_GHOST_BATTLE:
            Game().SwitchScene(g_Main);
            g_Main.SetMode(SETMODE_GHOST_BATTLE);
            // The edited sets stay in the editor until this point. Characters and the automaton
            // flags are different: they are changed in g_Main at once.
            g_Main.players[0].SetCircuitValues(values[0]);
            g_Main.players[1].SetCircuitValues(values[1]);
            break;
        case EXIT_CHARACTOR_SELECT:
            // Passes on the side being edited and the pad that last fired A.
            GameScenes().selectForCircuitEditor(side, lastPad);
            Game().SwitchScene(NEXT_CHARACTOR_SELECT);
            break;
        default: break;
    }
}

bool Script_ClipboardGhost::EntryUnavailable(int32_t entry, int32_t s) const {
    return (entry == GHOST_ENTRY_COPY && !copyAvailable[s]) || (entry == GHOST_ENTRY_PASTE && !pasteAvailable[s]);
}

void Script_ClipboardGhost::EncodeCircuitTexts() {
    for (int s = 0; s < 2; ++s) EncodeCircuitText(g_Main.players[s].charactor, values[s], texts[s]);
}

// The reverse of encoding: the side's text overwrites its digits and its character in g_Main. The
// :: picks the free function of the same name instead of this member.
void Script_ClipboardGhost::DecodeCircuitText(int32_t s) {
    int32_t character = 0;
    ::DecodeCircuitText(texts[s].text, character, values[s]);
    g_Main.players[s].SetCharactor(character);
}

void Script_ClipboardGhost::CheckClipboard() {
    char buffer[64];
    if (!ClipboardText(buffer)) {
        // With no text on the clipboard both sides can copy and neither can paste.
        copyAvailable[0] = copyAvailable[1] = 1;
        pasteAvailable[0] = pasteAvailable[1] = 0;
        return;
    }
    for (int s = 0; s < 2; ++s) {
        // A side offers COPY and PASTE when the clipboard differs from its own text, and PASTE
        // also needs a valid start. If the clipboard equals side 0's text and side 1's is
        // different, side 0 offers neither and side 1 can take it.
        uint8_t differs = std::strcmp(texts[s].text, buffer) != 0 ? 1 : 0;
        copyAvailable[s] = differs;
        pasteAvailable[s] = differs;
    }
    if (!CircuitTextStartsValid(buffer)) pasteAvailable[0] = pasteAvailable[1] = 0;
}

void Script_ClipboardGhost::CopyToClipboard() {
    std::string text = texts[side].text;
    // The tag is added to the outgoing string alone; texts[side] stays without it.
    text += kCircuitTextTag;
    LunaClipboard::SetText(text);
}

void Script_ClipboardGhost::PasteFromClipboard() {
    // Another program may have changed the clipboard since the flags were set, so they are renewed
    // here. The text is then read once more, and that second reading is checked again before use.
    CheckClipboard();
    if (!pasteAvailable[side]) return;
    char buffer[64];
    // Only the text actually taken is decoded, and only when it passes the
    // same check.
    if (!ClipboardText(buffer) || !CircuitTextStartsValid(buffer)) {
        Luna::MessageBox(0, "test", "ペーストに失敗しました");
        // The side's text has not been replaced yet, so decoding it gives the digits and character
        // that belong to it.
        DecodeCircuitText(side);
        return;
    }
    // The buffer is terminated and zero-filled to its end, so all 64 bytes can be copied.
    std::memcpy(texts[side].text, buffer, sizeof buffer);
    DecodeCircuitText(side);
}
