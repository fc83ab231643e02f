// data.bin holds the data tree, and the generator is deterministic.
#include <gtest/gtest.h>
#include <physfs.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "asset_files.h"

namespace assets_test {
namespace {

// Compares the packed archive with the loose data tree, and a fresh run of the generator with the
// build's own output. The first test mounts the archive, walks it recursively into a list of
// paths, and matches names and then bytes against the tree. The second runs the generator into a
// temporary directory and compares the results file by file.
void ListArchive(const std::string& dir, std::vector<std::string>& out) {
    char** names = PHYSFS_enumerateFiles(dir.c_str());
    for (char** n = names; n && *n; ++n) {
        // The root is the empty string and adds no slash, so paths come out like those of
        // ListFiles, such as texture/hsfont.bmp.
        std::string path = dir.empty() ? *n : dir + "/" + *n;
        PHYSFS_Stat stat;
        if (PHYSFS_stat(path.c_str(), &stat) && stat.filetype == PHYSFS_FILETYPE_DIRECTORY) ListArchive(path, out);
        else out.push_back(path);
    }
    PHYSFS_freeList(names);
}

std::vector<uint8_t> ReadArchived(const std::string& path) {
    PHYSFS_File* file = PHYSFS_openRead(path.c_str());
    // A file that does not open reads as empty, which differs from a loose file with content.
    if (!file) return {};
    std::vector<uint8_t> out(static_cast<size_t>(PHYSFS_fileLength(file)));
    PHYSFS_readBytes(file, out.data(), out.size());
    PHYSFS_close(file);
    return out;
}

TEST(Archive, HoldsExactlyTheFilesOfTheDataTree) {
    ASSERT_NE(PHYSFS_init(nullptr), 0);
    std::string archive = (std::filesystem::path(GW_BINARY_DIR) / "data.bin").string();
    ASSERT_NE(PHYSFS_mount(archive.c_str(), nullptr, 0), 0) << archive;
    std::vector<std::string> archived;
    ListArchive("", archived);
    // ListFiles returns sorted paths, so this list needs the same order to compare equal.
    std::sort(archived.begin(), archived.end());
    std::vector<std::string> loose = ListFiles(DataDir());
    EXPECT_EQ(archived, loose);
    for (const std::string& path : loose) EXPECT_EQ(ReadArchived(path), ReadBytes(DataDir() / path)) << path;
    PHYSFS_deinit();
}

TEST(Generator, SecondRunGivesIdenticalBytes) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("gw_assets_rerun_" + std::to_string(::getpid()));
    // The process id keeps concurrent runs apart, but a failed assertion below skips the final
    // cleanup and ids are reused, so leftovers are cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string command = std::string("\"") + GW_BINARY_DIR + "/gw_assetgen\" \"" + dir.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> files = ListFiles(dir / "data");
    EXPECT_EQ(files, ListFiles(DataDir()));
    for (const std::string& path : files)
        EXPECT_EQ(ReadBytes(dir / "data" / path), ReadBytes(DataDir() / path)) << path;
    for (const char* file : {"data.bin", "contact_sheet.png"})
        EXPECT_EQ(ReadBytes(dir / file), ReadBytes(std::filesystem::path(GW_BINARY_DIR) / file)) << file;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace assets_test
