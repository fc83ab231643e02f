// The headless backend: start-up, the message loop, render passes, textures, fonts, models, sounds and boxes.
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include "Luna.h"
#include "Luna3D.h"
#include "LunaClipboard.h"
#include "LunaFile.h"
#include "LunaInput.h"
#include "LunaMath.h"
#include "LunaModelEx.h"
#include "LunaSound.h"
#include "LunaSprite.h"
#include "LunaTexture.h"
#include "byte_writer.h"
#include "image_files.h"
#include "platform_fixture.h"

namespace {
// Filled by the message hook, a free function outside any fixture, so the list is global and SetUp
// empties it for each test.
std::vector<std::pair<uint32_t, uintptr_t>> g_messages;
}  // namespace

// The game's message hook, as the platform suites see it: Esc ends the program.
bool GameMessageProc(uint32_t message, uintptr_t wParam, intptr_t) {
    // Recorded before it is acted on, so Esc appears in the list as well.
    g_messages.push_back({message, wParam});
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) Luna::Exit();
    return true;
}

namespace platform_test {
namespace {

// A RIFF/WAVE file of 'seconds' of 8-bit mono at 1000 Hz.
std::vector<uint8_t> Wave(double seconds) {
    // One byte per sample at 1000 Hz makes the byte count the milliseconds: 0.5 seconds is 500
    // bytes.
    uint32_t dataBytes = static_cast<uint32_t>(seconds * 1000);
    std::vector<uint8_t> out;
    // Chunk tags are exactly four characters, so "fmt " needs its trailing space.
    auto put = [&out](const char* text) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(text[i]));
    };
    put("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. With 500 data bytes it is 536.
    Put32(out, 36 + dataBytes);
    put("WAVE");
    put("fmt ");
    Put32(out, 16);
    // Two 16-bit fields written as one little-endian word, the first of them in the low half. The
    // block align and bits below are packed the same way.
    Put32(out, 1 | (1 << 16));  // PCM, mono
    Put32(out, 1000);           // sample rate
    Put32(out, 1000);           // bytes per second
    Put32(out, 1 | (8 << 16));  // block align, bits
    put("data");
    Put32(out, dataBytes);
    // 8-bit samples are unsigned, so silence is 0x80 and not 0.
    out.resize(out.size() + dataBytes, 0x80);
    return out;
}

class HeadlessTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The base fixture is set up first; clearing afterwards also drops anything the hook noted
        // meanwhile.
        g_messages.clear();
    }
    static std::vector<LunaRenderEvent::Kind> Kinds(const std::vector<LunaRenderEvent>& events) {
        std::vector<LunaRenderEvent::Kind> kinds;
        for (const auto& e : events) kinds.push_back(e.kind);
        return kinds;
    }
};

TEST_F(HeadlessTest, StartOpensTheLogBesideTheBase) {
    // Both names are set before Start, which opens the log and writes the title into it.
    Luna::SetLogFile("run_log", "html");
    Luna::SetApplicationName("Gravewhirl <test>");
    ASSERT_TRUE(Luna::Start());
    Luna::LogError("missing <file> & more");
    std::ifstream in(base_ / "run_log.html");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();  // flushed per line: readable while the log is open
    // The log is HTML, so names and messages have to be escaped or a file name in angle brackets
    // would vanish as a tag.
    EXPECT_NE(text.str().find("<title>Gravewhirl &lt;test&gt;</title>"), std::string::npos);
    EXPECT_NE(text.str().find("missing &lt;file&gt; &amp; more"), std::string::npos);
    EXPECT_NE(text.str().find("class=\"error\""), std::string::npos);
}

TEST_F(HeadlessTest, StartSeedsTheGeneratorFromTheSetSeed) {
    auto first = [](uint32_t seed) {
        // Reset comes first because it puts the backend back to its initial state; a seed set
        // before it could be lost. Start must follow, as it is what seeds the generator.
        LunaHeadless::Reset();
        LunaHeadless::SetSeed(seed);
        Luna::Start();
        return LunaRand::GetInt(0, 1 << 30);
    };
    EXPECT_EQ(first(3), first(3));
    EXPECT_NE(first(3), first(4));
}

