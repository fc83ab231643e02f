// Missing, truncated and garbage data files: the game starts, reaches a
// battle, plays, and the log names each file it could not use.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include "LunaHeadless.h"
#include "battle/Script_Main.h"
#include "faults/FaultPlay.h"
#include "frame/GameSystem.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = GW_BINARY_DIR "/data";

// Every file of the generated data tree, relative to it ("texture/bg.tga").
std::vector<std::string> DataFiles() {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(kData, error)) {
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), kData).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

enum class Damage { Missing, Truncated, Garbage };

const char* DamageName(Damage damage) {
    switch (damage) {
        case Damage::Missing: return "Missing";
        case Damage::Truncated: return "Truncated";
        case Damage::Garbage: return "Garbage";
    }
    return "";
}

void DamageFile(const fs::path& file, Damage damage) {
    if (damage == Damage::Missing) {
        fs::remove(file);
        return;
    }
    const auto size = fs::file_size(file);
    if (damage == Damage::Truncated) {
        fs::resize_file(file, size / 2);
        return;
    }
    std::mt19937 random(static_cast<uint32_t>(size));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (uintmax_t i = 0; i < size; ++i) out.put(static_cast<char>(random()));
}

// A private copy of the loose data (no archive) under a base directory.
class DataTree {
public:
    DataTree() {
        std::string pattern = (fs::temp_directory_path() / "gw-faults-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        base_ = pattern;
        fs::copy(kData, base_ / "data", fs::copy_options::recursive);
    }
    ~DataTree() {
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }
    fs::path Base() const { return base_; }
    fs::path File(const std::string& relative) const { return base_ / "data" / relative; }

private:
    fs::path base_;
};

// Boots the game with its file lookup based on directory: the platform is
// started on an empty directory, then the game is loaded again from there.
void BootOn(const fs::path& directory) {
    harness::Boot(7, false);
    g_Game.Release();
    LunaHeadless::SetBaseDirectory(directory.string() + "/");
    g_Game.Init();
}

// The game reaches a battle and keeps presenting frames.
void ExpectBattlePlays() {
    ASSERT_TRUE(faults::StartComputerBattle());
    EXPECT_EQ(faults::PlayBattle(400), 400);
    bool presented = false;
    for (const LunaRenderEvent& event : LunaHeadless::LastFrameEvents()) {
        presented = presented || event.kind == LunaRenderEvent::Present;
    }
    EXPECT_TRUE(presented);
}

// What the headless backend can see of a damaged file: it loads models
// without parsing them, never opens effect files, reads only the headers of
// sounds and of the bitmap font, and decodes pictures whole.
bool Detectable(const std::string& relative, Damage damage) {
    const std::string extension = fs::path(relative).extension().string();
    if (extension == ".fx") return false;
    if (damage == Damage::Missing) return true;
    if (extension == ".x") return false;
    if (damage == Damage::Truncated) return extension == ".bmp" || extension == ".tga";
    return true;
}

// Font pages are only looked up through a font file that was found.
bool LoadedDirectly(const std::string& relative) {
    const std::string name = fs::path(relative).filename().string();
    return !(name.rfind("font", 0) == 0 && fs::path(name).extension() == ".tga");
}

TEST(DataFaults, EveryFileMissingAtOnce) {
    const std::vector<std::string> files = DataFiles();
    ASSERT_FALSE(files.empty()) << "no generated data under " << kData;
    harness::Boot(7, false);
    ExpectBattlePlays();
    for (const std::string& file : files) {
        if (!Detectable(file, Damage::Missing) || !LoadedDirectly(file)) continue;
        EXPECT_GT(faults::LogLinesWith("not found: " + file), 0) << file << " is not named in the log";
    }
}

struct DataCase {
    std::string file;
    Damage damage;
};

void PrintTo(const DataCase& c, std::ostream* os) { *os << c.file << " " << DamageName(c.damage); }
void PrintTo(Damage damage, std::ostream* os) { *os << DamageName(damage); }

class DataFileFault : public testing::TestWithParam<DataCase> {};

TEST_P(DataFileFault, GameStartsPlaysAndLogsTheFile) {
    const DataCase& c = GetParam();
    DataTree tree;
    ASSERT_TRUE(fs::exists(tree.File(c.file)));
    DamageFile(tree.File(c.file), c.damage);
    BootOn(tree.Base());
    ExpectBattlePlays();
    if (!Detectable(c.file, c.damage)) return;
    if (c.damage == Damage::Missing) {
        EXPECT_GT(faults::LogLinesWith("not found: " + c.file), 0);
    } else {
        EXPECT_GT(faults::LogLinesWith(fs::path(c.file).filename().string() + " ("), 0)
            << "no log line rejects " << c.file;
    }
}

std::vector<DataCase> AllCases() {
    std::vector<DataCase> cases;
    for (const std::string& file : DataFiles()) {
        for (Damage damage : {Damage::Missing, Damage::Truncated, Damage::Garbage}) cases.push_back({file, damage});
    }
    return cases;
}

std::string CaseName(const testing::TestParamInfo<DataCase>& info) {
    std::string name = info.param.file + "_" + DamageName(info.param.damage);
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachFile, DataFileFault, testing::ValuesIn(AllCases()), CaseName);

// The archive alone, damaged: nothing loads, the archive is named, play goes on.
class ArchiveFault : public testing::TestWithParam<Damage> {};

TEST_P(ArchiveFault, ArchiveIsNamedAndTheGamePlays) {
    DataTree tree;
    fs::remove_all(tree.Base() / "data");
    const fs::path archive = tree.Base() / "data.bin";
    fs::copy_file(GW_BINARY_DIR "/data.bin", archive);
    DamageFile(archive, GetParam());
    BootOn(tree.Base());
    ExpectBattlePlays();
    EXPECT_GT(faults::LogLinesWith("data.bin"), 0);
    EXPECT_GT(faults::LogLinesWith("not found: texture/block.bmp"), 0);
}

INSTANTIATE_TEST_SUITE_P(Damaged, ArchiveFault, testing::Values(Damage::Truncated, Damage::Garbage),
                         [](const testing::TestParamInfo<Damage>& testCase) { return DamageName(testCase.param); });

}  // namespace
