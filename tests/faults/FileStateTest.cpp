// gwcfg.dat, the circuit files and diagram.txt when something other than a
// plain file stands where the game reads or writes: a FIFO, a symbolic link
// at the file (to the player's file, or anywhere else) or at its temporary
// name.
//
// Opening a FIFO can block for ever, so each step that might is run in a
// child process that an alarm ends; the child reports through its exit code.
#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "LunaHeadless.h"
#include "automaton/CircuitSlot.h"
#include "automaton/Script_ClipboardGhost.h"
#include "battle/Script_Main.h"
#include "faults/FaultPlay.h"
#include "frame/GameSystem.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

// Far longer than any of these steps takes; only a blocked open reaches it.
constexpr unsigned kChildLimitSeconds = 20;
// Any non-zero code would do, as long as it fits the eight bits that an exit status carries.
constexpr int kChildFailed = 1;
// A fragment looked for inside the log lines, so it has to stay in step with the wording the game
// logs.
constexpr const char* kNotRegularLog = "not a regular file";
// Both names are relative to the harness's work directory; Work() turns them into full paths.
constexpr const char* kSettingsFile = "gwcfg.dat";
constexpr const char* kCircuitFile = "circuitdata/circuit00.dat";
constexpr const char* kVictimBytes = "the player's own file";

// Runs body in a child process; its result is the child's exit code, or
// nothing when the child did not end by itself (the alarm killed it).
std::optional<int> RunBounded(const std::function<int()>& body) {
    // fork copies unwritten stdio buffers. Flushing first keeps the parent's pending output from
    // appearing twice should the child flush its copy.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // SIGALRM ends the process by default. The parent's waitpid has no limit of its own, so
        // this alarm is what bounds the wait.
        alarm(kChildLimitSeconds);
        // _exit ends the child here without running exit handlers or static destructors, and keeps
        // it from returning into the test runner as a second copy. Memory changed by body is lost
        // with the child; the parent sees its exit code and what it did to the file system.
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return std::nullopt;
    // A child killed by a signal, the alarm included, did not exit normally and gives nothing. A
    // failed fork gives nothing too, so an empty result does not by itself prove a blocked open.
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

// For the child: 0 when every check holds, else the failed ones reported.
int Report(std::initializer_list<std::pair<bool, const char*>> checks) {
    // The loop goes on after a failure, so one run names all the checks that failed. stderr is
    // unbuffered, so the lines get out although the child ends through _exit.
    int failed = 0;
    for (const auto& [ok, what] : checks) {
        if (!ok) {
            std::fprintf(stderr, "child check failed: %s\n", what);
            failed = kChildFailed;
        }
    }
    return failed;
}

fs::path Work(const std::string& name) { return fs::path(harness::WorkDir()) / name; }

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// mkfifo creates the name without opening it, so this cannot block and can run in the parent.
void MakeFifo(const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0) << file; }

// Lowest byte first: 80 becomes 50 00 00 00, and -1 becomes four FF bytes.
std::string Int32(int32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(static_cast<uint32_t>(value) >> (8 * i)));
    return bytes;
}

// What GameSettings::Save writes for the settings given.
std::string SettingsRecord(const GameSettings& settings) {
    // The record is built by hand instead of read back from a save, so the tests also pin the
    // order of the fields: full screen, the pad buttons row by row, then the two volumes.
    std::string bytes = Int32(settings.fullScreen);
    for (const auto& row : settings.padButton) {
        for (int32_t button : row) bytes += Int32(button);
    }
    return bytes + Int32(settings.volume[0]) + Int32(settings.volume[1]);
}

// Both are non-zero, so a slot that was merely zeroed cannot pass for one that was read back.
constexpr uint32_t kSavedCharacter = 7;
constexpr int32_t kSavedValue = 4;

// The character comes first, then kCircuitCount values: 07 00 00 00 followed by repeated 04 00 00
// 00. It has to match what SaveCircuit hands to the slot.
std::string CircuitRecord() {
    std::string bytes = Int32(static_cast<int32_t>(kSavedCharacter));
    for (int i = 0; i < kCircuitCount; ++i) bytes += Int32(kSavedValue);
    return bytes;
}

