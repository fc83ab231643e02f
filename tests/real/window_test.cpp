// The process side of the backend: log, instance lock, key messages, pads,
// exit, clipboard and frame capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "Luna.h"
#include "Luna3D.h"
#include "LunaCapture.h"
#include "LunaClipboard.h"
#include "LunaInput.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/instance_lock.h"
#include "real_env.h"
#include "real_hook.h"

namespace {

// Drives the running SDL backend from outside and checks what comes back through the Luna
// interfaces. Most tests queue SDL events or change a virtual joystick, call Luna::MessageLoop to
// have them handled, then read the recorded hook messages or the pad state. Others look at the
// log, directory locks, clipboard and presented frames. The tests share one started backend and
// one window, so SetUp empties the message record and tests that change lasting state put it back.
class Window : public testing::Test {
protected:
    void SetUp() override {
        if (!realtest::Started()) GTEST_SKIP() << "no GL 3.3 context";
        realtest::Messages().clear();
    }
    static void Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        // SDL copies the event into its queue, so the local may go out of scope at once.
        SDL_PushEvent(&e);
    }
};

TEST_F(Window, LogBesideTheBaseNamesTheRenderer) {
    std::ifstream in(realtest::Base() + "system_log.html");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("GL renderer"), std::string::npos);
    EXPECT_NE(text.str().find("audio"), std::string::npos);
}

TEST_F(Window, RunningInstanceHoldsItsLock) {
    // The lock is the base directory's own: no lock file beside the game.
    for (const auto& entry : std::filesystem::directory_iterator(realtest::Base()))
        EXPECT_NE(entry.path().extension(), ".lock") << entry.path();
    // The attempt comes from the process that already holds the lock, so the lock must conflict
    // between two opens and not merely between two processes. A refused attempt carries no
    // descriptor, hence -1.
    luna::sdl::InstanceLock held = luna::sdl::LockDirectory(realtest::Base());
    EXPECT_EQ(held.result, luna::sdl::LockResult::Busy);
    EXPECT_EQ(held.descriptor, -1);

    std::string other = realtest::Base() + "other/";
    std::filesystem::create_directory(other);
    luna::sdl::InstanceLock first = luna::sdl::LockDirectory(other);
    EXPECT_EQ(first.result, luna::sdl::LockResult::Held);
    EXPECT_EQ(luna::sdl::LockDirectory(other).result, luna::sdl::LockResult::Busy);
    luna::sdl::Unlock(first);
    // Locking again after Unlock shows that the release really let go. The missing directory below
    // must give Unavailable, so that a caller can tell it from a directory in use.
    luna::sdl::InstanceLock again = luna::sdl::LockDirectory(other);
    EXPECT_EQ(again.result, luna::sdl::LockResult::Held);
    luna::sdl::Unlock(again);
    EXPECT_EQ(luna::sdl::LockDirectory(realtest::Base() + "missing/").result, luna::sdl::LockResult::Unavailable);
}

TEST_F(Window, EveryKeyDownReachesTheHookAsAVirtualKey) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        bool repeat;
        uintptr_t vk;
    };
    // Expected codes are Windows virtual keys, which differ from SDL's: SDLK_a is 97, while the
    // hook must see 'A', 65. The repeated F1 and Z entries check that auto-repeat is passed on as
    // further key-downs.
    const Case cases[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, 0x1B},
        {SDLK_F1, SDL_SCANCODE_F1, false, 0x70},
        {SDLK_F1, SDL_SCANCODE_F1, true, 0x70},
        {SDLK_F4, SDL_SCANCODE_F4, false, 0x73},
        {SDLK_F12, SDL_SCANCODE_F12, false, 0x7B},
        {SDLK_a, SDL_SCANCODE_A, false, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, true, 'Z'},
        {SDLK_7, SDL_SCANCODE_7, false, '7'},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, false, 0x20},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, false, 0x0D},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, false, 0x25},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, false, 0x28},
    };
    // The whole table is queued before a single loop call, so one call must drain the queue and
    // keep its order.
    for (const Case& c : cases) Key(SDL_KEYDOWN, c.sym, c.scancode, c.repeat);
    ASSERT_TRUE(Luna::MessageLoop());
    // The size is asserted because the loop below indexes the messages by case number.
    ASSERT_EQ(realtest::Messages().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(realtest::Messages()[i].message, WM_KEYDOWN);
        EXPECT_EQ(realtest::Messages()[i].wParam, cases[i].vk) << "case " << i;
    }
    for (const Case& c : cases) Key(SDL_KEYUP, c.sym, c.scancode);
    ASSERT_TRUE(Luna::MessageLoop());
    EXPECT_EQ(realtest::Messages().size(), std::size(cases));  // key-ups send nothing
}

TEST_F(Window, KeysFeedPadsByPhysicalPosition) {
    LunaInput::SetConfig(8, 1, 30, 3);
    LunaInput::SetKeyboardButton(0, 4, DIK_Z);
    Key(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_Z);  // the Z position, whatever the layout says
    ASSERT_TRUE(Luna::MessageLoop());
    EXPECT_TRUE(LunaInput::GetPadState(0, PAD_STATE_PUSH, 4));
    Key(SDL_KEYUP, SDLK_w, SDL_SCANCODE_Z);
    ASSERT_TRUE(Luna::MessageLoop());
    // The release shows as PULL in the refresh that sees it, and HOLD is already false in that
    // same refresh.
    EXPECT_TRUE(LunaInput::GetPadState(0, PAD_STATE_PULL, 4));
    EXPECT_FALSE(LunaInput::GetPadState(0, PAD_STATE_HOLD, 4));
}

