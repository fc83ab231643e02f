// Placeholder bodies until the circuit editor is built.
#include "automaton/Script_ClipboardGhost.h"

// Empty definitions that let a program link without the circuit editor. They define the same scene
// object and methods as the editor's own sources, so a build may link one set or the other; with
// both, the linker would meet duplicate symbols.
std::string CircuitSlot::FileName() const { return {}; }
void CircuitSlot::Save(uint32_t, const CircuitValues&) {}
void CircuitSlot::Load() {}
void CircuitSlot::DrawValues(float, float, uint32_t) const {}
bool CircuitSlot::ReadBytes(const uint8_t*, size_t) { return false; }
// The terminator leaves a valid empty string, so a caller can still read or compare the text.
void EncodeCircuitText(int32_t, const CircuitValues&, CircuitText& out) { out.text[0] = 0; }
void DecodeCircuitText(const char*, int32_t& character, CircuitValues&) { character = 0; }
bool CircuitTextStartsValid(const char*) { return false; }

Script_ClipboardGhost g_ClipboardGhost;
void Script_ClipboardGhost::Init() {}
void Script_ClipboardGhost::Update() {}
void Script_ClipboardGhost::Draw() {}
void Script_ClipboardGhost::Enter() {}
void Script_ClipboardGhost::HandleInput() {}
void Script_ClipboardGhost::Leave() {}
void Script_ClipboardGhost::EncodeCircuitTexts() {}
void Script_ClipboardGhost::DecodeCircuitText(int32_t) {}
void Script_ClipboardGhost::CheckClipboard() {}
void Script_ClipboardGhost::CopyToClipboard() {}
void Script_ClipboardGhost::PasteFromClipboard() {}
void Script_ClipboardGhost::DrawMenu() {}
void Script_ClipboardGhost::DrawCircuitSetting() {}
void Script_ClipboardGhost::DrawSlotList() {}