// Saves the settings (or slot 0) the way the option screen (or the save
// list) does; true when the save reports success.
bool SaveSettings() { return g_Game.settings.Save(); }

bool SaveCircuit() {
    CircuitSlot slot;
    slot.slotNumber = 0;
    CircuitValues values;
    for (int32_t& v : values.v) v = kSavedValue;
    slot.Save(kSavedCharacter, values);
    // Success is read from the slot's valid flag after the call.
    return slot.valid == 1;
}

// Lets one test body cover both kinds of file; FileOf, Save and SavedRecord below turn the choice
// into a path, an action and the expected bytes.
enum class Which { Settings, Circuit };

struct WhichCase {
    const char* name;
    Which which;
};

void PrintTo(const WhichCase& c, std::ostream* os) { *os << c.name; }

const WhichCase kWhich[] = {{"Settings", Which::Settings}, {"Circuit", Which::Circuit}};

const char* FileOf(Which which) { return which == Which::Settings ? kSettingsFile : kCircuitFile; }

bool Save(Which which) { return which == Which::Settings ? SaveSettings() : SaveCircuit(); }

std::string SavedRecord(Which which) {
    return which == Which::Settings ? SettingsRecord(g_Game.settings) : CircuitRecord();
}

// A case's name in the test's name.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---- A FIFO where the game reads --------------------------------------------

class FifoInPlace : public testing::TestWithParam<WhichCase> {};

// The game is released before the FIFO is made, and the start that meets it runs in the child. The
// checks have to run there as well, since the settings, slots and log lines it changes are the
// child's own copies.
TEST_P(FifoInPlace, ReadsAsAbsentWithALogLineInsteadOfBlocking) {
    const Which which = GetParam().which;
    harness::Boot(6);
    g_Game.Release();
    MakeFifo(Work(FileOf(which)));

    const std::optional<int> result = RunBounded([which] {
        if (which == Which::Settings) {
            g_Game.Init();
            // With nothing readable at the file's place the settings must come out as the
            // defaults: volumes 100 and 80, in a window.
            return Report({{g_Game.settings.volume[0] == 100, "default effect volume"},
                           {g_Game.settings.volume[1] == 80, "default music volume"},
                           {g_Game.settings.fullScreen == 0, "windowed"},
                           {faults::LogLinesWith(kNotRegularLog) > 0, "log line"}});
        }
        // The start loads every slot; a later list opening loads them again.
        g_Game.Init();
        // Taken before the explicit Load below, so that a line logged by that second read cannot
        // satisfy the check on the start.
        const bool logged = faults::LogLinesWith(kNotRegularLog) > 0;
        CircuitSlot& slot = g_ClipboardGhost.slots[0];
        // The start has already read this slot. Setting the flag by hand means that a zero
        // afterwards must come from this Load.
        slot.valid = 1;
        slot.Load();
        const bool empty = slot.valid == 0;
        const bool opened = faults::OpenCircuitEditor();
        return Report({{logged, "log line"}, {empty, "slot 0 empty"}, {opened, "editor opened"}});
    });
    ASSERT_TRUE(result.has_value()) << "reading a FIFO at " << FileOf(which) << " did not return";
    EXPECT_EQ(*result, 0);
    // Reading must leave the FIFO where it was, neither removed nor replaced by a plain file.
    EXPECT_EQ(fs::status(Work(FileOf(which))).type(), fs::file_type::fifo);
}

// A save leaves a FIFO in the file's place as it is and says it failed.
TEST_P(FifoInPlace, SaveKeepsItAndShowsTheBox) {
    // This save runs in the parent, where its message box can be counted directly afterwards.
    const Which which = GetParam().which;
    harness::Boot(6);
    MakeFifo(Work(FileOf(which)));
    EXPECT_FALSE(Save(which));
    EXPECT_EQ(fs::status(Work(FileOf(which))).type(), fs::file_type::fifo);
    EXPECT_EQ(LunaHeadless::MessageBoxes().size(), 1u);
    // symlink_status does not follow links, so even a dangling link left at the temporary name
    // would count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Work(std::string(FileOf(which)) + ".tmp"))));
}

