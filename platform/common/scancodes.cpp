// DirectInput scan codes and USB HID (SDL) scancodes, by physical key.
#include "luna_core.h"

namespace luna {

namespace {
struct KeyPair {
    int dik;
    int hid;
};

constexpr KeyPair kKeys[] = {
    {0x01, 41},                                                       // Escape
    {0x02, 30},  {0x03, 31},  {0x04, 32},  {0x05, 33},  {0x06, 34},   // 1..5
    {0x07, 35},  {0x08, 36},  {0x09, 37},  {0x0A, 38},  {0x0B, 39},   // 6..0
    {0x0C, 45},  {0x0D, 46},  {0x0E, 42},  {0x0F, 43},                // - = Backspace Tab
    {0x10, 20},  {0x11, 26},  {0x12, 8},   {0x13, 21},  {0x14, 23},   // Q W E R T
    {0x15, 28},  {0x16, 24},  {0x17, 12},  {0x18, 18},  {0x19, 19},   // Y U I O P
    {0x1A, 47},  {0x1B, 48},  {0x1C, 40},  {0x1D, 224},               // [ ] Return LCtrl
    {0x1E, 4},   {0x1F, 22},  {0x20, 7},   {0x21, 9},   {0x22, 10},   // A S D F G
    {0x23, 11},  {0x24, 13},  {0x25, 14},  {0x26, 15},                // H J K L
    {0x27, 51},  {0x28, 52},  {0x29, 53},  {0x2A, 225}, {0x2B, 49},   // ; ' ` LShift backslash
    {0x2C, 29},  {0x2D, 27},  {0x2E, 6},   {0x2F, 25},  {0x30, 5},    // Z X C V B
    {0x31, 17},  {0x32, 16},  {0x33, 54},  {0x34, 55},  {0x35, 56},   // N M , . /
    {0x36, 229}, {0x37, 85},  {0x38, 226}, {0x39, 44},  {0x3A, 57},   // RShift KP* LAlt Space CapsLock
    {0x3B, 58},  {0x3C, 59},  {0x3D, 60},  {0x3E, 61},  {0x3F, 62},   // F1..F5
    {0x40, 63},  {0x41, 64},  {0x42, 65},  {0x43, 66},  {0x44, 67},   // F6..F10
    {0x45, 83},  {0x46, 71},                                          // NumLock ScrollLock
    {0x47, 95},  {0x48, 96},  {0x49, 97},  {0x4A, 86},                // KP7 KP8 KP9 KP-
    {0x4B, 92},  {0x4C, 93},  {0x4D, 94},  {0x4E, 87},                // KP4 KP5 KP6 KP+
    {0x4F, 89},  {0x50, 90},  {0x51, 91},  {0x52, 98},  {0x53, 99},   // KP1 KP2 KP3 KP0 KP.
    {0x56, 100}, {0x57, 68},  {0x58, 69},                             // ISO backslash F11 F12
    {0x64, 104}, {0x65, 105}, {0x66, 106},                            // F13 F14 F15
    {0x70, 136}, {0x73, 135}, {0x79, 138}, {0x7B, 139}, {0x7D, 137},  // Japanese keys
    {0x8D, 103}, {0x9C, 88},  {0x9D, 228}, {0xB3, 133}, {0xB5, 84},   // KP= KPEnter RCtrl KP, KP/
    {0xB7, 70},  {0xB8, 230}, {0xC5, 72},                             // PrintScreen RAlt Pause
    {0xC7, 74},  {0xC8, 82},  {0xC9, 75},                             // Home Up PgUp
    {0xCB, 80},  {0xCD, 79},                                          // Left Right
    {0xCF, 77},  {0xD0, 81},  {0xD1, 78},  {0xD2, 73},  {0xD3, 76},   // End Down PgDn Insert Delete
    {0xDB, 227}, {0xDC, 231}, {0xDD, 101},                            // LWin RWin Menu
};
}  // namespace

int DikToScancode(int dik) {
    for (const auto& key : kKeys) {
        if (key.dik == dik) return key.hid;
    }
    return 0;
}

int ScancodeToDik(int scancode) {
    for (const auto& key : kKeys) {
        if (key.hid == scancode) return key.dik;
    }
    return 0;
}

}  // namespace luna
