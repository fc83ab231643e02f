// Game pads through the real backend: directions from SDL's controller
// mapping for the pads it knows, axes 0/1 and hat 0 for the others,
// hot-plug and release on unplug. SDL's virtual joysticks stand in for pads.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>

#include "Luna.h"
#include "LunaInput.h"
#include "frame/GameInput.h"
#include "platform/sdl/backend.h"
#include "real_env.h"

namespace {

// Plugs virtual joysticks into SDL and checks which directions and buttons LunaInput and GameInput
// report for them. VirtualPad owns one joystick and detaches it when destroyed; the fixture builds
// either a pad with a registered mapping or a plain one. A change to a pad shows only after
// Luna::MessageLoop has run, so the tests set the state, call Loop and then read. Devices are read
// by number from 0, which is why the fixture skips when another pad is present.
constexpr Sint16 kFull = 32767;
constexpr Sint16 kRest = -32768;  // a trigger at rest

// Each direction is the bit at its button's number, so held directions combine with |, and
// std::countr_zero turns a single one back into the button.
constexpr uint32_t kUp = 1u << BTN_UP;
constexpr uint32_t kDown = 1u << BTN_DOWN;
constexpr uint32_t kLeft = 1u << BTN_LEFT;
constexpr uint32_t kRight = 1u << BTN_RIGHT;

// A known pad whose D-pad reports as buttons 11 to 14 and whose stick is on
// axes 2 and 3; axes 0 and 1 are its triggers.
constexpr Uint16 kMappedVendor = 0x1209;
constexpr Uint16 kMappedProduct = 0x6701;
constexpr const char* kMappedName = "Gravewhirl Mapped Pad";
// These numbers and the stick axes below must agree with the mapping string in RegisterMapping,
// for example dpup:b11 and leftx:a2.
constexpr int kDpadUp = 11, kDpadDown = 12, kDpadLeft = 13, kDpadRight = 14;
constexpr int kStickX = 2, kStickY = 3;
// A pad SDL has no mapping for.
constexpr Uint16 kPlainVendor = 0x1209;
// Only the product differs from the known pad's, which is enough to give another GUID, so the
// registered mapping does not match this pad.
constexpr Uint16 kPlainProduct = 0x6702;

// Takes -1 to 1; anything beyond would not fit Sint16. The product is cut towards zero: 0.4 gives
// 13106, and -1 gives -32767.
Sint16 Part(float fraction) { return static_cast<Sint16>(fraction * kFull); }

// A plugged-in virtual pad, unplugged when it goes.
class VirtualPad {
public:
    VirtualPad(Uint16 vendor, Uint16 product, const char* name, int axes, int buttons, int hats) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.name = name;
        // Gives the device index, or a negative number on failure; then joystick_ stays null and
        // Ok() is false.
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { Unplug(); }
    // A copy would close and detach the same joystick a second time.
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Ok() const { return joystick_ != nullptr; }
    int Index() const { return index_; }
    // The setters need an open joystick, so tests check Ok() first. SDL applies the new value at
    // its next joystick update.
    void Button(int button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Axis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
    void Hat(Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, 0, value); }
    // The index is looked up while the joystick is still open, since the search reads its instance
    // ID. Clearing joystick_ makes a second call do nothing, as when the destructor follows an
    // explicit Unplug.
    void Unplug() {
        if (!joystick_) return;
        int index = DeviceIndex();
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }

private:
    // Device indices shift as pads come and go, while the instance ID stays. With two pads at 0
    // and 1, unplugging the first moves the second to 0, so index_ from the attach may be out of
    // date.
    int DeviceIndex() const {
        SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
        return -1;
    }
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

class Pads : public testing::Test {
protected:
    void SetUp() override {
        if (!realtest::Started()) GTEST_SKIP() << "no GL 3.3 context";
        // Lets the backend handle pads that came or went before this test, ahead of the count.
        Loop();
        if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a pad is plugged in";
        LunaInput::SetConfig(8, 1, 30, 3);
    }

