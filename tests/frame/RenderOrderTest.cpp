// The fixed layer order of the batches and the render pass of a frame.
#include <string>
#include "FrameTestSupport.h"
#include "frame/GameResources.h"
#include "frame/GameText.h"
#include "LunaTexture.h"

using namespace frametest;

namespace {

using R = GameResources;
using Event = LunaRenderEvent;

// A compact reading of the render events between BeginScene and Present.
std::vector<std::string> Describe(const std::vector<Event>& events) {
    // The table is built on each call, not kept static, so it reads the handles as they stand
    // after the current test's boot.
    const std::pair<int32_t, const char*> names[] = {
        {R::bgBatch0, "bg0"},         {R::targetBatch1, "target1"},
        {R::targetBatch2, "target2"}, {R::cloudBillboard, "billboard"},
        {R::bgBatch1, "bg1"},         {R::effectBatch1, "effect1"},
        {R::cloudBatch, "cloud"},     {R::charachipBatch, "charachip"},
        {R::explodeBatch, "explode"}, {R::blockBatch, "block"},
        {R::bulletBatch, "bullet"},   {R::charastandBatch, "charastand"},
        {R::effectBatch2, "effect2"}, {R::effectBatch3, "effect3"},
        {R::effectBatch4, "effect4"}, {R::hsfontBatch, "hsfont"},
        {R::textBatch, "text"},
    };
    auto name = [&](int32_t handle) -> std::string {
        for (const auto& [h, n] : names)
            if (h == handle) return n;
        // An unlisted handle keeps its number, so an unexpected batch shows up in the failed
        // comparison instead of vanishing.
        return "?" + std::to_string(handle);
    };
    std::vector<std::string> out;
    bool inScene = false;
    for (const Event& e : events) {
        if (e.kind == Event::BeginScene) inScene = true;
        // The flag is never cleared again, so events after EndScene are kept too, and Present
        // still ends the list.
        if (!inScene) continue;
        switch (e.kind) {
            // For this kind the count is a success flag: zero means the scene could not be begun.
            case Event::BeginScene: out.push_back(e.count ? "begin" : "begin-failed"); break;
            case Event::EndScene: out.push_back("end"); break;
            case Event::Clear: out.push_back("clear" + std::to_string(e.count)); break;
            case Event::SetTarget: out.push_back(e.handle == R::renderTarget1 ? "target rt1" : "target ?"); break;
            case Event::ResetTarget: out.push_back("backbuffer"); break;
            case Event::Render: out.push_back(name(e.handle)); break;
            case Event::Filter: out.push_back(e.count ? "linear" : "point"); break;
            case Event::Blend: out.push_back("blend" + std::to_string(e.count)); break;
            case Event::Present: out.push_back("present"); break;
            default: break;
        }
    }
    return out;
}

class RenderOrderTest : public BootedGame {};

TEST_F(RenderOrderTest, BatchesRenderInTheFixedLayerOrder) {
    game.Frame();
    game.Frame();
    // bg0 goes into render target 1, then the back buffer is set again for all that follows. The
    // linear filter holds from there through bg1 and comes back only for effect3, and blend7
    // covers effect4 alone. Each switch is paired with its way back, so a batch added in between
    // takes on the state around it.
    const std::vector<std::string> expected = {
        "begin",   "backbuffer", "point",   "blend1", "clear3",    "target rt1", "bg0",     "backbuffer", "linear",
        "target1", "clear2",     "target2", "clear2", "billboard", "bg1",        "point",   "clear2",     "effect1",
        "cloud",   "charachip",  "explode", "block",  "bullet",    "charastand", "effect2", "linear",     "effect3",
        "point",   "blend7",     "effect4", "blend1", "hsfont",    "text",       "end",     "present"};
    EXPECT_EQ(Describe(LunaHeadless::LastFrameEvents()), expected);
}

TEST_F(RenderOrderTest, EmptyFrameIsClearedAndPresented) {
    TestScene empty;
    game.currentScene = &empty;
    game.Frame();
    game.Frame();
    bool cleared = false;
    for (const Event& e : LunaHeadless::LastFrameEvents()) {
        // Only the clear with count 3 is held to the background colour; the later clears with
        // count 2 are not looked at. The flag makes the test fail if no such clear was recorded.
        if (e.kind == Event::Clear && e.count == 3) {
            EXPECT_EQ(e.colour, 0xFF802080u);
            cleared = true;
        }
        if (e.kind == Event::Render) {
            // Empty batches may still be rendered, but with no quads in them.
            EXPECT_EQ(e.count, 0);
        }
    }
    EXPECT_TRUE(cleared);
    EXPECT_EQ(LunaHeadless::LastFrameEvents().back().kind, Event::Present);
}

TEST_F(RenderOrderTest, FailedBeginSceneRendersNothingButPresents) {
    LunaHeadless::SetBeginSceneFails(true);
    game.Frame();
    game.Frame();
    // Describe starts at the BeginScene event even when it failed, so any render or clear after
    // the failure would appear here.
    EXPECT_EQ(Describe(LunaHeadless::LastFrameEvents()), (std::vector<std::string>{"begin-failed", "present"}));
}

TEST_F(RenderOrderTest, SceneDrawingComesBeforeTheRecordsAndBatchesStartEmpty) {
    TestScene scene;
    scene.onDraw = [] { DrawString(0, 0, "AB", 8, 8, 0xFFFFFFFF); };
    game.currentScene = &scene;
    // The record shares the batch of the string, so the place of its quad in the queue shows which
    // was drawn first.
    CustomTemplate(30, 0).batch = R::hsfontBatch;
    game.CreateObject(30, 300, 300, 0, 0, 0, 0);
    for (int f = 0; f < 2; ++f) {
        game.Frame();
        const auto& quads = LunaHeadless::Queued(R::hsfontBatch);
        // Two quads for the letters of AB and one for the record. Were the batch not emptied
        // between frames, the second round would find six.
        ASSERT_EQ(quads.size(), 3u) << f;
        EXPECT_FLOAT_EQ(quads[0].dst.x, 0);
        EXPECT_FLOAT_EQ(quads[2].dst.x, 292);
    }
    std::vector<int32_t> rendered;
    for (const Event& e : LunaHeadless::LastFrameEvents())
        if (e.kind == Event::Render && e.handle == R::hsfontBatch) rendered.push_back(e.count);
    // One render of three quads: the batch goes out once per frame, with the string and the record
    // together.
    EXPECT_EQ(rendered, (std::vector<int32_t>{3}));
}

TEST_F(RenderOrderTest, BatchesSitOnTheirTextures) {
    EXPECT_NE(R::textTexture, INVALID_HANDLE);
    EXPECT_NE(R::renderTarget2, INVALID_HANDLE);
    EXPECT_EQ(LunaTexture::GetWidth(R::textTexture), 512);
    EXPECT_EQ(LunaTexture::GetWidth(R::renderTarget1), 1024);
    EXPECT_EQ(LunaSprite::GetCapacity(R::blockBatch), 15000 / 6);
    // This is the id after boot, which the next test counts on for its call that must do nothing.
    EXPECT_EQ(R::backgroundModelId, 2);
}

TEST_F(RenderOrderTest, BackgroundModelIsReplacedOnceByBuild) {
    std::filesystem::create_directories(harness::WorkDir() + "x");
    // A text model of one triangle: three vertices, then one face with three indices. It is
    // written after the boot, so no model is loaded yet.
    WriteFile(harness::WorkDir() + "x/build.x", "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n");
    game.resources.SetBackgroundModel(2);  // already the current id
    EXPECT_EQ(R::backgroundModel, INVALID_HANDLE);
    game.resources.SetBackgroundModel(4);
    const LMODEL first = R::backgroundModel;
    ASSERT_NE(first, INVALID_HANDLE);
    EXPECT_EQ(LunaHeadless::ModelFile(first), "build.x");
    game.resources.SetBackgroundModel(4);
    // The same handle shows that asking for the current id again does not load the file a second
    // time.
    EXPECT_EQ(R::backgroundModel, first);
    EXPECT_EQ(R::backgroundModelId, 4);
}

}  // namespace
