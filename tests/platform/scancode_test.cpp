// The scan codes of the player keys and every standard key.
#include <gtest/gtest.h>
#include <vector>
#include "LunaInput.h"
#include "luna_core.h"

namespace {

// Checks the conversion between DIK key codes and scancodes in both directions, first on a table
// of exact pairs and then over whole ranges. The table is needed because a round trip alone would
// also pass with two wrong tables that undo each other; the second test covers the keys the table
// leaves out. In both directions 0 means "no such key".
TEST(ScanCodes, PlayerKeysMapToTheirPhysicalPositions) {
    struct Case {
        int dik, hid;
    };
    // USB HID usages, which SDL scancodes follow.
    const Case cases[] = {
        {DIK_UP, 82},
        {DIK_DOWN, 81},
        {DIK_LEFT, 80},
        {DIK_RIGHT, 79},
        {DIK_SEMICOLON, 51},
        {DIK_SLASH, 56},
        {DIK_PERIOD, 55},
        {DIK_BACKSLASH, 49},
        {DIK_Z, 29},
        {DIK_X, 27},
        {DIK_C, 6},
        {DIK_V, 25},
        {DIK_B, 5},
        {DIK_A, 4},
        {DIK_S, 22},
        {DIK_D, 7},
        {DIK_F, 9},
        {DIK_G, 10},
        {DIK_ESCAPE, 41},
        {DIK_F15, 106},
        {0x1C, 40} /* Return */,
        {0x39, 44} /* Space */,
        {0x0F, 43} /* Tab */,
        {0x3B, 58} /* F1 */,
        {0x58, 69} /* F12 */,
        {0x9C, 88} /* keypad Enter */,
        {0xD2, 73} /* Insert */,
        {0xD3, 76} /* Delete */,
        {0xC9, 75} /* PgUp */,
    };
    for (const auto& c : cases) {
        EXPECT_EQ(luna::DikToScancode(c.dik), c.hid) << std::hex << c.dik;
        EXPECT_EQ(luna::ScancodeToDik(c.hid), c.dik) << c.hid;
    }
}

TEST(ScanCodes, EveryStandardKeyIsMappedAndRoundTrips) {
    std::vector<int> standard;
    for (int dik = 0x01; dik <= 0x53; ++dik) standard.push_back(dik);  // main block, F1-F10, keypad
    for (int dik : {0x57, 0x58, 0x64, 0x65, 0x66, 0x9C, 0x9D, 0xB5, 0xB7, 0xB8, 0xC5,
                    0xC7, 0xC8, 0xC9, 0xCB, 0xCD, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3}) {
        standard.push_back(dik);
    }
    for (int dik : standard) EXPECT_NE(luna::DikToScancode(dik), 0) << std::hex << dik;
    // Codes outside the standard list may lack a scancode, but one that has it must come back from
    // it. This also keeps two DIK codes from sharing a scancode: if 0x1C and 0x9C both gave 40,
    // the way back could return only one of them.
    for (int dik = 1; dik < 256; ++dik) {
        int hid = luna::DikToScancode(dik);
        if (hid != 0) {
            EXPECT_EQ(luna::ScancodeToDik(hid), dik) << std::hex << dik;
        }
    }
    EXPECT_EQ(luna::DikToScancode(0), 0);
    EXPECT_EQ(luna::DikToScancode(0x54), 0);  // no key there
    EXPECT_EQ(luna::ScancodeToDik(0), 0);
    // The reverse lookup has to bound its argument, not just index by it.
    EXPECT_EQ(luna::ScancodeToDik(9999), 0);
}

}  // namespace
