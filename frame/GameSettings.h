// User settings and the configuration file gwcfg.dat.
#pragma once
#include <cstddef>
#include <cstdint>

struct RankingRow {
    int32_t score;
    int32_t charactor;
    int32_t flag;
};

class GameSettings {
public:
    static constexpr const char* kFileName = "gwcfg.dat";
    static constexpr size_t kFileSize = 44;

    RankingRow ranking[11];
    uint8_t block[16][16];
    int32_t soloRecords[16][5];

    int32_t fullScreen;
    int32_t padButton[2][4];
    int32_t volume[2];

    // Defaults, applied, then the file read over them.
    bool SetDefaults();
    bool Load();
    bool Save();
    void SetVolume(int32_t which, int32_t value);
    // The file's bytes over the fields (a short file replaces what it holds).
    void ReadBytes(const uint8_t* data, size_t size);
};