TEST_F(HeadlessTest, MessageLoopDispatchesRefreshesAndStops) {
    LunaInput::SetKeyboardButton(0, 4, DIK_Z);
    LunaHeadless::SetKey(DIK_Z, true);
    LunaHeadless::SendKeyDown(VK_F1);
    // A sent key is only queued. The hook hears of it in the next MessageLoop, not at the call.
    EXPECT_TRUE(g_messages.empty());
    ASSERT_TRUE(Luna::MessageLoop());
    EXPECT_EQ(g_messages, (std::vector<std::pair<uint32_t, uintptr_t>>{{WM_KEYDOWN, VK_F1}}));
    // The same pass also refreshes the input, so the key held since before the loop shows as a
    // push of the button mapped to it.
    EXPECT_TRUE(LunaInput::GetPadState(0, PAD_STATE_PUSH, 4));
    EXPECT_EQ(LunaHeadless::FrameCount(), 1u);

    LunaHeadless::SendKeyDown(VK_ESCAPE);
    EXPECT_FALSE(Luna::MessageLoop());
    EXPECT_TRUE(LunaHeadless::ExitRequested());
    // The exit request sticks: later passes keep returning false until a Reset.
    EXPECT_FALSE(Luna::MessageLoop());
}

TEST_F(HeadlessTest, FrameLimitEndsTheLoop) {
    LunaHeadless::SetFrameLimit(3);
    // The pass count is capped at 10, so a limit that did not work would fail the check instead of
    // looping on.
    int passes = 0;
    while (Luna::MessageLoop() && passes < 10) ++passes;
    EXPECT_EQ(passes, 3);
}

TEST_F(HeadlessTest, RenderPassesAreRecordedPerFrame) {
    LTEXTURE target = LunaTexture::CreateRenderTarget(1024, 1024, 9);
    LSPRITE batch = LunaSprite::Create(60, 1, 0);
    // Two squares are queued, which is the count the Render event has to report below.
    LunaSprite::DrawSquare(batch, {0, 0, 8, 8}, 32767, {0, 0, 8, 8}, 0xFFFFFFFF);
    LunaSprite::DrawSquare(batch, {8, 0, 8, 8}, 32767, {0, 0, 8, 8}, 0xFFFFFFFF);
    LunaSprite::UpdateBuffer(batch);

    ASSERT_TRUE(Luna3D::BeginScene());
    Luna3D::ResetRenderTarget();
    Luna3D::SetFilterEnable(false);
    Luna3D::SetBlendingType(7);
    Luna3D::Clear(3, 0xFF802080, 1.0f, 0);
    Luna3D::SetRenderTarget(target);
    LunaSprite3D::Rendering(batch);
    Luna3D::EndScene();
    // This refers to the running frame's own list, so its entries are checked before Refresh
    // empties it.
    const auto& events = LunaHeadless::CurrentFrameEvents();
    using E = LunaRenderEvent;
    // Events stand in call order, and the indices used below rely on it: 3 is the blend, 4 the
    // clear, 5 the target and 6 the batch.
    ASSERT_EQ(Kinds(events), (std::vector<E::Kind>{E::BeginScene, E::ResetTarget, E::Filter, E::Blend, E::Clear,
                                                   E::SetTarget, E::Render, E::EndScene}));
    EXPECT_EQ(events[3].count, 7);
    EXPECT_EQ(events[4].count, 3);
    EXPECT_EQ(events[4].colour, 0xFF802080u);
    EXPECT_EQ(events[5].handle, target);
    EXPECT_EQ(events[6].handle, batch);
    EXPECT_EQ(events[6].count, 2);

    Luna3D::Refresh();
    EXPECT_TRUE(LunaHeadless::CurrentFrameEvents().empty());
    // Refresh appends Present to the eight events and moves them to the last frame.
    ASSERT_EQ(LunaHeadless::LastFrameEvents().size(), 9u);
    EXPECT_EQ(LunaHeadless::LastFrameEvents().back().kind, E::Present);

    LunaHeadless::SetBeginSceneFails(true);
    EXPECT_FALSE(Luna3D::BeginScene());
}

TEST_F(HeadlessTest, EventsOfAnUnpresentedFrameStayBounded) {
    // A program that draws without ever presenting must not grow the list without end, so fewer
    // events are kept than were made.
    for (int i = 0; i < 200000; ++i) Luna3D::SetFilterEnable(true);
    EXPECT_LT(LunaHeadless::CurrentFrameEvents().size(), 200000u);
    Luna3D::Refresh();
    // The bound must not swallow the closing Present, which marks the end of a frame.
    EXPECT_EQ(LunaHeadless::LastFrameEvents().back().kind, LunaRenderEvent::Present);
}