INSTANTIATE_TEST_SUITE_P(Files, FifoInPlace, testing::ValuesIn(kWhich), CaseName<WhichCase>);

// The message box and the exit request are recorded in the child's memory, so the child checks
// them and passes on just the verdict.
TEST(FifoAtDiagram, LeagueEndShowsTheBoxAndEndsInsteadOfBlocking) {
    harness::Boot(6);
    MakeFifo(Work("diagram.txt"));
    const std::optional<int> result = RunBounded([] {
        g_Main.WriteDiagram();
        return Report({{LunaHeadless::MessageBoxes().size() == 1, "one message box"},
                       {LunaHeadless::ExitRequested(), "exit requested"}});
    });
    ASSERT_TRUE(result.has_value()) << "writing the diagram into a FIFO did not return";
    EXPECT_EQ(*result, 0);
}

// ---- Something planted at the temporary name ---------------------------------

enum class Planted { LinkToFile, DanglingLink, Fifo, StaleFile };

struct PlantedCase {
    const char* name;
    Which which;
    Planted planted;
    bool saves;  // else the save fails and the old file stays
};

void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.name; }

// For both files, a plain leftover is the one thing that may stand at the temporary name and still
// let the save succeed. A link or a FIFO there makes it fail.
const PlantedCase kPlanted[] = {
    {"SettingsLinkToFile", Which::Settings, Planted::LinkToFile, false},
    {"SettingsDanglingLink", Which::Settings, Planted::DanglingLink, false},
    {"SettingsFifo", Which::Settings, Planted::Fifo, false},
    {"SettingsStaleFile", Which::Settings, Planted::StaleFile, true},
    {"CircuitLinkToFile", Which::Circuit, Planted::LinkToFile, false},
    {"CircuitDanglingLink", Which::Circuit, Planted::DanglingLink, false},
    {"CircuitFifo", Which::Circuit, Planted::Fifo, false},
    {"CircuitStaleFile", Which::Circuit, Planted::StaleFile, true},
};

class PlantedAtTemporary : public testing::TestWithParam<PlantedCase> {};

TEST_P(PlantedAtTemporary, SaveNeverWritesThroughItAndLeavesNoTemporary) {
    const PlantedCase& c = GetParam();
    harness::Boot(7);
    const fs::path file = Work(FileOf(c.which));
    // This has to be the name the save itself uses, such as gwcfg.dat.tmp, or the planted object
    // would not be in its way.
    const fs::path temporary = file.string() + ".tmp";
    const fs::path victim = Work("victim.dat");
    const fs::path nowhere = Work("nowhere.dat");
    const std::string oldBytes = "the last save";
    // Known old contents let a failed save be told from one that emptied or half replaced the
    // file.
    WriteBytes(file, oldBytes);
    WriteBytes(victim, kVictimBytes);
    switch (c.planted) {
        case Planted::LinkToFile: fs::create_symlink(victim, temporary); break;
        case Planted::DanglingLink: fs::create_symlink(nowhere, temporary); break;
        case Planted::Fifo: MakeFifo(temporary); break;
        case Planted::StaleFile: WriteBytes(temporary, "half a save"); break;
    }
    // Taken from the name itself, not from what a link leads to, and before the save, for
    // comparison afterwards.
    const fs::file_type plantedType = fs::symlink_status(temporary).type();

    const Which which = c.which;
    // Opening a planted FIFO could block, so the save runs in the child. Its effects on the files
    // remain for the parent to examine, and the parent's settings still equal those the child
    // saved.
    const std::optional<int> saved = RunBounded([which] { return Save(which) ? 0 : kChildFailed; });
    ASSERT_TRUE(saved.has_value()) << "the save did not return";
    EXPECT_EQ(*saved == 0, c.saves);
    // Renaming a planted link over the file would leave a link here, even if the bytes read
    // through it looked right.
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(FileBytes(file), c.saves ? SavedRecord(which) : oldBytes);

    // Whatever was planted is neither written through nor created.
    EXPECT_EQ(FileBytes(victim), kVictimBytes);
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
    // A successful save uses up the stale file, while a refused one must leave the planted object
    // with the type it had.
    if (c.planted == Planted::StaleFile) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
    } else {
        EXPECT_EQ(fs::symlink_status(temporary).type(), plantedType);
    }
    // The planted name was judged above. This looks for a temporary file under some other name
    // beside the saved one.
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path() == temporary) continue;
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PlantedAtTemporary, testing::ValuesIn(kPlanted), CaseName<PlantedCase>);