    // The known pad. Its mapping is in SDL's database before it is plugged
    // in, as for the pads SDL ships mappings for.
    static std::unique_ptr<VirtualPad> PlugMapped() {
        // Registration runs once per process, at the first call, and its result is kept for later
        // tests.
        static const bool registered = RegisterMapping();
        EXPECT_TRUE(registered) << SDL_GetError();
        // Fifteen buttons, 0 to 14, so that the D-pad's last button 14 exists.
        auto pad = std::make_unique<VirtualPad>(kMappedVendor, kMappedProduct, kMappedName, 4, 15, 0);
        if (!pad->Ok()) return pad;
        // An untouched virtual axis reads 0, which is half-way for a trigger. Read as a stick, the
        // rest position would mean left and up, so a mix-up of the axes shows in the tests.
        pad->Axis(0, kRest);
        pad->Axis(1, kRest);
        return pad;
    }
    static bool RegisterMapping() {
        char guid[33] = "";
        {
            // This pad is plugged in only to learn its GUID. The block unplugs it before the
            // mapping is added, so the pad under test arrives with the mapping already known.
            VirtualPad probe(kMappedVendor, kMappedProduct, kMappedName, 4, 15, 0);
            if (!probe.Ok()) return false;
            SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(probe.Index()), guid, sizeof guid);
        }
        Loop();
        std::string mapping = std::string(guid) + "," + kMappedName +
                              ",a:b0,b:b1,x:b2,y:b3,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,"
                              "leftx:a2,lefty:a3,lefttrigger:a0,righttrigger:a1,";
        // SDL returns 1 for a new mapping, 0 for an updated one and -1 for an error.
        return SDL_GameControllerAddMapping(mapping.c_str()) >= 0;
    }
    static std::unique_ptr<VirtualPad> PlugPlain() {
        return std::make_unique<VirtualPad>(kPlainVendor, kPlainProduct, "Gravewhirl Plain Pad", 4, 8, 1);
    }

    // A failed ASSERT here leaves only Loop, not the calling test, which goes on with the failure
    // recorded.
    static void Loop(int frames = 1) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(Luna::MessageLoop());
    }
    // The held directions of a device, as logical-button bits.
    static uint32_t Directions(int device) {
        uint32_t mask = 0;
        // Relies on the four direction buttons being numbered in one run from BTN_UP to BTN_RIGHT.
        for (int b = BTN_UP; b <= BTN_RIGHT; ++b)
            if (LunaInput::GetPadState(device, PAD_STATE_HOLD, b)) mask |= 1u << b;
        return mask;
    }
};

TEST_F(Pads, KnownPadsDpadButtonsGiveTheDirections) {
    auto pad = PlugMapped();
    ASSERT_TRUE(pad->Ok()) << SDL_GetError();
    Loop();
    EXPECT_EQ(Directions(0), 0u) << "triggers at rest are no direction";
    struct Case {
        int button;
        uint32_t direction;
    };
    const Case cases[] = {{kDpadUp, kUp}, {kDpadDown, kDown}, {kDpadLeft, kLeft}, {kDpadRight, kRight}};
    for (const Case& c : cases) {
        pad->Button(c.button, true);
        Loop();
        EXPECT_EQ(Directions(0), c.direction) << "button " << c.button;
        EXPECT_TRUE(LunaInput::GetPadState(0, PAD_STATE_PUSH, std::countr_zero(c.direction))) << "button " << c.button;
        pad->Button(c.button, false);
        Loop();
        EXPECT_EQ(Directions(0), 0u) << "button " << c.button;
    }
}

