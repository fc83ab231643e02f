// The fade records and a hand-over between two scenes.
#include "FrameTestSupport.h"
#include "frame/GameResources.h"
#include "menus/Script_CharactorSelect.h"

using namespace frametest;

namespace {

// Follows the fade records through whole frames and reads the alpha of the quads they leave in
// hsfontBatch. A fade is started from a scene's update or by the test itself, game.Frame()
// advances and draws it, and FadeQuads then shows what that one frame queued. The hand-over tests
// add a second scene to see which one runs, and what covers the screen, around the switch.
uint32_t Alpha(uint32_t colour) { return colour >> 24; }

class FadeTest : public BootedGame {
protected:
    // Boot makes the title the current scene, so the bare test scene must be put in place after
    // it.
    void SetUp() override {
        BootedGame::SetUp();
        game.currentScene = &from;
    }
    const std::vector<LunaQuad>& FadeQuads() { return LunaHeadless::Queued(GameResources::hsfontBatch); }
    TestScene from, to;
};

// Alpha is 10 per frame, capped at 255: frame 25 draws 250 and frame 26 would reach 260. The last
// two of the 32 frames draw nothing, and the record has left the live list.
TEST_F(FadeTest, FadeOutRisesByTenAndIsDrawnThirtyFrames) {
    from.onUpdate = [&] {
        game.StartFadeOut();
        // Keeps the fade from starting again in the next frame. The assignment destroys the
        // closure that is running, so it has to stay the last statement.
        from.onUpdate = nullptr;
    };
    std::vector<uint32_t> alphas;
    for (int f = 0; f < 32; ++f) {
        game.Frame();
        if (!FadeQuads().empty()) alphas.push_back(Alpha(FadeQuads()[0].colour));
    }
    ASSERT_EQ(alphas.size(), 30u);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(alphas[i], 10u * (i + 1)) << i;
    for (int i = 25; i < 30; ++i) EXPECT_EQ(alphas[i], 255u) << i;
    EXPECT_EQ(game.LiveCount(), 0);
}

// The first drawn alpha has already fallen one step, to 239, and the fifteenth is 255 - 240 = 15;
// another step would go below zero.
TEST_F(FadeTest, FadeInFallsBySixteenAndIsDrawnFifteenFrames) {
    from.onUpdate = [&] {
        game.StartFadeIn();
        from.onUpdate = nullptr;
    };
    std::vector<uint32_t> alphas;
    for (int f = 0; f < 20; ++f) {
        game.Frame();
        if (!FadeQuads().empty()) alphas.push_back(Alpha(FadeQuads()[0].colour));
    }
    ASSERT_EQ(alphas.size(), 15u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(alphas[i], 255u - 16u * (i + 1)) << i;
}

TEST_F(FadeTest, FadeCoversTheScreenInUiColourNine) {
    game.StartFadeOut();
    game.Frame();
    const auto& palette = g_CharactorSelect.palette;
    ASSERT_EQ(FadeQuads().size(), 1u);
    const LunaQuad& q = FadeQuads()[0];
    EXPECT_EQ(q.colour & 0xFFFFFFu,
              static_cast<uint32_t>(palette.red[9] << 16 | palette.green[9] << 8 | palette.blue[9]));
    EXPECT_FLOAT_EQ(q.dst.x, 0);
    EXPECT_FLOAT_EQ(q.dst.y, 0);
    EXPECT_FLOAT_EQ(q.dst.w, 640);
    EXPECT_FLOAT_EQ(q.dst.h, 480);
    EXPECT_FLOAT_EQ(q.src.x, 1);
    EXPECT_FLOAT_EQ(q.src.w, 1);
}

// Red becomes 200 after the start but before the first draw, so the old colour in the quad shows
// that the record keeps its own copy.
TEST_F(FadeTest, ColourIsReadWhenTheFadeStarts) {
    g_CharactorSelect.palette.red[9] = 1;
    g_CharactorSelect.palette.green[9] = 2;
    g_CharactorSelect.palette.blue[9] = 3;
    game.StartFadeIn();
    g_CharactorSelect.palette.red[9] = 200;
    game.Frame();
    ASSERT_EQ(FadeQuads().size(), 1u);
    EXPECT_EQ(FadeQuads()[0].colour & 0xFFFFFFu, 0x010203u);
}

// The common protocol: leave counter 1 on the decision with the fade-out,
// switch when it reads 30 with the fade-in.
TEST_F(FadeTest, HandOverAtThirtyShowsTheOpaqueFadeInTheSwitchingFrame) {
    int32_t leave = 0;
    int updatesOfNewScene = 0;
    to.onUpdate = [&] { ++updatesOfNewScene; };
    from.onUpdate = [&] {
        if (leave == 0) {
            leave = 1;
            game.StartFadeOut();
        } else if (leave == 30) {
            game.currentScene = &to;
            game.StartFadeIn();
        }
        // The decision frame also counts, leaving 2 behind, so from then on frame n reads n and
        // the switch falls in frame 30.
        if (leave >= 1) ++leave;
    };
    for (int f = 0; f < 29; ++f) game.Frame();  // the decision and 28 more
    EXPECT_EQ(game.currentScene, &from);
    ASSERT_EQ(FadeQuads().size(), 1u);
    EXPECT_EQ(Alpha(FadeQuads()[0].colour), 255u);

    game.Frame();  // counter reads 30: the switch
    EXPECT_EQ(game.currentScene, &to);
    // The old scene's update made the switch, so the new scene gets its first update only in the
    // next frame.
    EXPECT_EQ(updatesOfNewScene, 0);
    ASSERT_EQ(FadeQuads().size(), 2u);
    EXPECT_EQ(Alpha(FadeQuads()[0].colour), 239u);  // the fade-in, queued first
    EXPECT_EQ(Alpha(FadeQuads()[1].colour), 255u);  // covered by the fade-out

    game.Frame();
    EXPECT_EQ(updatesOfNewScene, 1);
    // The fade-out drew its thirtieth and last quad in the switching frame; the fade-in goes on
    // alone, 239 - 16 = 223.
    ASSERT_EQ(FadeQuads().size(), 1u);
    EXPECT_EQ(Alpha(FadeQuads()[0].colour), 223u);
}

TEST_F(FadeTest, HandOverWithAFullPoolSwitchesWithoutFades) {
    CustomTemplate(30, 0);
    // Uses up the pool until CreateObject returns null, so neither fade can get a record. The
    // scene change must not depend on one.
    while (game.CreateObject(30, 100, 100, 0, 0, 0, 0)) {}
    from.onUpdate = [&] {
        game.StartFadeOut();
        game.currentScene = &to;
        game.StartFadeIn();
    };
    game.Frame();
    EXPECT_EQ(game.currentScene, &to);
    EXPECT_TRUE(FadeQuads().empty());
}

}  // namespace