// ---- The file itself a symbolic link ------------------------------------------

enum class Link { Relative, Absolute, Chain };

struct LinkCase {
    const char* name;
    Which which;
    Link link;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

const LinkCase kLinks[] = {
    {"SettingsRelative", Which::Settings, Link::Relative}, {"SettingsAbsolute", Which::Settings, Link::Absolute},
    {"SettingsChain", Which::Settings, Link::Chain},       {"CircuitRelative", Which::Circuit, Link::Relative},
    {"CircuitAbsolute", Which::Circuit, Link::Absolute},   {"CircuitChain", Which::Circuit, Link::Chain},
};

class LinkedFile : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkedFile, SaveWritesTheNamedFileAndTheLinkStays) {
    const LinkCase& c = GetParam();
    harness::Boot(8);
    const fs::path file = Work(FileOf(c.which));
    const fs::path kept = Work("kept");
    const fs::path target = kept / "real.dat";
    fs::create_directory(kept);
    WriteBytes(target, "older bytes");

    // The relative links are written as the player would, from the link's
    // own directory.
    const fs::path fromLink = fs::relative(target, file.parent_path());
    switch (c.link) {
        case Link::Relative: fs::create_symlink(fromLink, file); break;
        case Link::Absolute: fs::create_symlink(target, file); break;
        case Link::Chain:
            fs::create_symlink(target, kept / "middle.dat");
            fs::create_symlink(fs::relative(kept / "middle.dat", file.parent_path()), file);
            break;
    }
    const fs::path linkTarget = fs::read_symlink(file);

    ASSERT_TRUE(Save(c.which));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(fs::read_symlink(file), linkTarget);
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(FileBytes(target), SavedRecord(c.which));
    for (const fs::path& dir : {file.parent_path(), kept}) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LinkedFile, testing::ValuesIn(kLinks), CaseName<LinkCase>);

// A link followed anywhere but to the player's own file: the save fails with
// its box, the link stays and nothing it names changes or appears.
enum class Refused { Dangling, Directory, Device, OtherUsersFile };

struct RefusedCase {
    const char* name;
    Which which;
    Refused refused;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const RefusedCase kRefused[] = {
    {"SettingsDangling", Which::Settings, Refused::Dangling},
    {"SettingsDirectory", Which::Settings, Refused::Directory},
    {"SettingsDevice", Which::Settings, Refused::Device},
    {"SettingsOtherUsersFile", Which::Settings, Refused::OtherUsersFile},
    {"CircuitDangling", Which::Circuit, Refused::Dangling},
    {"CircuitDirectory", Which::Circuit, Refused::Directory},
    {"CircuitDevice", Which::Circuit, Refused::Device},
    {"CircuitOtherUsersFile", Which::Circuit, Refused::OtherUsersFile},
};

// A user other than the one the tests run as, when the tests may give a
// file away (as root): nobody.
std::optional<uid_t> OtherUser() {
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody || nobody->pw_uid == geteuid()) return std::nullopt;
    return nobody->pw_uid;
}