TEST_F(Pads, KnownPadsStickHasADeadZone) {
    auto pad = PlugMapped();
    ASSERT_TRUE(pad->Ok()) << SDL_GetError();
    struct Case {
        float x, y;
        uint32_t directions;
    };
    // A deflection of 0.2 must give nothing and 0.4 a direction. (0.9, 0.3) stays plain right,
    // while (-0.7, 0.7) gives both left and down. Negative y is up. Each case sets both axes, so
    // none inherits from the one before.
    const Case cases[] = {
        {0.2f, 0.0f, 0},      {0.0f, -0.2f, 0},     {-0.2f, 0.2f, 0},
        {0.4f, 0.0f, kRight}, {0.0f, -0.4f, kUp},   {-1.0f, 0.0f, kLeft},
        {0.0f, 1.0f, kDown},  {0.9f, 0.3f, kRight}, {-0.7f, 0.7f, kLeft | kDown},
        {0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        pad->Axis(kStickX, Part(c.x));
        pad->Axis(kStickY, Part(c.y));
        Loop();
        EXPECT_EQ(Directions(0), c.directions) << "stick " << c.x << ", " << c.y;
    }
}

TEST_F(Pads, UnplugReleasesWhatThePadHeld) {
    // Ties the pad's button 0 on device 0 to BTN_A, which is pressed and checked below.
    LunaInput::SetJoystickButton(0, BTN_A, 0);
    auto pad = PlugMapped();
    ASSERT_TRUE(pad->Ok()) << SDL_GetError();
    Loop();
    pad->Button(kDpadDown, true);
    pad->Axis(kStickX, Part(-1.0f));
    pad->Button(0, true);
    Loop();
    // Without this the checks after the unplug would pass even if nothing had been held.
    ASSERT_EQ(Directions(0), kDown | kLeft);
    ASSERT_TRUE(LunaInput::GetPadState(0, PAD_STATE_HOLD, BTN_A));
    pad->Unplug();
    Loop();
    EXPECT_EQ(Directions(0), 0u);
    EXPECT_FALSE(LunaInput::GetPadState(0, PAD_STATE_HOLD, BTN_A));
    // The unplug also counts as a release: PULL is set in the first frame after the hold ends.
    EXPECT_TRUE(LunaInput::GetPadState(0, PAD_STATE_PULL, BTN_DOWN));
}

TEST_F(Pads, UnknownPadKeepsAxesZeroAndOneAndTheHat) {
    auto pad = PlugPlain();
    ASSERT_TRUE(pad->Ok()) << SDL_GetError();
    Loop();
    struct Case {
        const char* what;
        void (*apply)(VirtualPad&);
        uint32_t directions;
    };
    const Case cases[] = {
        {"axis 0 left", [](VirtualPad& p) { p.Axis(0, Part(-1.0f)); }, kLeft},
        {"axis 1 down", [](VirtualPad& p) { p.Axis(1, kFull); }, kDown},
        {"hat up", [](VirtualPad& p) { p.Hat(SDL_HAT_UP); }, kUp},
        {"hat right", [](VirtualPad& p) { p.Hat(SDL_HAT_RIGHT); }, kRight},
        {"axis 2", [](VirtualPad& p) { p.Axis(2, kFull); }, 0},
    };
    for (const Case& c : cases) {
        c.apply(*pad);
        Loop();
        EXPECT_EQ(Directions(0), c.directions) << c.what;
        // Everything goes back to the centre, so the next case starts with no direction held.
        for (int axis = 0; axis < 4; ++axis) pad->Axis(axis, 0);
        pad->Hat(SDL_HAT_CENTERED);
        Loop();
        EXPECT_EQ(Directions(0), 0u) << c.what;
    }
}

TEST_F(Pads, KnownPadTakesOneDeviceAndTheNextPadTheNext) {
    auto mapped = PlugMapped();
    ASSERT_TRUE(mapped->Ok()) << SDL_GetError();
    // The first pad is taken in before the second is plugged, which fixes the order: mapped on
    // device 0, plain on 1.
    Loop();
    auto plain = PlugPlain();
    ASSERT_TRUE(plain->Ok()) << SDL_GetError();
    Loop();
    plain->Hat(SDL_HAT_RIGHT);
    mapped->Button(kDpadUp, true);
    Loop();
    EXPECT_EQ(Directions(0), kUp);
    EXPECT_EQ(Directions(1), kRight);
    EXPECT_EQ(Directions(2), 0u);
    // A pad plugged into a freed device starts with nothing held.
    mapped->Unplug();
    Loop();
    auto again = PlugMapped();
    ASSERT_TRUE(again->Ok()) << SDL_GetError();
    Loop();
    EXPECT_EQ(Directions(0), 0u);
    again->Button(kDpadLeft, true);
    Loop();
    EXPECT_EQ(Directions(0), kLeft);
    // The plain pad has held its hat right throughout and keeps device 1, although device 0 was
    // freed and taken again.
    EXPECT_EQ(Directions(1), kRight);
}

TEST_F(Pads, GameInputCountsAKnownPadsDpadHold) {
    GameInput input;
    input.ApplyPadButtonAssign(nullptr);
    auto pad = PlugMapped();
    ASSERT_TRUE(pad->Ok()) << SDL_GetError();
    // Poll must follow Loop, and run once per frame, because hold counts the polls a button stays
    // down.
    auto frame = [&] {
        Loop();
        input.Poll(0);
    };
    frame();
    pad->Button(kDpadDown, true);
    for (int32_t held = 1; held <= 3; ++held) {
        frame();
        EXPECT_EQ(input.pad[0].hold[BTN_DOWN], held);
        EXPECT_EQ(input.pad[0].battleHold[BTN_DOWN], held);
    }
    EXPECT_EQ(input.pad[0].hold[BTN_UP], 0);
    pad->Button(kDpadDown, false);
    pad->Button(kDpadRight, true);
    // Down is released and right pressed within one frame: one count falls to 0 while the other
    // starts at 1.
    frame();
    EXPECT_EQ(input.pad[0].hold[BTN_DOWN], 0);
    EXPECT_EQ(input.pad[0].hold[BTN_RIGHT], 1);
}

}  // namespace
