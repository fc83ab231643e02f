// Data files that claim more than any file of the game: each is refused
// with a log line before its contents are allocated, and an allocation that
// fails anyway is an error, not an abort. The work that could eat memory
// runs in a child whose address space is bounded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LunaFile.h"
#include "LunaModelEx.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "bounded_child.h"
#include "luna_core.h"
#include "platform_fixture.h"
#include "tampered_files.h"
#include "xfile_reader.h"

namespace platform_test {
namespace {

namespace fs = std::filesystem;

// Room for the work's genuine allocations, far below what the claims ask for.
constexpr uint64_t kHeadroom = 96u << 20;
// Held in 64 bits so that 100 times this does not wrap.
constexpr uint64_t kGigabyte = 1u << 30;

// In the child: a failed expectation says so on stderr and fails the child.
bool Check(bool condition, const std::string& what) {
    // Only the exit status gets back to the parent. A GoogleTest expectation failing in the child
    // would be noted in the child's copy of the test state and lost, hence stderr and a bool.
    if (!condition) std::fprintf(stderr, "child: %s\n", what.c_str());
    return condition;
}

bool LoadRefused(const std::string& name, const std::string& logged) {
    // A refusal must return false, leave the buffer empty and write the log line. The log is
    // looked at here, inside the child, because the parent's memory does not receive the child's
    // log lines.
    std::vector<uint8_t> bytes;
    const bool loaded = LunaFile::Load(name, bytes);
    return Check(!loaded && bytes.empty(), name + " was loaded") &&
           Check(LogMentions(logged), "no log line with \"" + logged + "\"");
}

class DataLimits : public PlatformTest {
protected:
    // A sparse file: its size costs no disk.
    bool Sparse(const fs::path& path, uint64_t size) {
        fs::create_directories(path.parent_path());
        // resize_file needs an existing file, so an empty one is written first and then stretched.
        // The error_code form turns a file system that refuses into false instead of an exception.
        WriteText(path, "");
        std::error_code error;
        fs::resize_file(path, size, error);
        return !error;
    }
};

TEST_F(DataLimits, LooseFilesPastTheLimitAreRefused) {
    struct Case {
        uint64_t size;
        bool loads;
    };
    // The limit itself still loads and one byte more does not. 100 GB is a multiple of 4 GB, so a
    // size cut to 32 bits would read as 0 and slip past the check.
    const Case cases[] = {{luna::kMaxAssetBytes, true}, {luna::kMaxAssetBytes + 1, false}, {100 * kGigabyte, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        if (!Sparse(base_ / "data/texture/bg.tga", c.size)) GTEST_SKIP() << "no sparse files here";
        LunaFile::SetLoadPath("texture");
        // The empty string is Run's success value; anything else is its account of how the child
        // failed, which the expectation then prints.
        EXPECT_EQ(bounded::Run(
                      kHeadroom,
                      [&] {
                          // The texture loader is tried as well, since it must pass the refusal on
                          // as an invalid handle.
                          if (!c.loads) {
                              return LoadRefused("bg.tga",
                                                 "file refused: " + (base_ / "data/texture/bg.tga").string()) &&
                                     Check(LunaTexture::CreateFromFile("bg.tga", 0, 0) == INVALID_HANDLE, "a texture");
                          }
                          std::vector<uint8_t> bytes;
                          return Check(LunaFile::Load("bg.tga", bytes) && bytes.size() == c.size, "not loaded whole");
                      }),
                  "");
    }
}

TEST_F(DataLimits, ArchiveEntryClaimingAGigabyteIsRefusedBeforeInflating) {
    // The archive states a gigabyte for its entry. The refusal must rest on that stated size,
    // because inflating first would already need the memory. The test writes no loose file of that
    // name, so the load goes to the archive.
    WriteBytes(base_ / "data.bin", ClaimingZip("texture/bg.tga", static_cast<uint32_t>(kGigabyte)));
    LunaFile::SetLoadPath("texture");
    EXPECT_EQ(bounded::Run(kHeadroom, [] { return LoadRefused("bg.tga", "file refused: data.bin:texture/bg.tga"); }),
              "");
}

TEST_F(DataLimits, PicturesPastTheLimitsAreRefusedBeforeTheirPixels) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool decodes;
    };
    // An RLE picture passes the size-against-bytes test with a 128th of its
    // pixels' worth of packets.
    const std::vector<Case> cases = {
        {"bmp 100000 x 100000", BmpHeader(100000, 100000), false},
        {"bmp 100000 x -100000", BmpHeader(100000, -100000), false},
        {"tga 16384 x 16384", RleTga(16384, 16384, 16384 * 16384 / 128 / 4 * 5 / 4), false},
        {"tga 4096 x 4096", RleTga(4096, 4096, 4096 * 4096 / 128), false},
        {"tga 65535 x 2", RleTga(65535, 2, 2000), false},
        {"tga 4096 x 1024", RleTga(4096, 1024, 4096 * 1024 / 128), true},
        {"tga 2048 x 2048", RleTga(2048, 2048, 2048 * 2048 / 128), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bounded::Run(kHeadroom,
                               [&] {
                                   luna::Image image;
                                   std::string error;
                                   const bool decoded = luna::DecodeImage(c.file, image, error);
                                   if (c.decodes) return Check(decoded, error);
                                   // The error has to speak of the size. A refusal for missing
                                   // data or a failed allocation would mean that the limit was not
                                   // what stopped it.
                                   return Check(!decoded && error.find("size") != std::string::npos,
                                                "not refused: " + error);
                               }),
                  "");
    }
}

TEST_F(DataLimits, FailedAllocationsWhileLoadingAreLoggedErrors) {
    // Without the bound the allocations would succeed and there would be no failure to look at.
    if (!bounded::kAddressSpaceBound) GTEST_SKIP() << "no address-space bound under a sanitizer";
    // Each needs some 16 MB, the child may grow by 4.
    constexpr uint64_t kTight = 4u << 20;
    // Its 32768 packets make a small file that loads within 4 MB, while the decoded picture needs
    // 2048 x 2048 x 4 bytes = 16 MB. So the read succeeds and the decoding runs out.
    WriteBytes(base_ / "data/texture/big.tga", RleTga(2048, 2048, 2048 * 2048 / 128));
    ASSERT_TRUE(Sparse(base_ / "data/texture/full.bmp", luna::kMaxAssetBytes));
    LunaFile::SetLoadPath("texture");
    EXPECT_EQ(bounded::Run(kTight,
                           [] {
                               std::vector<uint8_t> file;
                               if (!Check(LunaFile::Load("big.tga", file), "big.tga not loaded")) return false;
                               luna::Image image;
                               std::string error;
                               return Check(!luna::DecodeImage(file, image, error) && error == "out of memory",
                                            "decoded: " + error);
                           }),
              "");
    // A file of exactly the permitted size passes the limit, so here it is the read buffer's
    // allocation that fails.
    EXPECT_EQ(bounded::Run(kTight, [] { return LoadRefused("full.bmp", "out of memory reading"); }), "");
}

TEST_F(DataLimits, FontPagesAreBoundedInNumberAndTexels) {
    std::string list = "LFD 1\n";
    // Even entries name the page that fits and odd ones the huge page, 64 in all, so both kinds
    // come up before the list is cut.
    for (int i = 0; i < 64; ++i) list += "page " + std::string(i % 2 ? "huge" : "fit") + "\n";
    std::vector<std::string> pages;
    ASSERT_TRUE(luna::ParseFontPages(Bytes(list), pages));
    // Too long a list is shortened, not rejected: parsing succeeds and keeps the first
    // kMaxFontPages names.
    EXPECT_EQ(pages.size(), luna::kMaxFontPages);

    WriteText(base_ / "data/texture/font.lfd", list);
    WriteBytes(base_ / "data/texture/huge.tga", RleTga(16384, 16384, 16384 * 16384 / 128 / 4 * 5 / 4));
    WriteBytes(base_ / "data/texture/fit.tga", RleTga(2048, 2048, 2048 * 2048 / 128));
    LunaFile::SetLoadPath("texture");
    EXPECT_EQ(bounded::Run(kHeadroom,
                           [] {
                               // The font survives both limits. A huge page is refused by itself
                               // and loading goes on; once the fitting pages together reach the
                               // texel bound, the rest are left out.
                               const LFONTSPRITE font =
                                   LunaFontSprite::CreateFromFile("font.lfd", ".tga", 1, 1024, 0, 14);
                               return Check(font != INVALID_HANDLE, "no font") &&
                                      Check(LogMentions("huge.tga (bad TGA size)"), "the huge page is not refused") &&
                                      Check(LogMentions("pages from fit.tga on left out"), "no page left out");
                           }),
              "");
}

TEST_F(DataLimits, ModelsClaimingMoreThanTheyHoldAreRefused) {
    WriteText(base_ / "data/x/cloud.x", XClaimingVertices("2000000000"));
    // Pins how little the file holds: 56 bytes cannot carry two billion vertices, although that
    // count still fits a signed 32-bit number.
    ASSERT_EQ(fs::file_size(base_ / "data/x/cloud.x"), 56u);
    LunaFile::SetLoadPath("x");
    EXPECT_EQ(LunaModelEx::CreateFromFile("cloud.x", 2, 0, 15, 0), INVALID_HANDLE);
    EXPECT_TRUE(LogMentions("model not loaded: cloud.x (2000000000 vertices"));
}

// The limits leave every genuine file far inside them.
TEST_F(DataLimits, GenuineDataIsFarInside) {
    const fs::path data = GW_BINARY_DIR "/data";
    ASSERT_TRUE(fs::is_directory(data));
    LunaHeadless::SetBaseDirectory(GW_BINARY_DIR "/");
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), data).generic_string();
        SCOPED_TRACE(relative);
        // Genuine files must stay under an eighth of each limit, so data can grow a good deal
        // before a limit has to move.
        EXPECT_LT(entry.file_size(), luna::kMaxAssetBytes / 8);
        std::vector<uint8_t> bytes;
        // With an empty load path the name is taken from the data directory's root, which suits
        // the relative paths of the walk.
        LunaFile::SetLoadPath("");
        ASSERT_TRUE(LunaFile::Load(relative, bytes));
        const std::string extension = entry.path().extension().string();
        if (extension == ".bmp" || extension == ".tga") {
            luna::Image image;
            std::string error;
            ASSERT_TRUE(luna::DecodeImage(bytes, image, error)) << error;
            // Widened before multiplying, so a large picture cannot wrap to a small product and
            // pass.
            EXPECT_LE(static_cast<uint64_t>(image.width) * image.height, luna::kMaxImageTexels / 8);
        } else if (extension == ".x") {
            std::vector<luna::MeshData> meshes;
            std::string error;
            EXPECT_TRUE(luna::ReadXFile(bytes.data(), bytes.size(), meshes, error)) << error;
            EXPECT_LT(bytes.size(), luna::kMaxXFileBytes / 8);
        }
        ++checked;
    }
    // An empty directory would otherwise pass without a single file looked at.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace platform_test
