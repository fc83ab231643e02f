// The 3D backdrop: set-up, the drifting model copies and the composed quad.
#include <string>
#include <vector>
#include "LunaHeadless.h"
#include "draw/DrawFixture.h"

namespace {

// Checks the 3D backdrop through the list of render events that the headless library records.
// EventsOf cuts out the events that one call adds and OfKind narrows them to one kind, keeping
// their order; the composed picture is read separately, as a quad queued on targetBatch2. Some
// tests call DrawBackground alone, others the whole Draw, which also acts on backdropRequest and
// fastFlag. The flags and the begin-scene failure switch are global, so the fixture resets them
// around the tests.
class BackdropTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        g_Main.backdropRequest = 0;
        g_Game.fastFlag = false;
    }
    void TearDown() override {
        LunaHeadless::SetBeginSceneFails(false);
        g_Game.fastFlag = false;
    }
    // The render events that a call adds.
    template <typename F>
    static std::vector<LunaRenderEvent> EventsOf(F call) {
        // The list must only grow during the call: its old size is the offset of the first new
        // event, so a call that emptied the list would leave that offset past the end.
        const size_t before = LunaHeadless::CurrentFrameEvents().size();
        call();
        const auto& all = LunaHeadless::CurrentFrameEvents();
        return std::vector<LunaRenderEvent>(all.begin() + static_cast<long>(before), all.end());
    }
    static std::vector<LunaRenderEvent> OfKind(const std::vector<LunaRenderEvent>& events, LunaRenderEvent::Kind kind) {
        std::vector<LunaRenderEvent> out;
        for (const auto& e : events) {
            if (e.kind == kind) out.push_back(e);
        }
        return out;
    }
};

TEST_F(BackdropTest, CopiesDriftOneSpacingPerLoop) {
    // z0 falls by 1/8 a frame from -400 and wraps after 1600 frames, when 1600 / 8 = 200 equals
    // the spacing of the copies. Frame 3201 leaves 1, so -400 - 0.125 = -400.125. Frame -1 keeps
    // its negative remainder and gives -399.875.
    const struct {
        int frame;
        float z0;
    } cases[] = {{0, -400},   {1600, -400},      {-1, -399.875f},  {8, -401},
                 {800, -500}, {1599, -599.875f}, {3201, -400.125f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        g_Main.backdropFrame = c.frame;
        const auto moves = OfKind(EventsOf([] { g_Main.DrawBackground(); }), LunaRenderEvent::ModelTranslation);
        ASSERT_EQ(moves.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // At frame 800 the four copies stand at z -500, -300, -100 and 100, each with an x
            // that is 200 more than its z.
            const float z = c.z0 + 200.0f * i;
            EXPECT_FLOAT_EQ(moves[i].values[2], z);
            EXPECT_FLOAT_EQ(moves[i].values[0], z + 200.0f);
            EXPECT_FLOAT_EQ(moves[i].values[1], 0.0f);
        }
    }
}

TEST_F(BackdropTest, RendersIntoTheTargetThenQueuesOneFullScreenQuad) {
    const auto events = EventsOf([] { g_Main.DrawBackground(); });
    // Model events are left out because they are counted on their own below. What remains is a
    // fixed order, with the second clear after the render and before the scene ends.
    std::vector<LunaRenderEvent::Kind> kinds;
    for (const auto& e : events) {
        if (e.kind != LunaRenderEvent::ModelTranslation && e.kind != LunaRenderEvent::ModelRender)
            kinds.push_back(e.kind);
    }
    const std::vector<LunaRenderEvent::Kind> expected = {
        LunaRenderEvent::SetTarget, LunaRenderEvent::Clear,    LunaRenderEvent::BeginScene, LunaRenderEvent::Render,
        LunaRenderEvent::Clear,     LunaRenderEvent::EndScene, LunaRenderEvent::ResetTarget};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(events.front().handle, GameResources::renderTarget2);
    const auto clears = OfKind(events, LunaRenderEvent::Clear);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0].count, 3);
    EXPECT_EQ(clears[0].colour, 0xFF54403Du);
    EXPECT_EQ(clears[1].count, 2);
    EXPECT_FLOAT_EQ(clears[1].values[0], 32767.0f);
    EXPECT_EQ(OfKind(events, LunaRenderEvent::ModelRender).size(), 4u);

    const auto quads = drawtest::Queued(GameResources::targetBatch2);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(drawtest::SameRect(quads[0].dst, {0, 0, 640, 480}));
    EXPECT_TRUE(drawtest::SameRect(quads[0].src, {0, 0, 1024, 1024}));
    EXPECT_EQ(quads[0].colour, 0xFFFFFFFFu);
}

TEST_F(BackdropTest, FailedBeginSceneStillShowsTheClearedTarget) {
    LunaHeadless::SetBeginSceneFails(true);
    // Without a scene the models and the second clear drop out, but the target is still reset and
    // its quad still queued.
    const auto events = EventsOf([] { g_Main.DrawBackground(); });
    EXPECT_TRUE(OfKind(events, LunaRenderEvent::ModelRender).empty());
    EXPECT_EQ(OfKind(events, LunaRenderEvent::Clear).size(), 1u);
    EXPECT_EQ(OfKind(events, LunaRenderEvent::ResetTarget).size(), 1u);
    EXPECT_EQ(drawtest::Queued(GameResources::targetBatch2).size(), 1u);
}

TEST_F(BackdropTest, RequestSetsUpModelCameraLightAndFog) {
    g_Main.backdropRequest = 1;
    const auto events = EventsOf([] { g_Main.Draw(); });
    EXPECT_NE(LunaHeadless::ModelFile(GameResources::backgroundModel).find("build.x"), std::string::npos);
    const auto fog = OfKind(events, LunaRenderEvent::Fog);
    ASSERT_EQ(fog.size(), 1u);
    EXPECT_EQ(fog[0].colour, 0xFF54403Du);
    EXPECT_FLOAT_EQ(fog[0].values[0], 0.0f);
    EXPECT_FLOAT_EQ(fog[0].values[1], 300.0f);
    EXPECT_EQ(OfKind(events, LunaRenderEvent::Camera).size(), 1u);
    EXPECT_FALSE(OfKind(events, LunaRenderEvent::Light).empty());

    // A second set-up keeps the loaded model.
    const LMODEL model = GameResources::backgroundModel;
    g_Main.Draw();
    EXPECT_EQ(GameResources::backgroundModel, model);

    ClearBatches();
    g_Main.backdropRequest = 0;
    const auto plain = EventsOf([] { g_Main.Draw(); });
    EXPECT_TRUE(OfKind(plain, LunaRenderEvent::Fog).empty());
    EXPECT_EQ(OfKind(plain, LunaRenderEvent::ModelRender).size(), 4u);
}

TEST_F(BackdropTest, FastFlagSkipsTheBackdrop) {
    // The flag wins over a request made for the same draw: no fog, no models and no quad appear.
    g_Game.fastFlag = true;
    g_Main.backdropRequest = 1;
    const auto events = EventsOf([] { g_Main.Draw(); });
    EXPECT_TRUE(OfKind(events, LunaRenderEvent::ModelRender).empty());
    EXPECT_TRUE(OfKind(events, LunaRenderEvent::Fog).empty());
    EXPECT_TRUE(drawtest::Queued(GameResources::targetBatch2).empty());
}

}  // namespace
