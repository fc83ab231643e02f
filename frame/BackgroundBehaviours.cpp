// Background effects: towers, a drifting cloud billboard, a lightning flash.
#include <cstdint>
#include "LunaMath.h"
#include "LunaSprite.h"
#include "LunaStyle.h"
#include "frame/EffectRegisters.h"
#include "frame/GameResources.h"
#include "frame/ObjectFuncs.h"

// Holds stateless behaviours, one shared instance each, that keep everything about an effect in
// its ObjectRecord. The OF_A classes advance a record by one frame and the OF_D classes only read
// it and draw. At age 0 an action rolls the random values into the record's fields and registers,
// so it has to run before the matching draw means anything. Both tower draws read the same
// registers and share DrawTower, differing in colours and in the row of windows.
const OF_A_BG0_Tower OF_A_BG0_Tower::instance;
const OF_D_BG0_Tower OF_D_BG0_Tower::instance;
const OF_D_BG1_Tower OF_D_BG1_Tower::instance;
const OF_A_BG2_Cloud OF_A_BG2_Cloud::instance;
const OF_D_BG2_Cloud OF_D_BG2_Cloud::instance;
const OF_A_BG5_Thunder OF_A_BG5_Thunder::instance;
const OF_D_BG5_Thunder OF_D_BG5_Thunder::instance;

