// Placeholder bodies until the menu scenes are built.
#include "menus/Script_ArcadeMode.h"
#include "menus/Script_CharactorSelect.h"
#include "menus/Script_Solely.h"
#include "menus/Script_Title.h"

// menus/CharactorNameTable.cpp defines this member too, so a program can link only one of the two.
void CharactorNameTable::Fill() {}

// Script leaves Init, Update and Draw pure virtual, so a scene object needs bodies for them even
// while they do nothing.
Script_Title g_Title;
void Script_Title::Init() {}
void Script_Title::Update() {}
void Script_Title::Draw() {}
void Script_Title::HandleInput() {}
void Script_Title::Leave() {}
void Script_Title::DrawOption() {}
void Script_Title::HandleOptionInput(bool, bool, bool, bool, bool, bool) {}

Script_CharactorSelect g_CharactorSelect;
// Unlike the other bodies here, this one sets real starting values.
void Script_CharactorSelect::Init() {
    for (int i = 0; i < 8; ++i) {
        // The eight cursors start on different cells, 0 to 7.
        cursor[i] = i;
        decided[i] = 0;
        roulette[i] = 0;
        previousCharactor[i] = 0;
    }
    // Has to come after the loop, which sets the whole array to 0.
    previousCharactor[1] = 3;
    choosers = 2;
    decidedCount = 0;
    // White cells; a drawing that inverts the colour for the portraits would show them black.
    for (int i = 0; i < 16; ++i) cellRed[i] = cellGreen[i] = cellBlue[i] = 255;
    leaveCounter = 0;
    direction = 0;
    frame = 0;
    names.Fill();
    // Cleared before PickColourScheme, because clearing afterwards would wipe any colours it sets.
    for (int i = 0; i < 20; ++i) palette.red[i] = palette.green[i] = palette.blue[i] = 0;
    PickColourScheme();
    choosingPad = 0;
    choosingSide = 0;
}
void Script_CharactorSelect::Update() {}
void Script_CharactorSelect::Draw() {}
// With this empty, SwitchScene just makes the scene current and starts the fade-in; cursors and
// decisions stay as they were.
void Script_CharactorSelect::Enter() {}
void Script_CharactorSelect::HandleSideInput(int32_t, int32_t) {}
void Script_CharactorSelect::Leave() {}
void Script_CharactorSelect::BackExit() {}

Script_ArcadeMode g_ArcadeMode;
void Script_ArcadeMode::Init() {}
void Script_ArcadeMode::Update() {}
void Script_ArcadeMode::Draw() {}
void Script_ArcadeMode::StartSequence() {}
void Script_ArcadeMode::NextRound() {}
void Script_ArcadeMode::UpdateNextPlay() {}
void Script_ArcadeMode::DrawNextPlay() {}
void Script_ArcadeMode::UpdateEnding() {}
void Script_ArcadeMode::DrawEnding() {}
void Script_ArcadeMode::Leave() {}

Script_Solely g_Solely;
void Script_Solely::Init() {}
void Script_Solely::Update() {}
void Script_Solely::Draw() {}
void Script_Solely::HandleInput() {}
void Script_Solely::Leave() {}
void Script_Solely::Enter() {}
