// The circuit slot files: saving, loading and bad files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "LunaHeadless.h"
#include "automaton/CircuitSlot.h"

namespace fs = std::filesystem;

namespace {

// Runs circuit slots against real files and against bytes in memory, checking what a slot holds
// after success and after failure. Each file test gets its own temporary directory, which becomes
// the current one because the slot files are opened by relative path. WriteFile and SlotBytes
// build the input files, whose layout is a 32-bit character followed by 32-bit values, low byte
// first. A load that fails must clear valid but leave the slot's character and values as they
// were.
class CircuitSlotFiles : public ::testing::Test {
protected:
    void SetUp() override {
        LunaHeadless::Reset();
        previous_ = fs::current_path();
        // The test's name is part of the path, so tests running side by side do not share slot
        // files.
        dir_ = fs::temp_directory_path() /
               ("gw_slots_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left, as old slot files would change the
        // results.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "circuitdata");
        fs::current_path(dir_);
    }
    void TearDown() override {
        // The directory has to be left before it is removed, since some systems refuse to delete
        // the current one.
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    static void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> SlotBytes(uint32_t character, int32_t value) {
        std::vector<uint8_t> bytes(CircuitSlot::kFileSize, 0);
        bytes[0] = static_cast<uint8_t>(character);
        // Only the low byte of each value is set, so the number is in the range 0 to 255.
        for (int i = 0; i < kCircuitCount; ++i) bytes[4 + 4 * i] = static_cast<uint8_t>(value);
        return bytes;
    }
    fs::path previous_, dir_;
};

TEST_F(CircuitSlotFiles, SaveWritesTheFileAndLoadReadsItBack) {
    CircuitSlot slot;
    slot.slotNumber = 3;
    CircuitValues set;
    for (int i = 0; i < kCircuitCount; ++i) set.v[i] = i % 10;
    slot.Save(11, set);
    EXPECT_EQ(slot.valid, 1);
    ASSERT_EQ(fs::file_size("circuitdata/circuit03.dat"), CircuitSlot::kFileSize);
    // A finished save must leave no temporary file beside the slot file.
    EXPECT_FALSE(fs::exists("circuitdata/circuit03.dat.tmp"));

    std::ifstream in("circuitdata/circuit03.dat", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes[0], 11);
    EXPECT_EQ(bytes[4 + 4 * 7], 7);

    CircuitSlot back;
    back.slotNumber = 3;
    back.Load();
    EXPECT_EQ(back.valid, 1);
    EXPECT_EQ(back.character, 11u);
    EXPECT_EQ(std::memcmp(back.values.v, set.v, sizeof set.v), 0);
}

TEST_F(CircuitSlotFiles, BadFilesLoadAsNotValidAndKeepTheSlot) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> shortFile = SlotBytes(2, 3);
    shortFile.resize(100);
    std::vector<uint8_t> badValue = SlotBytes(2, 3);
    badValue[4 + 4 * 20] = 10;
    std::vector<uint8_t> negative = SlotBytes(2, 3);
    // This is the top byte of value 5, so the number becomes 0xFF000003, which is negative as a
    // signed 32-bit value. A check against the upper limit alone would let it pass.
    negative[4 + 4 * 5 + 3] = 0xFF;
    Case cases[] = {{"short", shortFile},
                    {"value 10", badValue},
                    {"negative", negative},
                    {"character 16", SlotBytes(16, 1)},
                    {"empty", {}}};
    for (const Case& c : cases) {
        WriteFile("circuitdata/circuit05.dat", c.bytes);
        CircuitSlot slot;
        slot.slotNumber = 5;
        // These values differ from those in the files, so even a partial copy before the refusal
        // would show.
        slot.character = 4;
        for (int32_t& v : slot.values.v) v = 6;
        slot.valid = 1;
        slot.Load();
        EXPECT_EQ(slot.valid, 0) << c.what;
        EXPECT_EQ(slot.character, 4u) << c.what;
        EXPECT_EQ(slot.values.v[20], 6) << c.what;
    }
    fs::remove("circuitdata/circuit05.dat");
    CircuitSlot missing;
    missing.slotNumber = 5;
    missing.valid = 1;
    missing.Load();
    EXPECT_EQ(missing.valid, 0);

    WriteFile("circuitdata/circuit05.dat", [] {
        std::vector<uint8_t> longer = SlotBytes(9, 4);
        // Extra bytes after the expected size are ignored, so a longer file still loads.
        longer.resize(300, 0xEE);
        return longer;
    }());
    missing.Load();
    EXPECT_EQ(missing.valid, 1);
    EXPECT_EQ(missing.character, 9u);
}

TEST_F(CircuitSlotFiles, SaveWithoutTheDirectoryShowsTheMessageAndKeepsMemory) {
    fs::remove_all("circuitdata");
    CircuitSlot slot;
    slot.slotNumber = 0;
    CircuitValues set;
    for (int32_t& v : set.v) v = 2;
    slot.Save(5, set);
    // The failed write clears valid, yet the new character stays in memory and one message box
    // reports the error.
    EXPECT_EQ(slot.valid, 0);
    EXPECT_EQ(slot.character, 5u);
    ASSERT_EQ(LunaHeadless::MessageBoxes().size(), 1u);
    EXPECT_EQ(LunaHeadless::MessageBoxes()[0].caption, "test");
    EXPECT_EQ(LunaHeadless::MessageBoxes()[0].text, "回路の評価値をファイルに書き込めませんでした");
}

TEST(CircuitSlotBytes, FuzzedReaderKeepsEverythingInRange) {
    // The fixed seed makes each run try the same inputs.
    std::mt19937 rng(5);
    int accepted = 0, refused = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        // A file of small numbers, of about the right length, with up to two
        // bytes made random.
        std::vector<uint8_t> bytes(260, 0);
        for (size_t i = 0; i < bytes.size(); i += 4) bytes[i] = static_cast<uint8_t>(rng() % 10);
        for (unsigned k = rng() % 3; k > 0; --k) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        // The size runs from kFileSize - 8 to kFileSize + 39, so some inputs are too short and
        // others have bytes to spare.
        const size_t size = CircuitSlot::kFileSize - 8 + rng() % 48;
        CircuitSlot slot;
        slot.character = 3;
        for (int32_t& v : slot.values.v) v = 7;
        if (slot.ReadBytes(bytes.data(), size)) {
            ++accepted;
            ASSERT_LE(slot.character, 15u);
            for (int32_t v : slot.values.v) {
                ASSERT_GE(v, 0);
                ASSERT_LE(v, 9);
            }
        } else {
            ++refused;
            ASSERT_EQ(slot.character, 3u) << "a refused file leaves the slot alone";
            for (int32_t v : slot.values.v) ASSERT_EQ(v, 7);
        }
    }
    // Both outcomes must occur, or one half of the checks above would have tested nothing.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
