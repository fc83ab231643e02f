// Save stress: writes gwcfg.dat and circuitdata/circuit00.dat over and over
// with changing contents, to be killed at random moments; or checks that
// both files are whole, consistent records.
//
//   gravewhirl-savestress save DIR [COUNT]   (COUNT 0 or absent: without end)
//   gravewhirl-savestress check DIR          (exit 0 when both files are sound)
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "automaton/CircuitSlot.h"
#include "frame/GameSettings.h"

namespace {

// Round i of the loop: every field follows from i, so a record mixed from
// two rounds shows.
void FillSettings(GameSettings& settings, uint64_t i) {
    settings.fullScreen = static_cast<int32_t>(i & 1);
    for (int p = 0; p < 2; ++p) {
        // The eight buttons, counted as 4 * p + k, run on from i and wrap at 9: round 7 gives 7,
        // 8, 0, 1 and 2, 3, 4, 5. CheckSettings rebuilds the run from the first button, so the two
        // formulas must change together.
        for (int k = 0; k < 4; ++k) settings.padButton[p][k] = static_cast<int32_t>((i + 4 * p + k) % 9);
    }
    // The two volumes add up to 100, which lets CheckSettings test the pair without knowing i:
    // round 205 gives 205 % 101 = 3, then 97.
    settings.volume[0] = static_cast<int32_t>(i % 101);
    settings.volume[1] = 100 - settings.volume[0];
}

void FillCircuit(uint32_t& character, CircuitValues& values, uint64_t i) {
    // The character wraps at 16 and the circuit values at 10, so round 27 stores character 11 and
    // values 7, 8, 9, 0 and on.
    character = static_cast<uint32_t>(i % 16);
    for (int j = 0; j < kCircuitCount; ++j) values.v[j] = static_cast<int32_t>((i + j) % 10);
}

int Save(uint64_t count) {
    GameSettings settings{};
    CircuitSlot slot;
    slot.slotNumber = 0;
    for (uint64_t i = 1; count == 0 || i <= count; ++i) {
        FillSettings(settings, i);
        if (!settings.Save()) {
            std::fprintf(stderr, "savestress: gwcfg.dat not written\n");
            return 1;
        }
        uint32_t character = 0;
        CircuitValues values{};
        FillCircuit(character, values, i);
        slot.Save(character, values);
        if (!slot.valid) {
            std::fprintf(stderr, "savestress: %s not written\n", slot.FileName().c_str());
            return 1;
        }
        // Printed once both first writes have succeeded, and flushed because stdout to a pipe is
        // buffered: whoever waits for this line before killing the process knows that both files
        // have been written.
        if (i == 1) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
    return 0;
}

// Appends to bytes and fails just when the file cannot be opened; a read that stops early shows as
// a wrong size in the callers.
bool ReadAll(const char* name, std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(name, "rb");
    if (!file) return false;
    uint8_t buffer[512];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    return true;
}

int32_t Int(const std::vector<uint8_t>& bytes, size_t offset) {
    // Little-endian: 2C 01 00 00 reads as 300. The value is built unsigned because the top byte
    // may reach the sign bit. The offset is not checked here, so callers compare the file size
    // first.
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return static_cast<int32_t>(v);
}

bool Fail(const char* file, const std::string& why) {
    std::fprintf(stderr, "savestress: %s: %s\n", file, why.c_str());
    return false;
}

bool CheckSettings() {
    const char* name = "gwcfg.dat";
    std::vector<uint8_t> bytes;
    if (!ReadAll(name, bytes)) return Fail(name, "cannot be read");
    if (bytes.size() != GameSettings::kFileSize) return Fail(name, std::to_string(bytes.size()) + " bytes");
    const int32_t full = Int(bytes, 0);
    const int32_t first = Int(bytes, 4);
    if (full != 0 && full != 1) return Fail(name, "window mode " + std::to_string(full));
    // The lower bound matters: C++ remainders keep the sign, so a run of -1, 0, 1 and on to 6
    // would pass the loop below.
    if (first < 0 || first > 8) return Fail(name, "pad button " + std::to_string(first));
    for (int k = 0; k < 8; ++k) {
        if (Int(bytes, 4 + 4 * k) != (first + k) % 9) return Fail(name, "pad buttons from two saves");
    }
    const int32_t effects = Int(bytes, 36);
    const int32_t music = Int(bytes, 40);
    if (effects < 0 || effects > 100 || effects + music != 100) return Fail(name, "volumes from two saves");
    return true;
}

bool CheckCircuit() {
    const char* name = "circuitdata/circuit00.dat";
    std::vector<uint8_t> bytes;
    if (!ReadAll(name, bytes)) return Fail(name, "cannot be read");
    if (bytes.size() != CircuitSlot::kFileSize) return Fail(name, std::to_string(bytes.size()) + " bytes");
    const int32_t character = Int(bytes, 0);
    if (character < 0 || character > 15) return Fail(name, "character " + std::to_string(character));
    const int32_t first = Int(bytes, 4);
    if (first < 0 || first > 9) return Fail(name, "value " + std::to_string(first));
    for (int j = 0; j < kCircuitCount; ++j) {
        if (Int(bytes, 4 + 4 * static_cast<size_t>(j)) != (first + j) % 10) return Fail(name, "values from two saves");
    }
    // The game's own reader takes it too.
    CircuitSlot slot;
    if (!slot.ReadBytes(bytes.data(), bytes.size())) return Fail(name, "rejected by the slot reader");
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: gravewhirl-savestress save DIR [COUNT] | check DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    // Both modes use relative file names, so the directory change comes first.
    if (chdir(argv[2]) != 0) {
        std::perror(argv[2]);
        return 2;
    }
    if (std::strcmp(argv[1], "save") == 0) {
        return Save(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 0);
    }
    if (std::strcmp(argv[1], "check") == 0) {
        // Both checks run before their results are joined; calling them inside the && would skip
        // the circuit report after a bad settings file.
        const bool settings = CheckSettings();
        const bool circuit = CheckCircuit();
        return settings && circuit ? 0 : 1;
    }
    return Usage();
}