class RefusedLink : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedLink, SaveFailsWithTheBoxAndChangesNothingOutside) {
    const RefusedCase& c = GetParam();
    harness::Boot(11);
    const fs::path file = Work(FileOf(c.which));
    const fs::path outside = Work("outside");
    fs::create_directory(outside);
    fs::path target = outside / "named.dat";
    std::optional<uid_t> other;
    switch (c.refused) {
        case Refused::Dangling: break;
        case Refused::Directory: target = outside; break;
        case Refused::Device: target = "/dev/null"; break;
        case Refused::OtherUsersFile:
            other = OtherUser();
            if (!other) GTEST_SKIP() << "a file of another user needs root and the user nobody";
            WriteBytes(target, kVictimBytes);
            ASSERT_EQ(chown(target.c_str(), *other, static_cast<gid_t>(-1)), 0);
            break;
    }
    fs::create_symlink(target, file);
    const fs::file_type targetType = fs::symlink_status(target).type();

    EXPECT_FALSE(Save(c.which));
    EXPECT_EQ(LunaHeadless::MessageBoxes().size(), 1u);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(fs::read_symlink(file), target);
    EXPECT_EQ(fs::symlink_status(target).type(), targetType);
    if (other) {
        struct stat info {};
        ASSERT_EQ(stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, *other);
        EXPECT_EQ(FileBytes(target), kVictimBytes);
    }
    for (const fs::path& dir : {file.parent_path(), outside}) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        }
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status("/dev/null.tmp")));
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedLink, testing::ValuesIn(kRefused), CaseName<RefusedCase>);

// A link to a file is read like the file; the next start sees the save.
class LinkedReadBack : public testing::TestWithParam<WhichCase> {};

TEST_P(LinkedReadBack, TheSavedBytesAreReadThroughTheLink) {
    const Which which = GetParam().which;
    constexpr int32_t kSavedVolume = 55;
    harness::Boot(9);
    // Set before the save so that it goes into the record. 55 also differs from the default of
    // 100, which a failed read could otherwise pass off as the saved value.
    g_Game.settings.volume[0] = kSavedVolume;
    const fs::path file = Work(FileOf(which));
    const fs::path target = Work("real.dat");
    // The target starts empty, so whatever is read back later must have come through this save.
    WriteBytes(target, "");
    fs::create_symlink(target, file);
    ASSERT_TRUE(Save(which));
    if (which == Which::Settings) {
        // Overwritten in memory so that 55 can return only by way of Load.
        g_Game.settings.volume[0] = 1;
        ASSERT_TRUE(g_Game.settings.Load());
        EXPECT_EQ(g_Game.settings.volume[0], kSavedVolume);
    } else {
        // A fresh slot holds nothing from SaveCircuit, whose own slot is gone by now.
        CircuitSlot slot;
        slot.slotNumber = 0;
        slot.Load();
        EXPECT_EQ(slot.valid, 1);
        EXPECT_EQ(slot.character, kSavedCharacter);
        // The last value stands at the end of the record, so it shows that the whole record was
        // read, not just its start.
        EXPECT_EQ(slot.values.v[kCircuitCount - 1], kSavedValue);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LinkedReadBack, testing::ValuesIn(kWhich), CaseName<WhichCase>);

// The replacement keeps the permissions the player gave the file.
class SavedMode : public testing::TestWithParam<WhichCase> {};

TEST_P(SavedMode, ReplacedFileKeepsItsPermissions) {
    const Which which = GetParam().which;
    // Read and write for the owner alone, mode 0600. A newly created file often gets wider
    // permissions, so a save that replaces the file has to carry the old mode over.
    constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
    harness::Boot(10);
    const fs::path file = Work(FileOf(which));
    WriteBytes(file, "older bytes");
    fs::permissions(file, kPrivate);
    ASSERT_TRUE(Save(which));
    // Confirms that the save really wrote, since an untouched file would keep its permissions too.
    EXPECT_EQ(FileBytes(file), SavedRecord(which));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, kPrivate);
}

INSTANTIATE_TEST_SUITE_P(Files, SavedMode, testing::ValuesIn(kWhich), CaseName<WhichCase>);

}  // namespace
