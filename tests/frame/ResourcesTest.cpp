// Loading the generated game data: every texture, model and sound.
#include <filesystem>
#include "FrameTestSupport.h"
#include "frame/GameResources.h"
#include "frame/GameSound.h"

using namespace frametest;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // The fixture boots the game itself, because it wants the real data. The skip leaves SetUp at
    // once, so without that data there is no boot and the test bodies do not run.
    void SetUp() override {
        if (!std::filesystem::exists(GW_BINARY_DIR "/data")) GTEST_SKIP() << "game data not generated";
        harness::Boot(1, true);
    }
};

TEST_F(ResourcesTest, EveryTextureModelAndSoundIsLoadedByName) {
    using R = GameResources;
    // The handles are copied into this table, so it must be built after the boot has filled them.
    const std::pair<LTEXTURE, const char*> textures[] = {
        {R::bulletTexture, "bullet.bmp"},
        {R::blockTexture, "block.bmp"},
        {R::effectTexture, "effect.tga"},
        {R::hsfontTexture, "hsfont.bmp"},
        {R::charastandTexture, "charastand.bmp"},
        {R::charachipTexture, "charachip.bmp"},
        {R::cloudTexture, "cloud.tga"},
        {R::explodeTexture, "explode.tga"},
        {R::bgTexture, "bg.tga"},
    };
    for (const auto& [texture, file] : textures) {
        // An invalid handle stops the test here, before its file name is asked for.
        ASSERT_NE(texture, INVALID_HANDLE) << file;
        // Only a part of the name is compared, so a folder in front of the file name does no harm.
        EXPECT_NE(LunaHeadless::TextureFile(texture).find(file), std::string::npos) << file;
    }
    EXPECT_NE(R::fontSprite, INVALID_HANDLE);
    ASSERT_NE(R::backgroundModel, INVALID_HANDLE);
    EXPECT_NE(LunaHeadless::ModelFile(R::backgroundModel).find("cloud.x"), std::string::npos);
    // Each side has its own bank with a full set of effects, so every effect is loaded twice.
    for (int side = 0; side < 2; ++side)
        for (int id = 0; id < GameSound::kEffectCount; ++id)
            EXPECT_NE(GameSound::banks[side][id], INVALID_HANDLE) << id;
    EXPECT_NE(GameSound::battleTrack, INVALID_HANDLE);
    EXPECT_NE(GameSound::menuTrack, INVALID_HANDLE);
    // Loaded sounds already carry the default settings, 80 for music and 100 for effects.
    EXPECT_FLOAT_EQ(LunaHeadless::SoundVolume(GameSound::menuTrack), 80.0f);
    EXPECT_FLOAT_EQ(LunaHeadless::SoundVolume(GameSound::banks[1][3]), 100.0f);
}

TEST_F(ResourcesTest, ReleaseFreesEveryHandle) {
    g_Game.Release();
    EXPECT_EQ(GameResources::hsfontTexture, INVALID_HANDLE);
    EXPECT_EQ(GameResources::blockBatch, INVALID_HANDLE);
    EXPECT_EQ(GameResources::backgroundModel, INVALID_HANDLE);
    EXPECT_EQ(GameSound::banks[0][0], INVALID_HANDLE);
    int releases = 0;
    for (const LunaSoundEvent& e : LunaHeadless::SoundEvents())
        if (e.kind == LunaSoundEvent::Release) ++releases;
    // Both banks release every effect, and the battle and menu tracks add the last two.
    EXPECT_EQ(releases, 2 * GameSound::kEffectCount + 2);
}

}  // namespace

namespace {

// The resets a fresh start (and the test harness) relies on take every
// loaded handle back, the ones loaded last included.
TEST_F(ResourcesTest, ResetsEmptyEveryLoadedHandleAndTheSoundState) {
    using R = GameResources;
    // These come first because a handle that was never loaded would pass the checks after the
    // reset without proving anything.
    ASSERT_NE(R::textBatch, INVALID_HANDLE);
    ASSERT_NE(R::backgroundModel, INVALID_HANDLE);
    // Each value differs from the one expected after the reset, so a field the reset forgets keeps
    // its old number and fails.
    GameSound::cooldowns[1][3] = 2;
    GameSound::fadeCounter = 12;
    GameSound::musicVolume = 40.0f;
    GameSound::battleTrackId = 5;

    R::ResetHandles();
    GameSound::Reset();

    // The copies are taken after the reset. Batches, the font, the camera and the model fit in the
    // same array as the textures because handles of all kinds convert to one type.
    const LTEXTURE handles[] = {R::bulletTexture, R::renderTarget2, R::textTexture,    R::bulletBatch,
                                R::textBatch,     R::bgBatch3,      R::cloudBillboard, R::fontSprite,
                                R::systemFont,    R::camera,        R::backgroundModel};
    for (LTEXTURE handle : handles) EXPECT_EQ(handle, INVALID_HANDLE);
    // The id goes to 0 and not to the 2 of a booted game. Since a request for the current id loads
    // nothing, a leftover 2 would keep the next start from loading its model.
    EXPECT_EQ(R::backgroundModelId, 0);
    for (int side = 0; side < 2; ++side) {
        // The whole bank is checked, not just the slots that hold an effect.
        for (int id = 0; id < GameSound::kBankSize; ++id) {
            EXPECT_EQ(GameSound::banks[side][id], INVALID_HANDLE) << side << "," << id;
            EXPECT_EQ(GameSound::cooldowns[side][id], 0) << side << "," << id;
        }
    }
    EXPECT_EQ(GameSound::battleTrack, INVALID_HANDLE);
    EXPECT_EQ(GameSound::menuTrack, INVALID_HANDLE);
    EXPECT_EQ(GameSound::fadeCounter, 0);
    // The sound state returns to 100; the default of 80 belongs to the settings, which apply it
    // when the game starts.
    EXPECT_EQ(GameSound::musicVolume, 100.0f);
    EXPECT_EQ(GameSound::battleTrackId, 2);
}

}  // namespace