namespace {

constexpr float kDepth = 32767.0f;

uint32_t Argb(int32_t a, int32_t r, int32_t g, int32_t b) {
    // Each channel is masked, not clamped: 256 would become 0, so callers must stay within 0 to
    // 255.
    return (static_cast<uint32_t>(a & 0xFF) << 24) | (static_cast<uint32_t>(r & 0xFF) << 16) |
           (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
}

// The animation frame's source cell, as the default draw takes it.
RECTF AnimationSource(const ObjectRecord& r) {
    // Both divisors are raised to at least 1, so a record without animation shows its first cell.
    // With 2 frames per step and 4 cells, age 5 gives 5 / 2 = 2, the third cell.
    const int32_t step = r.framesPerStep > 0 ? r.framesPerStep : 1;
    const int32_t frames = r.animFrames > 0 ? r.animFrames : 1;
    const int32_t frame = (r.age / step) % frames;
    return RECTF{r.u + frame * r.cellWidth, r.v, r.cellWidth, r.cellHeight};
}

// The quarter-texel inset on each side keeps filtering from picking up neighbouring cells.
RECTF TopSegmentSource(const ObjectRecord& r) { return RECTF{160.25f, 0.25f, r.cellWidth - 0.5f, r.cellHeight - 0.5f}; }

struct TowerShape {
    float sx;  // lean per segment
    float sy;  // rise per segment
    float t;   // depth factor: 1 at the top of the screen, 0 at the bottom
};

TowerShape ShapeOf(const ObjectRecord& r) {
    // Towers lean away from the centre line x = 320, more so lower down: at (640, 384) each
    // segment shifts 5 pixels and rises 6, while at y = 0 there is no lean and the rise is 14.
    return TowerShape{(r.x - 320.0f) * 0.015625f * r.y / 384.0f, 14.0f - 10.0f * r.y / 480.0f, (480.0f - r.y) / 480.0f};
}

void Turned(const ObjectRecord& r, const RECTF& dst, const RECTF& src, uint32_t colour) {
    LunaSprite::DrawSquareRotate(r.batch, dst, kDepth, src, colour, r.reg[TowerReg::kRotation], 1, 0.0f, 0.0f);
}

// Segments bottom first, with the wide piece before the fifth.
template <typename ColourOf>
void DrawTower(const ObjectRecord& r, ColourOf colourOf) {
    const int32_t n = r.reg[TowerReg::kSegments];
    const TowerShape shape = ShapeOf(r);
    for (int32_t i = 0; i < n; ++i) {
        // Segments grow upward by 2 pixels each from a base of 24 at the top of the screen to 40
        // at the bottom.
        const float s = 40.0f - 16.0f * shape.t + 2.0f * i;
        const uint32_t colour = colourOf(i);
        // Sits at 3.8 segments, just below the fifth, which is then drawn over it. Towers of four
        // segments or fewer never get it.
        if (i == 4) {
            Turned(r, RECTF{r.x - s + 3.8f * shape.sx, r.y - s / 2 - 3.8f * shape.sy, 2 * s, s}, RECTF{128, 32, 64, 32},
                   colour);
        }
        const RECTF src = i == n - 1 ? TopSegmentSource(r) : AnimationSource(r);
        Turned(r, RECTF{r.x - s / 2 + i * shape.sx, r.y - s / 2 - i * shape.sy, s, s}, src, colour);
    }
}

}  // namespace

// The segment count and the rotation are chosen at age 0.
void OF_A_BG0_Tower::Execute(ObjectRecord& r) const {
    if (r.age == 0) {
        r.reg[TowerReg::kSegments] = LunaRand::GetInt(3, 8);
        r.reg[TowerReg::kRotation] = LunaRand::GetInt(0, 65535);
    }
    // Advancing the age makes the choice above happen once; it also drives AnimationSource.
    ++r.age;
}

void OF_D_BG0_Tower::Execute(ObjectRecord& r) const {
    if (r.reg[TowerReg::kSegments] < 1) return;
    DrawTower(r, [](int32_t i) {
        // Alpha climbs 64, 96, 128, 160 over the lowest four segments, and the rest are opaque.
        return i < 4 ? Argb(32 * (i + 2), 32 * (i + 2), 32 * (i + 2), 160 + 20 * i)
                     : Argb(255, 224 + 2 * i, 224 + 2 * i, 255);
    });
}

void OF_D_BG1_Tower::Execute(ObjectRecord& r) const {
    const int32_t n = r.reg[TowerReg::kSegments];
    if (n < 1) return;
    const TowerShape shape = ShapeOf(r);
    // A row of black windows at the height of the fifth segment.
    const float s = 48.0f - 16.0f * shape.t;
    // Gives 2n - 8 windows, so none up to four segments and two for five. They are drawn first, so
    // the tower covers them where they overlap.
    for (int32_t j = 8; j < 2 * n; ++j) {
        const float x = r.x - s / 2 + 4 * shape.sx + (j - 7.5f) * (s / 4) * (1 + r.y / 960.0f);
        Turned(r, RECTF{x, r.y - s / 2 - 4 * shape.sy, s, s}, TopSegmentSource(r), 0xFF000000);
    }
    DrawTower(r, [](int32_t i) {
        return i < 4 ? Argb(64 + 20 * i, 64 + 20 * i, 32 + 20 * i, 32 + 20 * i)
                     : Argb(255, 255, 160 + 2 * i, 128 + 2 * i);
    });
}

// Comes toward the camera half a unit a frame, tilted.
void OF_A_BG2_Cloud::Execute(ObjectRecord& r) const {
    float& depth = r.freg[CloudFreg::kDepth];
    // This reads depth before age 0 sets it, so a new record must not arrive with a value below
    // -600. From 500 at half a unit a frame, depth passes -600 after about 2200 frames, well ahead
    // of the age limit.
    if (r.age >= 3600 || depth < -600.0f) {
        r.state = OBJ_REMOVED;
    } else if (r.age == 0) {
        r.x = LunaRand::GetFloat(-400.0f, 400.0f);
        r.y = LunaRand::GetFloat(-200.0f, 0.0f);
        depth = 500.0f;
        r.angle = LunaRand::GetInt(0, 65535);
        // Converts degrees to 65536 units per turn: 15 becomes 2730.
        r.reg[CloudReg::kTilt] = static_cast<int32_t>(static_cast<int64_t>(LunaRand::GetInt(-15, 15)) * 65536 / 360);
        r.colour = 0x01FFFFFF;
    } else if (r.age < 512) {
        // Fades in by one alpha step every 8 frames, reaching 64 at age 504 and staying there.
        r.colour = (static_cast<uint32_t>(r.age / 8 + 1) << 24) | 0xFFFFFFu;
    }
    depth -= 0.5f;
    ++r.age;
}

void OF_D_BG2_Cloud::Execute(ObjectRecord& r) const {
    LunaStyle style;
    style.TransformInit();
    // Half a turn in the same units.
    style.RotationX(32768);
    style.RotationZ(r.angle);
    style.RotationY(r.reg[CloudReg::kTilt]);
    style.TransformUpdate();
    LunaSprite3D::DrawSquare(GameResources::cloudBillboard, style, r.x, r.y, r.freg[CloudFreg::kDepth], 400.0f, 400.0f,
                             RECTF{0, 0, 128, 128}, r.colour, 1);
}

// Widens by its growth and flattens by a quarter each frame.
void OF_A_BG5_Thunder::Execute(ObjectRecord& r) const {
    if (r.age == 0) {
        const float first = LunaRand::GetFloat(1.0f, 8.0f);
        // The sum of two rolls favours middling growth over the extremes.
        r.freg[ThunderFreg::kGrowth] = first + LunaRand::GetFloat(1.0f, 8.0f);
        r.cellWidth = 32.0f;
    }
    if (r.age >= 12) r.state = OBJ_REMOVED;
    // A new source offset each frame makes the bolt flicker; the 32 wide cell stays between 128
    // and 192.
    r.u = LunaRand::GetFloat(0.0f, 32.0f) + 128.0f;
    ++r.age;
    r.width += r.freg[ThunderFreg::kGrowth];
    // Twelve frames of this leave about 3% of the starting height.
    r.height = r.height * 3 * 0.25f;
}

void OF_D_BG5_Thunder::Execute(ObjectRecord& r) const {
    RECTF src = AnimationSource(r);
    src.h = r.cellHeight - 1.0f;
    // Centred on the position, so the bolt widens and flattens evenly about it.
    LunaSprite::DrawSquare(r.batch, RECTF{r.x - r.width / 2, r.y - r.height / 2, r.width, r.height}, kDepth, src,
                           r.colour, 1);
}
