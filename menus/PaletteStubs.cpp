// Placeholder bodies until the UI palette is built.
#include "menus/Script_CharactorSelect.h"

const ColourScheme kColourSchemes[32] = {};
void Script_CharactorSelect::PickColourScheme() {}
int32_t Script_CharactorSelect::GetUiColourChannel(int32_t, int32_t) const { return 0; }
uint32_t Script_CharactorSelect::UiColour(int32_t) const { return 0xFF000000; }
