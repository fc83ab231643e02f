// Circuit files: a slot's file read, written whole and named.
#include "automaton/CircuitSlot.h"

#include <cstdio>
#include <vector>

#include "Luna.h"
#include "LunaSaveFile.h"
#include "frame/GameText.h"

namespace {

// Moves one circuit set between memory and its slot file, and draws its values. The file is 212
// bytes: the character, then the 52 values, each as four bytes with the lowest first, whatever the
// machine's own byte order. Load passes the bytes through ReadBytes, which checks them before the
// slot changes, and valid tells whether the last load found a usable file.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void WriteU32(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace

// The number is padded to two digits, so slot 3 becomes circuitdata/circuit03.dat.
std::string CircuitSlot::FileName() const {
    char name[64];
    std::snprintf(name, sizeof name, "circuitdata/circuit%02d.dat", slotNumber);
    return name;
}

// The slot takes the new set before the write, so after a failure it holds the new values while
// valid keeps its former state. Ranges are not checked here; a value outside 0..9 would be refused
// by ReadBytes later.
void CircuitSlot::Save(uint32_t newCharacter, const CircuitValues& newValues) {
    character = newCharacter;
    values = newValues;
    uint8_t bytes[kFileSize];
    WriteU32(bytes, character);
    for (int i = 0; i < kCircuitCount; ++i) WriteU32(bytes + 4 + 4 * i, static_cast<uint32_t>(values.v[i]));

    // A slot file made read-only is left alone.
    const bool ok = LunaSaveFile::Replace(FileName().c_str(), bytes, kFileSize);
    if (!ok) {
        Luna::MessageBox(0, "test", "回路の評価値をファイルに書き込めませんでした");
        return;
    }
    valid = 1;
}

bool CircuitSlot::ReadBytes(const uint8_t* data, size_t size) {
    if (size < kFileSize) return false;
    uint32_t newCharacter = ReadU32(data);
    if (newCharacter > 15) return false;
    CircuitValues newValues;
    for (int i = 0; i < kCircuitCount; ++i) {
        // The cast turns large stored numbers negative, so the test below has to check both ends.
        int32_t v = static_cast<int32_t>(ReadU32(data + 4 + 4 * i));
        if (v < 0 || v > 9) return false;
        newValues.v[i] = v;
    }
    character = newCharacter;
    values = newValues;
    return true;
}

void CircuitSlot::Load() {
    std::vector<uint8_t> bytes;
    if (!LunaSaveFile::ReadRegular(FileName().c_str(), kFileSize, bytes)) {
        valid = 0;
        return;
    }
    // A file that is short or out of range is shown as empty; the slot keeps
    // what it held.
    valid = ReadBytes(bytes.data(), bytes.size()) ? 1 : 0;
}

void CircuitSlot::DrawValues(float x, float y, uint32_t colour) const {
    for (int i = 0; i < kCircuitCount; ++i) {
        // Rows hold 26 values, 8 units apart: value 27 lands at x + 72, y + 8.
        DrawNumber(x + 64 + 8 * (i % 26), y + 8 * (i / 26), values.v[i], 8, 8, colour, 0);
    }
}
