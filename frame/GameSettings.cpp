// Settings defaults and the configuration file gwcfg.dat.
#include "frame/GameSettings.h"
#include <cstring>
#include <string>
#include <vector>
#include "Luna.h"
#include "LunaSaveFile.h"
#include "frame/GameSound.h"

namespace {

// Holds the game's default settings and moves full screen, pad buttons and volumes between the
// fields and a 44-byte little-endian record. SetDefaults fills every field and then calls Load,
// which reads the file through ReadBytes and hands the volumes to GameSound; Save writes the
// record PutRecord builds. PutRecord and ReadBytes must keep the same offsets: 0 full screen, 4 to
// 35 buttons, 36 and 40 volumes. Rankings, blocks and solo records stay out of the file.
constexpr const char* kSaveError =
    "コンフィグのセーブに失敗しました\n"
    "gwcfg.datが読み取り専用になってたらはずしてください";

void PutInt(uint8_t* out, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The file's record: full screen, the pad buttons of both players, the volumes.
void PutRecord(const GameSettings& settings, uint8_t* out) {
    PutInt(out, settings.fullScreen);
    for (int p = 0; p < 2; ++p) {
        // Sixteen bytes per player after the first four: button 2 of player 1 lands at 4 + 16 + 8
        // = 28.
        for (int i = 0; i < 4; ++i) PutInt(out + 4 + 16 * p + 4 * i, settings.padButton[p][i]);
    }
    PutInt(out + 36, settings.volume[0]);
    PutInt(out + 40, settings.volume[1]);
}

int32_t GetInt(const uint8_t* in) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

}  // namespace

bool GameSettings::SetDefaults() {
    for (int i = 0; i < 11; ++i) ranking[i] = RankingRow{10000 - 500 * i, i, 1};
    std::memset(block, 0, sizeof block);
    for (auto& record : soloRecords) {
        record[0] = 0;
        record[1] = 0;
        record[2] = record[3] = record[4] = 216000;
    }
    fullScreen = 0;
    for (auto& row : padButton) {
        for (int i = 0; i < 4; ++i) row[i] = i;
    }
    // Set before Load, so the sounds have usable volumes even when no file can be read and the
    // result is false.
    SetVolume(0, 100);
    SetVolume(1, 80);
    return Load();
}

void GameSettings::ReadBytes(const uint8_t* data, size_t size) {
    uint8_t bytes[kFileSize];
    // Starting from the current settings lets a short file leave the rest alone: 36 bytes replace
    // screen and buttons but keep both volumes.
    PutRecord(*this, bytes);
    if (data) std::memcpy(bytes, data, size < kFileSize ? size : kFileSize);

    fullScreen = GetInt(bytes);
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < 4; ++i) {
            const int32_t button = GetInt(bytes + 4 + 16 * p + 4 * i);
            // A pad button the input cannot map falls back to its default.
            padButton[p][i] = button >= 0 && button <= 8 ? button : i;
        }
    }
    volume[0] = GetInt(bytes + 36);
    volume[1] = GetInt(bytes + 40);
}

bool GameSettings::Load() {
    std::vector<uint8_t> data;
    if (!LunaSaveFile::ReadRegular(kFileName, kFileSize, data)) return false;
    ReadBytes(data.data(), data.size());
    // ReadBytes only fills the fields; SetVolume is what makes the loaded values audible.
    SetVolume(0, volume[0]);
    SetVolume(1, volume[1]);
    return true;
}

bool GameSettings::Save() {
    uint8_t data[kFileSize];
    PutRecord(*this, data);

    const bool saved = LunaSaveFile::Replace(kFileName, data, kFileSize);
    if (!saved) Luna::MessageBox(0, "test", kSaveError);
    return saved;
}

void GameSettings::SetVolume(int32_t which, int32_t value) {
    if (which == 0) {
        volume[0] = value;
        GameSound::SetEffectVolume(value);
    } else if (which == 1) {
        volume[1] = value;
        GameSound::SetMusicVolume(static_cast<float>(value));
    }
}