TEST_F(HeadlessTest, TexturesLoadThroughTheFileLayer) {
    WriteBytes(base_ / "data/texture/block.bmp",
               MakeBmp(Picture{3, 2, std::vector<uint32_t>(6, 0xFF00FF00)}, 24, false));
    WriteText(base_ / "data/texture/broken.tga", "garbage");
    LunaFile::SetLoadPath("texture");
    LTEXTURE block = LunaTexture::CreateFromFile("block.bmp", 0, 0xFF000000);
    ASSERT_NE(block, INVALID_HANDLE);
    EXPECT_EQ(LunaTexture::GetWidth(block), 3);
    EXPECT_EQ(LunaTexture::GetHeight(block), 2);
    // The name is kept as it was passed, without the load path.
    EXPECT_EQ(LunaHeadless::TextureFile(block), "block.bmp");

    // A damaged file and an absent one end alike: an invalid handle and a log line that names the
    // file.
    EXPECT_EQ(LunaTexture::CreateFromFile("broken.tga", 0, 0xFF000000), INVALID_HANDLE);
    EXPECT_TRUE(LogMentions("broken.tga"));
    EXPECT_EQ(LunaTexture::CreateFromFile("absent.bmp", 0, 0xFF000000), INVALID_HANDLE);
    EXPECT_TRUE(LogMentions("absent.bmp"));

    LunaTexture::Release(block);
    // A released handle reads as size 0. The two calls after it have no result to check; they must
    // simply return.
    EXPECT_EQ(LunaTexture::GetWidth(block), 0);
    LunaTexture::Release(INVALID_HANDLE);
    LunaTexture::ColorFill(INVALID_HANDLE, 0);
}

TEST_F(HeadlessTest, FontTextsAreRecordedUntilColorFill) {
    LTEXTURE text = LunaTexture::Create(512, 512, 14);
    LFONT font = LunaFont::Create("font", 16, 0, 0);
    LunaFont::SetDestination(font, text);
    // Text outside Begin and End is dropped, which is why one record is expected below and not
    // two.
    LunaFont::DrawText(1, 1, 0, "outside Begin");
    LunaFont::Begin(font);
    LunaFont::DrawText(4, 8, 0xFFFFFFFF, "一行\n二行");
    LunaFont::End(font);
    const auto& texts = LunaHeadless::FontTexts(text);
    ASSERT_EQ(texts.size(), 1u);
    // A text with a line break stays one record, not one per line.
    EXPECT_EQ(texts[0].text, "一行\n二行");
    EXPECT_EQ(texts[0].x, 4);
    EXPECT_EQ(texts[0].colour, 0xFFFFFFFFu);
    LunaTexture::ColorFill(text, 0);
    EXPECT_TRUE(LunaHeadless::FontTexts(text).empty());
}

TEST_F(HeadlessTest, FontSpriteReadsItsPages) {
    // Pages are listed without an extension; the ".tga" given to CreateFromFile completes the name
    // to font0.tga.
    WriteText(base_ / "data/texture/font.lfd", "LFD 1\npages 1\npage font0\n");
    WriteBytes(base_ / "data/texture/font0.tga", MakeTga(Picture{1, 1, {0xFFFFFFFF}}, 32, false, false));
    // This file exists but lacks the LFD header, while none.lfd below does not exist at all. Both
    // must give an invalid handle.
    WriteText(base_ / "data/texture/bad.lfd", "BMF\n");
    LunaFile::SetLoadPath("texture");
    EXPECT_NE(LunaFontSprite::CreateFromFile("font.lfd", ".tga", 1, 1024, 0, 14), INVALID_HANDLE);
    EXPECT_FALSE(LogMentions("font0.tga"));
    EXPECT_EQ(LunaFontSprite::CreateFromFile("bad.lfd", ".tga", 1, 1024, 0, 14), INVALID_HANDLE);
    EXPECT_EQ(LunaFontSprite::CreateFromFile("none.lfd", ".tga", 1, 1024, 0, 14), INVALID_HANDLE);
}