TEST_F(Window, PadPluggedInWhileRunningIsPickedUpAndReleased) {
    // The virtual device has 2 axes, 8 buttons and 1 hat, which covers the button 3 and hat 0 used
    // below.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 8, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(Luna::MessageLoop());  // the backend opens it as device 0
    // SDL counts opens of the same joystick, so this handle is the test's own and closing it later
    // does not take away the backend's.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);
    LunaInput::SetConfig(8, 1, 30, 3);
    // Joystick button 3 is bound to pad button 5, so pressing 3 must show up as 5.
    LunaInput::SetJoystickButton(0, 5, 3);
    SDL_JoystickSetVirtualButton(joystick, 3, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_LEFT);
    ASSERT_TRUE(Luna::MessageLoop());
    EXPECT_TRUE(LunaInput::GetPadState(0, PAD_STATE_PUSH, 5));
    EXPECT_TRUE(LunaInput::GetPadState(0, PAD_STATE_HOLD, 2));  // left
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    ASSERT_TRUE(Luna::MessageLoop());
    ASSERT_TRUE(Luna::MessageLoop());
    // Neither the button nor the hat was let go before the detach, so the removal itself has to
    // clear both held states.
    EXPECT_FALSE(LunaInput::GetPadState(0, PAD_STATE_HOLD, 5));
    EXPECT_FALSE(LunaInput::GetPadState(0, PAD_STATE_HOLD, 2));
}

TEST_F(Window, ExitAndQuitEndTheLoop) {
    struct Case {
        const char* what;
        void (*cause)();
    };
    const Case cases[] = {
        {"Exit", [] { Luna::Exit(); }},
        {"quit event",
         [] {
             SDL_Event e{};
             e.type = SDL_QUIT;
             SDL_PushEvent(&e);
         }},
    };
    for (const Case& c : cases) {
        c.cause();
        EXPECT_FALSE(Luna::MessageLoop()) << c.what;
        EXPECT_FALSE(Luna::MessageLoop()) << c.what;  // and stays ended
        // The exit request stays set in the shared window state. It is cleared by hand and the
        // window shown again, or the next case would start with a loop that has already ended and
        // prove nothing about its own cause.
        luna::sdl::GetWindow().exitRequested = false;
        SDL_ShowWindow(luna::sdl::GetWindow().window);
        EXPECT_TRUE(Luna::MessageLoop()) << c.what;
    }
}

TEST_F(Window, LostFocusHoldsTheLoopUntilFocusReturns) {
    auto windowEvent = [](Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        SDL_PushEvent(&e);
    };
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Keys still reach the hook while the loop waits.
    std::thread other([&] {
        // The pause gives the main thread time to handle the focus loss and start waiting. The key
        // is queued before the focus gain, so it is handled ahead of the event that ends the wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Key(SDL_KEYDOWN, SDLK_F1, SDL_SCANCODE_F1);
        windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    });
    // This call blocks until the other thread's focus event arrives. That thread uses locals by
    // reference, so it is joined before the test can leave the scope.
    EXPECT_TRUE(Luna::MessageLoop());
    other.join();
    ASSERT_EQ(realtest::Messages().size(), 1u);
    EXPECT_EQ(realtest::Messages()[0].wParam, VK_F1);
}

TEST_F(Window, ScreenModeTogglesAndTheBackBufferStays) {
    ASSERT_FALSE(Luna::IsFullScreen());
    // The second toggle returns to windowed mode, which the assertion above needs as its starting
    // point.
    for (bool full : {true, false}) {
        Luna::ChangeScreenMode();
        EXPECT_EQ(Luna::IsFullScreen(), full);
        realtest::BeginFrame(0xFF336699);
        realtest::Frame f = realtest::Present();
        EXPECT_EQ(f.width, 640);
        EXPECT_EQ(f.height, 480);
        // The far corner of a 640x480 frame is read, so a back buffer resized or only partly
        // cleared by the mode change would show.
        EXPECT_EQ(f.At(639, 479), 0xFF336699u);
    }
}

TEST_F(Window, ClipboardRoundTripsUtf8) {
    // The two Japanese characters take three bytes each in UTF-8, so a conversion through a
    // narrower encoding would change the text.
    ASSERT_TRUE(LunaClipboard::SetText("0a1b #gravewhirl 日本"));
    std::string out;
    ASSERT_TRUE(LunaClipboard::GetText(out));
    EXPECT_EQ(out, "0a1b #gravewhirl 日本");
}

TEST_F(Window, LastFrameSurvivesDrawingTheNextOne) {
    realtest::BeginFrame(0xFF112233);
    Luna3D::Refresh(0);
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(LunaCapture::LastFrame(pixels, w, h));  // nothing drawn since: the back buffer
    EXPECT_EQ(pixels[0], 0xFF112233u);
    // Once asked for, a copy is kept at each present.
    realtest::BeginFrame(0xFF445566);
    Luna3D::Refresh(0);
    realtest::BeginFrame(0xFF778899);
    LunaCapture::LastFrame(pixels, w, h);  // may find no copy yet; copies are kept from now on
    Luna3D::Refresh(0);
    realtest::BeginFrame(0xFFAABBCC);
    // The back buffer now holds 0xFFAABBCC, so the answer has to come from the copy kept at the
    // last present, 0xFF778899.
    ASSERT_TRUE(LunaCapture::LastFrame(pixels, w, h));
    EXPECT_EQ(pixels[0], 0xFF778899u);
}

}  // namespace
