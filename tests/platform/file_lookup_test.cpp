// Where the file lookup finds a file, in order of its places.
#include <gtest/gtest.h>
#include "LunaFile.h"
#include "platform_fixture.h"
#include "zip_writer.h"

namespace platform_test {
namespace {

class FileLookupTest : public PlatformTest {
protected:
    std::string LoadText(const std::string& name, std::string* where = nullptr) {
        std::vector<uint8_t> bytes;
        if (!LunaFile::Load(name, bytes, where)) return "<none>";
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(FileLookupTest, EachPlaceIsTriedInOrder) {
    struct Case {
        bool loose, archive, sub, bare;
        const char* expected;
    };
    // Each of the first five rows takes away the place that won the row before, which walks the
    // order loose, archive, sub, bare, nothing. The last row shows that a loose file is enough by
    // itself.
    const Case cases[] = {
        {true, true, true, true, "loose"},      {false, true, true, true, "archive"},
        {false, false, true, true, "sub"},      {false, false, false, true, "bare"},
        {false, false, false, false, "<none>"}, {true, false, false, false, "loose"},
    };
    int index = 0;
    for (const auto& c : cases) {
        // A directory per case keeps the files of one case from answering the next.
        auto dir = base_ / std::to_string(index++);
        std::filesystem::create_directories(dir);
        if (c.loose) WriteText(dir / "data/texture/a.bmp", "loose");
        // The archive always exists; only the entry differs.
        WriteBytes(dir / "data.bin", StoredZip({{c.archive ? "texture/a.bmp" : "texture/other.bmp", "archive"}}));
        if (c.sub) WriteText(dir / "texture/a.bmp", "sub");
        if (c.bare) WriteText(dir / "a.bmp", "bare");
        LunaHeadless::SetBaseDirectory(dir.string());
        LunaFile::SetLoadPath("texture");
        // index has already been raised, so the trace shows one more than the directory's name:
        // the case in directory 0 is traced as 1.
        SCOPED_TRACE(index);
        EXPECT_EQ(LoadText("a.bmp"), c.expected);
    }
    EXPECT_TRUE(LogMentions("texture/a.bmp"));
}

TEST_F(FileLookupTest, WhereNamesTheSource) {
    WriteBytes(base_ / "data.bin", StoredZip({{"se/hit.wav", "RIFF"}}));
    LunaFile::SetLoadPath("se");
    std::string where;
    EXPECT_EQ(LoadText("hit.wav", &where), "RIFF");
    EXPECT_EQ(where, "data.bin:se/hit.wav");
    // The name was just served from the archive; the new loose file must win at the next load, so
    // an earlier answer may not be remembered.
    WriteText(base_ / "data/se/hit.wav", "loose");
    EXPECT_EQ(LoadText("hit.wav", &where), "loose");
    EXPECT_EQ(where, base_.string() + "/data/se/hit.wav");
}

// With an empty path no separator may be put before the name: the entry is "top.txt", not
// "/top.txt", and the loose file is data/top.txt.
TEST_F(FileLookupTest, EmptyLoadPathUsesTheBareNameEverywhere) {
    WriteBytes(base_ / "data.bin", StoredZip({{"top.txt", "archive"}}));
    LunaFile::SetLoadPath("");
    EXPECT_EQ(LoadText("top.txt"), "archive");
    WriteText(base_ / "data/top.txt", "loose");
    EXPECT_EQ(LoadText("top.txt"), "loose");
}

TEST_F(FileLookupTest, MissingOrCorruptArchiveFallsBackToLooseFiles) {
    LunaFile::SetLoadPath("x");
    WriteText(base_ / "x/cloud.x", "sub");
    EXPECT_EQ(LoadText("cloud.x"), "sub");
    // The first load ran with no archive present. Now data.bin exists but cannot be read as one,
    // and the lookup must go on to the later places and name the archive in the log.
    WriteText(base_ / "data.bin", "this is not a zip file");
    EXPECT_EQ(LoadText("cloud.x"), "sub");
    EXPECT_TRUE(LogMentions("data.bin"));
}

TEST_F(FileLookupTest, ArchiveIsReadAgainAfterShutdown) {
    WriteBytes(base_ / "data.bin", StoredZip({{"bgm/a.ogg", "one"}, {"bgm/b.ogg", "two"}}));
    LunaFile::SetLoadPath("bgm");
    EXPECT_EQ(LoadText("b.ogg"), "two");
    // The second load has to open the archive again, and it asks for the other entry so that text
    // kept from the first load could not satisfy it. The load path outlives Shutdown, whereas
    // LunaHeadless::Reset empties it.
    LunaFile::Shutdown();
    EXPECT_EQ(LoadText("a.ogg"), "one");
    EXPECT_EQ(LunaFile::GetLoadPath(), "bgm");
}

// The two names replace "data" and "data.bin" and are not added to them: the file under data/ is
// passed over although it is loose. The order stays the same, so a loose file in assets then beats
// the packed one.
TEST_F(FileLookupTest, PackFileNamesTheDirectoryAndArchive) {
    LunaFile::SetPackFile(0, "assets", "pack.zip");
    WriteBytes(base_ / "pack.zip", StoredZip({{"se/a.wav", "packed"}}));
    WriteText(base_ / "data/se/a.wav", "ignored");
    LunaFile::SetLoadPath("se");
    EXPECT_EQ(LoadText("a.wav"), "packed");
    WriteText(base_ / "assets/se/a.wav", "assets");
    EXPECT_EQ(LoadText("a.wav"), "assets");
}

}  // namespace
}  // namespace platform_test
