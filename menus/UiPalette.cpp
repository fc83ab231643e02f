// The UI palette: fourteen UI colours drawn from one of 32 colour schemes.
#include "LunaMath.h"
#include "menus/Script_CharactorSelect.h"

namespace {

// Five #RRGGBB entries.
constexpr ColourScheme Scheme(uint32_t e0, uint32_t e1, uint32_t e2, uint32_t e3, uint32_t e4) {
    const uint32_t entries[5] = {e0, e1, e2, e3, e4};
    ColourScheme scheme{};
    for (int i = 0; i < 5; ++i) {
        // The cast keeps the low eight bits, which drops the channels above: for 0x99992E the
        // shift by 8 leaves 0x9999, and 0x99 is stored.
        scheme.rgb[i][0] = static_cast<uint8_t>(entries[i] >> 16);
        scheme.rgb[i][1] = static_cast<uint8_t>(entries[i] >> 8);
        scheme.rgb[i][2] = static_cast<uint8_t>(entries[i]);
    }
    return scheme;
}

}  // namespace

// PickColourScheme draws its row from 0 to 31, so the number of rows and that range have to change
// together.
const ColourScheme kColourSchemes[32] = {
    Scheme(0x99992E, 0x3D4C4C, 0x7F0033, 0xF2FFBF, 0xE5E5E5), Scheme(0x384014, 0x6E6F37, 0x7A7E22, 0xCC3C48, 0xE18AA2),
    Scheme(0x242424, 0x437346, 0x97D95C, 0xD9FF77, 0xE9EB9B), Scheme(0x453843, 0xAB6864, 0xFFA076, 0xDBBE98, 0xEADBAA),
    Scheme(0x3CBAC8, 0x93EDD4, 0xF3F3C4, 0xF9CB8F, 0xF19181), Scheme(0xD9665B, 0xFFC0A1, 0xF1E6B5, 0x849A98, 0x654B3A),
    Scheme(0x003138, 0x006E59, 0xAAC229, 0xFFDE26, 0xFF840E), Scheme(0x330F33, 0x5C2B46, 0xBD615F, 0xFF9273, 0xFFBDA9),
    Scheme(0xA1E3FF, 0xC26904, 0x094201, 0xA30F10, 0x291F12), Scheme(0x002A2F, 0x5E734A, 0x75A683, 0xCCCB89, 0xEFE19F),
    Scheme(0x5E3B44, 0xB57463, 0xFF98A1, 0xFFD2B5, 0xC4959C), Scheme(0x229674, 0xFFD16F, 0xFF9531, 0xC95136, 0x8B242A),
    Scheme(0xF0F0F0, 0xA1B5CE, 0x65ACE5, 0x545454, 0xAB476A), Scheme(0xF2BF5E, 0xF2A35E, 0xD9665B, 0xA65883, 0x91B7D9),
    Scheme(0x603B66, 0x6B4C73, 0xB897BF, 0xCCAE97, 0xF2BE95), Scheme(0x661131, 0xB22650, 0xCC4F76, 0xCC8CA4, 0xF2D1DC),
    Scheme(0x282E27, 0x495347, 0x719E7B, 0xECD297, 0xD24726), Scheme(0x412C4F, 0x573856, 0x82524E, 0xBA7F5E, 0xFFB35D),
    Scheme(0xFFAE37, 0xE5C97E, 0xD1D096, 0x90C29E, 0x5B9E96), Scheme(0x134022, 0x2B7331, 0x5EA64F, 0xADD983, 0xFDFFB4),
    Scheme(0xD9C48A, 0xBFBA89, 0x8C997F, 0x6E7F7E, 0x4F5466), Scheme(0x2B2A2B, 0xEDF0B0, 0xCFC194, 0xB89A7C, 0x9E6F65),
    Scheme(0x330046, 0x663346, 0x996646, 0xCC9946, 0xFFCC46), Scheme(0x60573F, 0xF8585F, 0xFFB592, 0xFEECBC, 0xBEE6B0),
    Scheme(0x9E3E78, 0xF2FFCF, 0xA7DBBE, 0x7DA4AD, 0x354552), Scheme(0xFFBE5F, 0x829B28, 0x0A644E, 0x00323C, 0x190819),
    Scheme(0x466962, 0xF3BE33, 0xEE7922, 0xA41D13, 0x511D12), Scheme(0x131938, 0xB1B2D6, 0xFFF1CF, 0xFF7262, 0x4F0F14),
    Scheme(0x6085A6, 0x94CEF2, 0xBF8D50, 0x8C4830, 0x592525), Scheme(0xB7DEC8, 0xFFF4C6, 0xFF9F19, 0xE83617, 0xB5A070),
    Scheme(0x7A334E, 0xAD5846, 0xE08245, 0xFFAB45, 0x2B5330), Scheme(0xFF9C27, 0xFFD375, 0xFFFCC4, 0x5AC8A5, 0x004C6E),
};