// A model file must be there and read as the real game reads it: one that
// holds no mesh is refused here too.
TEST_F(HeadlessTest, ModelsNeedTheirFileAndRecordDrawing) {
    WriteText(base_ / "data/x/cloud.x", "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n");
    // A well-formed header and a frame, but no mesh, so the refusal comes from the content and not
    // from a parse error.
    WriteText(base_ / "data/x/empty.x", "xof 0303txt 0032\nFrame Root {\n}\n");
    LunaFile::SetLoadPath("x");
    LMODEL model = LunaModelEx::CreateFromFile("cloud.x", 2, 0, 15, 0);
    ASSERT_NE(model, INVALID_HANDLE);
    EXPECT_EQ(LunaHeadless::ModelFile(model), "cloud.x");
    EXPECT_EQ(LunaModelEx::CreateFromFile("build.x", 2, 0, 15, 0), INVALID_HANDLE);
    EXPECT_EQ(LunaModelEx::CreateFromFile("empty.x", 2, 0, 15, 0), INVALID_HANDLE);
    EXPECT_TRUE(LogMentions("model not loaded: empty.x (no meshes)"));
    LunaModelEx::Translation(model, 1, 2, 3);
    LunaModelEx::Rendering(model);
    LunaModelEx::Rendering(INVALID_HANDLE);
    const auto& events = LunaHeadless::CurrentFrameEvents();
    // Two events from three calls: rendering the invalid handle leaves no trace.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, LunaRenderEvent::ModelTranslation);
    EXPECT_EQ(events[0].values[2], 3.0f);
    EXPECT_EQ(events[1].kind, LunaRenderEvent::ModelRender);
}

TEST_F(HeadlessTest, SoundsKeepStateAndEvents) {
    WriteBytes(base_ / "data/se/hit.wav", Wave(0.5));  // 30 frames
    // Only the opening OggS tag is genuine here, and that is enough for this backend to accept the
    // file.
    WriteText(base_ / "data/bgm/menu.ogg", "OggS and the rest");
    WriteText(base_ / "data/se/noise.wav", "not a sound");
    LunaFile::SetLoadPath("se");
    LSOUND hit = LunaSound::CreateFromFile("hit.wav", 1, 1, 0, 1);
    ASSERT_NE(hit, INVALID_HANDLE);
    EXPECT_EQ(LunaSound::CreateFromFile("noise.wav", 1, 1, 0, 1), INVALID_HANDLE);
    EXPECT_TRUE(LogMentions("noise.wav"));
    LunaFile::SetLoadPath("bgm");
    LSOUND music = LunaSound::CreateFromFile("menu.ogg", 1, 1, 0, 1);
    ASSERT_NE(music, INVALID_HANDLE);
    EXPECT_EQ(LunaHeadless::SoundFile(music), "menu.ogg");

    LunaSound::SetVolume(hit, 140);
    // Volume is held to at most 100 and pan to at least -100; values outside are clamped, not
    // refused.
    EXPECT_EQ(LunaHeadless::SoundVolume(hit), 100.0f);
    LunaSound::SetPan(hit, -250);
    EXPECT_EQ(LunaHeadless::SoundPan(hit), -100.0f);

    LunaSound::Play(hit);
    LunaSound::Loop(music, -1, 0, 0);
    // Time passes by frames, not by the clock: half a second at 60 per second is 30 passes, so the
    // sound still plays after 29 and has ended after one more.
    for (int frame = 0; frame < 29; ++frame) Luna::MessageLoop();
    EXPECT_TRUE(LunaSound::IsPlay(hit));
    Luna::MessageLoop();
    EXPECT_FALSE(LunaSound::IsPlay(hit));  // its half second has passed
    // A looped sound has no such end and plays until it is stopped.
    EXPECT_TRUE(LunaSound::IsPlay(music));
    LunaSound::Stop(music);
    EXPECT_FALSE(LunaSound::IsPlay(music));

    using S = LunaSoundEvent;
    std::vector<S::Kind> kinds;
    for (const auto& e : LunaHeadless::SoundEvents()) kinds.push_back(e.kind);
    // The refused noise.wav leaves no Create, and a sound that runs out by itself leaves no Stop;
    // the one Stop is the music's.
    EXPECT_EQ(kinds, (std::vector<S::Kind>{S::Create, S::Create, S::Volume, S::Pan, S::Play, S::Loop, S::Stop}));
    // The event carries the clamped volume, not the 140 that was asked for.
    EXPECT_EQ(LunaHeadless::SoundEvents()[2].value, 100.0f);
    EXPECT_EQ(LunaHeadless::SoundEvents()[5].file, "menu.ogg");

    LunaSound::Release(hit);
    // Cleared after the release, so anything found at the end can only come from the calls on bad
    // handles.
    LunaHeadless::ClearSoundEvents();
    // Three kinds of bad handle: the invalid value, one already released and a number that was not
    // handed out.
    for (LSOUND bad : {INVALID_HANDLE, hit, 99}) {
        LunaSound::Play(bad);
        LunaSound::Loop(bad);
        LunaSound::Stop(bad);
        LunaSound::SetVolume(bad, 10);
        LunaSound::SetPan(bad, 10);
        LunaSound::Release(bad);
        EXPECT_FALSE(LunaSound::IsPlay(bad));
    }
    EXPECT_TRUE(LunaHeadless::SoundEvents().empty());
}

