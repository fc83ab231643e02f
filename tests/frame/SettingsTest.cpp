// Settings defaults, the configuration file and its reader.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include "FrameTestSupport.h"
#include "frame/GameSettings.h"
#include "frame/GameSound.h"

using namespace frametest;

namespace {

// Builds the bytes of a configuration file: eleven 32-bit numbers, lowest byte first, 44 bytes in
// all. 1000 becomes E8 03 00 00.
std::string Record(int32_t full, std::array<int32_t, 8> pads, int32_t effects, int32_t music) {
    std::string out;
    auto put = [&](int32_t v) {
        // The value is shifted as unsigned, so a negative number keeps its bit pattern and -1
        // becomes four bytes of FF.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
    };
    put(full);
    for (int32_t p : pads) put(p);
    put(effects);
    put(music);
    return out;
}

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before anything reads it.
void WriteConfig(const std::string& bytes) { std::ofstream("gwcfg.dat", std::ios::binary) << bytes; }

// A missing file gives an empty string, the same as an empty one.
std::string ReadConfig() {
    std::ifstream in("gwcfg.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SettingsTest : public BootedGame {
protected:
    GameSettings& settings = g_Game.settings;
    // Takes the buttons in file order, four for each player, so entry 5 is button 1 of the second
    // player.
    void ExpectPads(std::array<int32_t, 8> expected) {
        for (int i = 0; i < 8; ++i) EXPECT_EQ(settings.padButton[i / 4][i % 4], expected[i]) << i;
    }
};

TEST_F(SettingsTest, FirstStartWithoutFileUsesTheDefaultsAndWritesNothing) {
    EXPECT_EQ(settings.fullScreen, 0);
    ExpectPads({0, 1, 2, 3, 0, 1, 2, 3});
    EXPECT_EQ(settings.volume[0], 100);
    EXPECT_EQ(settings.volume[1], 80);
    // The default has already reached the sound code, not just the settings.
    EXPECT_FLOAT_EQ(GameSound::musicVolume, 80.0f);
    EXPECT_EQ(settings.ranking[0].score, 10000);
    EXPECT_EQ(settings.ranking[10].score, 5000);
    EXPECT_EQ(settings.ranking[4].charactor, 4);
    EXPECT_EQ(settings.ranking[4].flag, 1);
    EXPECT_EQ(settings.soloRecords[15][2], 216000);
    EXPECT_EQ(settings.soloRecords[15][1], 0);
    EXPECT_FALSE(std::filesystem::exists("gwcfg.dat"));
    // With no file to read, Load returns false; a file that is there but empty returns true, as
    // the cases below show.
    EXPECT_FALSE(settings.Load());
}

struct FileCase {
    const char* name;
    // A string with its own length, since the records are full of zero bytes that would end a C
    // string.
    std::string bytes;
    int32_t fullScreen;
    std::array<int32_t, 8> pads;
    int32_t effects, music;
};

class ConfigFile : public SettingsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ConfigFile, ReadOverTheDefaults) {
    const FileCase& c = GetParam();
    // The boot has already set the defaults, so whatever the file does not cover keeps them.
    WriteConfig(c.bytes);
    EXPECT_TRUE(settings.Load());
    EXPECT_EQ(settings.fullScreen, c.fullScreen);
    ExpectPads(c.pads);
    EXPECT_EQ(settings.volume[0], c.effects);
    EXPECT_EQ(settings.volume[1], c.music);
    // Loading passes the music volume on to the sound code without a further call.
    EXPECT_FLOAT_EQ(GameSound::musicVolume, static_cast<float>(c.music));
}

// Each number differs from its default, so a field that is not read shows up at once.
const std::string kFull = Record(1, {4, 5, 6, 7, 8, 0, 1, 2}, 30, 40);

// The short cases cut the record inside a number. Six bytes hold the first field and the low half
// of button 0, where 04 00 over a default of 0 gives 4. 37 bytes end one byte into the effect
// volume, and 1E over 100 gives 30. Bytes after the 44th are ignored. Buttons outside 0 to 8 fall
// back to the default of their own place, so 9, -1 and 1000 become 0, 1 and 3, while volumes and
// the screen flag are kept as read.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigFile,
    ::testing::Values(
        FileCase{"complete", kFull, 1, {4, 5, 6, 7, 8, 0, 1, 2}, 30, 40},
        FileCase{"empty", "", 0, {0, 1, 2, 3, 0, 1, 2, 3}, 100, 80},
        // Two bytes of the first pad button: the rest keeps the default's bytes.
        FileCase{"short", kFull.substr(0, 6), 1, {4, 1, 2, 3, 0, 1, 2, 3}, 100, 80},
        FileCase{"short_inside_volume", kFull.substr(0, 37), 1, {4, 5, 6, 7, 8, 0, 1, 2}, 30, 80},
        FileCase{"long", kFull + std::string("\x09\x09\x09\x09\x09\x09", 6), 1, {4, 5, 6, 7, 8, 0, 1, 2}, 30, 40},
        FileCase{"buttons_out_of_range",
                 Record(0, {9, -1, 2, 1000, 3, 3, 3, 3}, 100, 80),
                 0,
                 {0, 1, 2, 3, 3, 3, 3, 3},
                 100,
                 80},
        FileCase{"volume_beyond_range_passes_on",
                 Record(2, {0, 1, 2, 3, 0, 1, 2, 3}, 150, 0),
                 2,
                 {0, 1, 2, 3, 0, 1, 2, 3},
                 150,
                 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(SettingsTest, FileAskingForFullScreenSwitchesOnceDuringStartUp) {
    WriteConfig(Record(1, {0, 1, 2, 3, 0, 1, 2, 3}, 100, 80));
    ASSERT_FALSE(LunaHeadless::FullScreen());
    // The fixture has booted without a file, so the game is started a second time to read the one
    // just written.
    g_Game.Init();
    EXPECT_TRUE(LunaHeadless::FullScreen());
}

TEST_F(SettingsTest, OtherFullScreenValuesStayWindowed) {
    // Only the value 1 asks for full screen; a 2 is kept as a setting but does not switch.
    WriteConfig(Record(2, {0, 1, 2, 3, 0, 1, 2, 3}, 100, 80));
    g_Game.Init();
    EXPECT_FALSE(LunaHeadless::FullScreen());
}

TEST_F(SettingsTest, SaveWritesTheFortyFourByteRecordAndNoTemporaryFile) {
    settings.fullScreen = 1;
    // In file order these are entries 2 and 4 of the eight buttons.
    settings.padButton[0][2] = 7;
    settings.padButton[1][0] = 8;
    settings.volume[0] = 55;
    settings.volume[1] = 66;
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(ReadConfig(), Record(1, {0, 1, 7, 3, 8, 1, 2, 3}, 55, 66));
    EXPECT_FALSE(std::filesystem::exists("gwcfg.dat.tmp"));
    EXPECT_TRUE(LunaHeadless::MessageBoxes().empty());

    // The second save has to replace an existing file, which the first did not.
    settings.volume[1] = 10;
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(ReadConfig().size(), GameSettings::kFileSize);
    // The value in memory is spoiled on purpose, so the 10 can only have come from the file.
    settings.volume[1] = 0;
    EXPECT_TRUE(settings.Load());
    EXPECT_EQ(settings.volume[1], 10);
}

TEST_F(SettingsTest, SaveThatCannotBeWrittenShowsTheBoxAndKeepsTheSettings) {
    const char* expectedText =
        "コンフィグのセーブに失敗しました\n"
        "gwcfg.datが読み取り専用になってたらはずしてください";
    std::filesystem::create_directory("gwcfg.dat");  // cannot be replaced by a file
    settings.volume[0] = 12;
    EXPECT_FALSE(settings.Save());
    EXPECT_FALSE(settings.Save());
    // Every failed save shows its own box; the first failure does not silence the next.
    ASSERT_EQ(LunaHeadless::MessageBoxes().size(), 2u);
    EXPECT_EQ(LunaHeadless::MessageBoxes()[0].caption, "test");
    EXPECT_EQ(LunaHeadless::MessageBoxes()[0].text, expectedText);
    EXPECT_EQ(settings.volume[0], 12);
    // The temporary file is removed even when it cannot take the place of the real one.
    EXPECT_FALSE(std::filesystem::exists("gwcfg.dat.tmp"));
}

TEST_F(SettingsTest, FailedSaveLeavesTheOldFileWhole) {
    WriteConfig(kFull);
    // Here the temporary is blocked and not the final name. The new bytes go to the temporary
    // first, so a save that fails at that point has not touched the old file.
    std::filesystem::create_directory("gwcfg.dat.tmp");  // the temporary cannot be opened
    settings.volume[0] = 1;
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(ReadConfig(), kFull);
    EXPECT_EQ(LunaHeadless::MessageBoxes().size(), 1u);
}

TEST_F(SettingsTest, SetVolumeAppliesAtOnceWithoutWriting) {
    // Index 1 is the music and index 0 the effects.
    settings.SetVolume(1, 25);
    EXPECT_EQ(settings.volume[1], 25);
    EXPECT_FLOAT_EQ(GameSound::musicVolume, 25.0f);
    settings.SetVolume(0, 70);
    EXPECT_EQ(settings.volume[0], 70);
    EXPECT_FALSE(std::filesystem::exists("gwcfg.dat"));
}

// The key changes the screen for this run only. The setting stays 0, so a later save would not
// store the full screen.
TEST_F(SettingsTest, ScreenToggleDoesNotChangeTheStartUpFlag) {
    harness::SendKey(VK_F1);
    harness::Frames(1);
    EXPECT_TRUE(LunaHeadless::FullScreen());
    EXPECT_EQ(settings.fullScreen, 0);
}

TEST(SettingsReader, RandomAndTruncatedInputsEndInRange) {
    harness::Boot(1, false);  // an empty working directory: no file over the defaults
    GameSettings defaults{};
    ASSERT_FALSE(defaults.SetDefaults());
    // The fixed seed gives the same 5000 inputs on every run, so a round number in a failure can
    // be repeated.
    std::mt19937 random(1234);
    const std::string valid = Record(1, {8, 7, 6, 5, 4, 3, 2, 1}, 90, 70);
    for (int round = 0; round < 5000; ++round) {
        // Each round starts from a fresh copy of the defaults, or bytes read in earlier rounds
        // would show through a short input.
        GameSettings s = defaults;
        std::vector<uint8_t> bytes;
        if (round % 2 == 0) {
            // Lengths run from 0 to 79, on both sides of the 44 bytes of a record.
            bytes.resize(random() % 80);
            for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        } else {
            // The + 1 lets the whole record appear as well as every shorter prefix, down to none.
            bytes.assign(valid.begin(), valid.begin() + static_cast<long>(random() % (valid.size() + 1)));
        }
        s.ReadBytes(bytes.data(), bytes.size());
        for (int p = 0; p < 2; ++p) {
            for (int i = 0; i < 4; ++i) {
                // Whatever the bytes were, a button read from them must end between 0 and 8.
                ASSERT_GE(s.padButton[p][i], 0) << round;
                ASSERT_LE(s.padButton[p][i], 8) << round;
            }
        }
        // One byte is enough for the screen flag to read 1, because the lowest byte comes first
        // and the default's other bytes are 0.
        if (round % 2 == 1) {
            // A prefix of a record: what it holds is read, the rest keeps the default.
            ASSERT_EQ(s.fullScreen, bytes.empty() ? 0 : 1) << round;
            // The music volume takes bytes 40 to 43, so all 44 bytes give the record's 70, and 40
            // or fewer leave the default of 80.
            const int32_t music = bytes.size() >= 44 ? 70 : bytes.size() <= 40 ? 80 : s.volume[1];
            ASSERT_EQ(s.volume[1], music) << round;
        }
    }
}

}  // namespace