namespace {

// One of the three entries other than lo and hi (lo < hi), from 0..2.
int32_t SkipTwo(int32_t d, int32_t first, int32_t second) {
    // The draw is moved up past each excluded entry, the lower one first. With 1 and 3 excluded, 0
    // stays 0, 1 becomes 2, and 2 becomes 3 and then 4. Testing the higher one first would leave 2
    // at 3, an excluded entry. The two excluded entries must differ.
    const int32_t lo = first < second ? first : second;
    const int32_t hi = first < second ? second : first;
    if (d >= lo) ++d;
    if (d >= hi) ++d;
    return d;
}

// Neither index is checked: entry has to be 0 to 4, and k a slot of the palette.
void Assign(UiPalette& palette, int32_t k, const ColourScheme& scheme, int32_t entry) {
    palette.red[k] = scheme.rgb[entry][0];
    palette.green[k] = scheme.rgb[entry][1];
    palette.blue[k] = scheme.rgb[entry][2];
}

}  // namespace

void Script_CharactorSelect::PickColourScheme() {
    const int32_t p = LunaRand::GetInt(0, 31);
    const int32_t a = LunaRand::GetInt(0, 4);
    int32_t b = LunaRand::GetInt(0, 3);
    // Drawing from four values and stepping over a gives one of the other entries without a retry:
    // with a = 2, the draws 0, 1, 2, 3 become 0, 1, 3, 4. c is made the same way, so b and c both
    // differ from a but may equal each other.
    if (b >= a) ++b;
    int32_t c = LunaRand::GetInt(0, 3);
    if (c >= a) ++c;
    // d avoids the background and panel entries, so the bar has an entry of its own against both;
    // it may still equal b.
    const int32_t d = SkipTwo(LunaRand::GetInt(0, 2), a, c);

    const ColourScheme& scheme = kColourSchemes[p];
    Assign(palette, UI_IDLE_CELL, scheme, b);
    Assign(palette, UI_BACKGROUND, scheme, a);
    // Adding 3 modulo 5 cannot return to the same entry, so text differs from its background: a =
    // 4 gives 2. The panel and its text are paired the same way.
    Assign(palette, UI_TEXT, scheme, (a + 3) % 5);
    Assign(palette, UI_PANEL, scheme, c);
    Assign(palette, UI_PANEL_TEXT, scheme, (c + 3) % 5);
    Assign(palette, UI_BAR, scheme, d);

    // No draw equals -1, so the first one is taken as it comes.
    int32_t previous = -1;
    for (int32_t k = 0; k < 8; ++k) {
        int32_t e = LunaRand::GetInt(0, 2);
        // A repeated draw moves on to the next of the three, so neighbouring slots get different
        // entries. SkipTwo maps different draws to different entries, and it keeps these eight
        // slots off the background and idle cell entries.
        if (e == previous) e = (e + 1) % 3;
        previous = e;
        Assign(palette, k, scheme, SkipTwo(e, a, b));
    }
}

// Reads the palette that PickColourScheme fills; channel and n are passed on unchecked.
int32_t Script_CharactorSelect::GetUiColourChannel(int32_t channel, int32_t n) const {
    return palette.Channel(channel, n);
}

uint32_t Script_CharactorSelect::UiColour(int32_t n) const { return palette.Colour(n); }