TEST_F(HeadlessTest, SoundEventsStayBoundedOverALongRun) {
    WriteBytes(base_ / "data/se/hit.wav", Wave(0.1));
    LunaFile::SetLoadPath("se");
    LSOUND hit = LunaSound::CreateFromFile("hit.wav", 1, 1, 0, 1);
    for (int i = 0; i < 100000; ++i) LunaSound::Play(hit);
    EXPECT_LT(LunaHeadless::SoundEvents().size(), 100000u);
    // When the list is cut the newest events have to survive, as the last one must still be a
    // Play.
    EXPECT_EQ(LunaHeadless::SoundEvents().back().kind, LunaSoundEvent::Play);
}

TEST_F(HeadlessTest, MessageBoxesClipboardAndScreenMode) {
    Luna::MessageBox(0, "Circuit", "Saved.");
    ASSERT_EQ(LunaHeadless::MessageBoxes().size(), 1u);
    EXPECT_EQ(LunaHeadless::MessageBoxes()[0].caption, "Circuit");
    EXPECT_EQ(LunaHeadless::MessageBoxes()[0].text, "Saved.");

    std::string text;
    // An empty clipboard is reported as false, so callers can tell it from a text.
    EXPECT_FALSE(LunaClipboard::GetText(text));
    EXPECT_TRUE(LunaClipboard::SetText("0a1b2c"));
    EXPECT_TRUE(LunaClipboard::GetText(text));
    EXPECT_EQ(text, "0a1b2c");

    EXPECT_FALSE(Luna::IsFullScreen());
    Luna::ChangeScreenMode();
    EXPECT_TRUE(Luna::IsFullScreen());
    EXPECT_TRUE(LunaHeadless::FullScreen());
}

TEST_F(HeadlessTest, ResetReturnsToAFreshProcess) {
    // From here to the name change, the test dirties each piece of state that it later expects to
    // find fresh.
    LSPRITE batch = LunaSprite::Create(60, 1, 0);
    LunaSprite::DrawSquare(batch, {0, 0, 1, 1}, 0, {0, 0, 1, 1}, 0);
    LunaClipboard::SetText("x");
    Luna::MessageBox(0, "a", "b");
    Luna::Log("line");
    LunaFile::SetLoadPath("se");
    Luna::Exit();
    Luna::ChangeScreenMode();
    Luna::SetApplicationName("Other");

    LunaHeadless::Reset();
    std::string text;
    EXPECT_FALSE(LunaClipboard::GetText(text));
    EXPECT_TRUE(LunaHeadless::MessageBoxes().empty());
    EXPECT_TRUE(LunaHeadless::LogLines().empty());
    // Reset also drops the batches, so the old handle reads as capacity 0.
    EXPECT_EQ(LunaSprite::GetCapacity(batch), 0);
    EXPECT_EQ(LunaFile::GetLoadPath(), "");
    EXPECT_FALSE(LunaHeadless::ExitRequested());
    EXPECT_FALSE(Luna::IsFullScreen());
    EXPECT_EQ(LunaHeadless::FrameCount(), 0u);
    // The loop runs again although Exit was called before the Reset, which shows that the request
    // is really gone.
    EXPECT_TRUE(Luna::MessageLoop());
}

}  // namespace
}  // namespace platform_test
