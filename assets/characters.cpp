// The sixteen characters' looks and the figure painter: chips, portraits, standing pictures.
#include "characters.h"

#include <cmath>

namespace gen {

namespace {

// One full turn in radians; the halo in PaintFace divides it into sixteen steps.
constexpr float kTwoPi = 6.2831853f;

// Indexed by character number, so the order of the rows is part of the data and there must be
// sixteen for the mask in CharacterLook. Each row follows the field order of Look: head, hair,
// then skin, hair, body, accent and eye colours, then the robe and floating flags. The rows that
// float without a robe (12 to 14) are drones and smog, which PaintFigure paints without limbs.
const Look kLooks[16] = {
    // 0: skeleton tenor in a tall hat and a long coat
    {Head::Skull, Hair::None, Rgb(232, 224, 200), Rgb(40, 30, 50), Rgb(92, 40, 128), Rgb(224, 184, 64),
     Rgb(255, 64, 64), true, false},
    // 1: stone maiden, amber dress
    {Head::Human, Hair::Long, Rgb(204, 196, 180), Rgb(104, 78, 56), Rgb(206, 124, 40), Rgb(120, 76, 36),
     Rgb(255, 196, 64), true, false},
    // 2: wrapped mummy monk in saffron
    {Head::Mummy, Hair::None, Rgb(222, 206, 160), Rgb(0, 0, 0), Rgb(240, 140, 30), Rgb(170, 40, 30), Rgb(255, 232, 120),
     true, false},
    // 3: nameless hooded one
    {Head::Hood, Hair::None, Rgb(30, 40, 34), Rgb(0, 0, 0), Rgb(40, 96, 64), Rgb(200, 196, 170), Rgb(128, 255, 150),
     true, false},
    // 4..7: the WLS machines
    {Head::Robot, Hair::None, Rgb(220, 230, 240), Rgb(220, 230, 240), Rgb(40, 170, 204), Rgb(220, 230, 240),
     Rgb(130, 255, 255), false, false},
    {Head::Robot, Hair::Short, Rgb(230, 220, 236), Rgb(255, 120, 200), Rgb(204, 50, 150), Rgb(240, 220, 240),
     Rgb(255, 140, 220), false, false},
    {Head::Robot, Hair::Spiky, Rgb(226, 236, 200), Rgb(200, 240, 90), Rgb(128, 190, 40), Rgb(60, 70, 60),
     Rgb(255, 250, 90), false, false},
    {Head::Robot, Hair::Bun, Rgb(240, 226, 210), Rgb(255, 200, 120), Rgb(232, 120, 32), Rgb(90, 50, 30),
     Rgb(255, 90, 50), false, false},
    // 8: armoured hero
    {Head::Helmet, Hair::None, Rgb(176, 186, 206), Rgb(210, 40, 40), Rgb(50, 80, 172), Rgb(230, 190, 70),
     Rgb(255, 255, 255), false, false},
    // 9: cat-eared fighter
    {Head::Cat, Hair::Short, Rgb(244, 212, 180), Rgb(44, 38, 54), Rgb(150, 30, 44), Rgb(230, 190, 70),
     Rgb(120, 255, 100), false, false},
    // 10: horned impure one
    {Head::Demon, Hair::Spiky, Rgb(204, 64, 52), Rgb(36, 24, 36), Rgb(56, 30, 44), Rgb(220, 60, 40), Rgb(255, 230, 60),
     false, false},
    // 11: pale lost ghost
    {Head::Ghost, Hair::Long, Rgb(222, 236, 255), Rgb(240, 246, 255), Rgb(150, 200, 240), Rgb(90, 140, 200),
     Rgb(80, 150, 255), true, true},
    // 12, 13: the USE drones
    {Head::Drone, Hair::None, Rgb(232, 232, 244), Rgb(0, 0, 0), Rgb(232, 232, 244), Rgb(90, 150, 255),
     Rgb(90, 190, 255), false, true},
    {Head::Drone, Hair::Spiky, Rgb(70, 68, 92), Rgb(0, 0, 0), Rgb(70, 68, 92), Rgb(200, 60, 60), Rgb(255, 60, 60),
     false, true},
    // 14: living smog
    {Head::Smog, Hair::None, Rgb(128, 106, 150), Rgb(0, 0, 0), Rgb(110, 92, 132), Rgb(80, 64, 100), Rgb(255, 236, 80),
     false, true},
    // 15: winged golden one
    {Head::Angel, Hair::Long, Rgb(250, 232, 210), Rgb(250, 216, 110), Rgb(244, 244, 252), Rgb(236, 190, 60),
     Rgb(80, 170, 255), true, true},
};

// Maps figure units to pixels, so the painters below work in the 32x64 box at any scale. Positions
// are scaled and then offset, sizes and radii only scaled: with ox 10, oy 20 and s 2, the point
// (16, 14) lands on (42, 48) and a radius of 7 becomes 14. It holds a reference to the image,
// which must outlive it.
struct Painter {
    Image& img;
    float ox, oy, s;
    void E(float cx, float cy, float rx, float ry, Rgba c) { img.Ellipse(ox + cx * s, oy + cy * s, rx * s, ry * s, c); }
    void L(float x0, float y0, float x1, float y1, float r, Rgba c) {
        img.Line(ox + x0 * s, oy + y0 * s, ox + x1 * s, oy + y1 * s, r * s, c);
    }
    // Takes a flat list of x, y pairs, so the number of values must be even.
    void P(std::initializer_list<float> pts, Rgba c) {
        // An initializer_list's elements are const, so the points are copied before they are
        // mapped.
        std::vector<float> v(pts);
        // Even indices are x and get ox, odd ones are y and get oy.
        for (size_t i = 0; i < v.size(); ++i) v[i] = (i % 2 ? oy : ox) + v[i] * s;
        img.Polygon(v, c);
    }
    void R(float x, float y, float w, float h, Rgba c) { P({x, y, x + w, y, x + w, y + h, x, y + h}, c); }
};

// Later shapes cover earlier ones, so the shaded wing on the right goes first and the body,
// painted afterwards, hides both wing roots.
void PaintWings(Painter& p, float b) {
    Rgba w = Rgb(250, 250, 255), shade = Rgb(200, 206, 230);
    p.P({18, 24 + b, 31, 8 + b, 31.5f, 30 + b, 24, 40 + b}, shade);
    p.P({14, 24 + b, 1, 8 + b, 0.5f, 30 + b, 8, 40 + b}, w);
    p.L(2, 14 + b, 9, 30 + b, 0.5f, shade);
}

// The part of long hair that falls behind the shoulders. It has to be painted before the arms and
// torso; PaintFace adds the front part over the head later. Robots are left out because PaintRobot
// draws their hair as fittings.
void PaintHairBack(Painter& p, const Look& k, float b) {
    if (k.hair == Hair::Long && k.head != Head::Robot) {
        p.P({9, 10 + b, 23, 10 + b, 25, 34 + b, 17, 36 + b, 11, 32 + b}, Scale(k.hairColour, 0.85f));
    }
}

// A tenor's skull under a tall hat.
void PaintSkull(Painter& p, const Look& k, float cy, Rgba eye) {
    p.E(16, cy, 6.5f, 7, k.skin);
    p.R(12, cy + 4, 8, 4, k.skin);
    p.E(13, cy, 1.8f, 2, kInk);
    p.E(18.2f, cy, 1.8f, 2, kInk);
    // The smaller light goes over the ink socket, leaving a dark ring around it.
    p.E(13, cy, 0.8f, 0.8f, eye);
    p.E(18.2f, cy, 0.8f, 0.8f, eye);
    p.P({15, cy + 3.5f, 16.4f, cy + 3.5f, 15.7f, cy + 2}, kInk);
    // Four dark slits at x 12.5, 14.5, 16.5 and 18.5, within the jaw that spans 12 to 20.
    for (int t = 0; t < 4; ++t) p.R(12.5f + 2 * t, cy + 5.5f, 0.6f, 2, Scale(k.skin, 0.55f));
    // tall hat
    p.R(7, cy - 7, 18, 2, k.hairColour);
    p.R(10, cy - 12.5f, 12, 5.5f, k.hairColour);
    p.R(10, cy - 9, 12, 1.5f, k.accent);
}

// A wrapped face with one eye in the gap.
void PaintMummy(Painter& p, const Look& k, float cy, Rgba eye) {
    p.E(16, cy, 6.8f, 7.2f, k.skin);
    // In C++ t % 2 keeps the sign of t, so it is -1 for -3 and -1, 0 for even t and 1 for 1 and 3.
    // Even bands run level, and odd ones tilt one way above the middle and the other way below it.
    for (int t = -3; t <= 3; ++t)
        p.L(9.5f, cy + 2 * t + 0.7f * (t % 2), 22.5f, cy + 2 * t - 0.7f * (t % 2), 0.35f, Scale(k.skin, 0.72f));
    // Painted after the bands so that none of them crosses the gap.
    p.R(10, cy - 1, 9, 2.4f, kInk);
    p.E(12.8f, cy + 0.2f, 1, 0.9f, eye);
    // loose end of the wrap
    p.L(22, cy - 3, 26, cy + 6, 0.9f, k.skin);
}

// A hood with two eyes in its dark.
void PaintHood(Painter& p, const Look& k, float cy, Rgba eye) {
    p.P({16, cy - 12, 25, cy + 4, 24, cy + 10, 8, cy + 10, 7, cy + 2}, k.body);
    // The dark opening is centred at 14.5 instead of 16, which turns the face to the left.
    p.E(14.5f, cy + 2, 4.8f, 5.5f, kInk);
    p.E(12.8f, cy + 1.5f, 0.9f, 0.9f, eye);
    p.E(16.4f, cy + 1.5f, 0.9f, 0.9f, eye);
    p.L(16, cy - 11, 22, cy + 2, 0.4f, Scale(k.body, 1.3f));
}

// A machine head with a visor; its hair is a fitting on top.
void PaintRobot(Painter& p, const Look& k, float cy, Rgba eye) {
    // The casing takes the body colour; the skin colour plays no part in this head.
    p.R(9, cy - 7, 14, 14, k.body);
    p.R(9, cy + 5, 14, 2, Scale(k.body, 0.6f));
    p.R(8.5f, cy - 2, 12, 4, kInk);
    p.R(9.5f, cy - 1, 7, 2, eye);
    p.R(21, cy - 3, 3, 6, k.accent);
    // The comma joins both calls under the one condition, here and in the hair lines below.
    // Without hair the head gets an aerial whose tip shares the eye colour, so it brightens
    // together with the visor.
    if (k.hair == Hair::None) p.L(16, cy - 7, 16, cy - 12, 0.5f, k.accent), p.E(16, cy - 12, 1.3f, 1.3f, eye);
    if (k.hair == Hair::Short) p.P({9, cy - 7, 23, cy - 7, 16, cy - 12}, k.hairColour);
    if (k.hair == Hair::Spiky)
        p.L(11, cy - 7, 8, cy - 13, 0.6f, k.hairColour), p.L(21, cy - 7, 24, cy - 13, 0.6f, k.hairColour);
    if (k.hair == Hair::Bun) p.E(16, cy - 8, 5, 2.2f, k.hairColour), p.R(4, cy - 1, 5, 2, k.hairColour);
}

// A helmeted face with a plume.
void PaintHelmet(Painter& p, const Look& k, float cy, Rgba eye) {
    p.E(16, cy, 7, 7.5f, k.skin);
    p.R(9, cy - 1, 11, 2, kInk);
    // Together with the slit above, this bar makes a T-shaped opening; the single eye sits left of
    // the bar.
    p.R(12, cy - 1, 2, 7, kInk);
    p.E(11, cy, 0.8f, 0.8f, eye);
    p.P({14, cy - 7, 19, cy - 8, 28, cy - 4, 20, cy - 4}, k.hairColour);
    p.L(16, cy - 7.5f, 16, cy + 7, 0.5f, Lighten(k.skin, 0.4f));
}

// A round drone body with one large eye, lower than the other heads.
void PaintDrone(Painter& p, const Look& k, float b, Rgba eye) {
    const float cy = 30 + b;
    p.E(16, cy, 10, 10, k.body);
    p.E(13, cy - 3, 4, 3, Lighten(k.body, 0.5f));
    p.E(11, cy + 1, 4.2f, 4.2f, kInk);
    p.E(11, cy + 1, 2.6f, 2.6f, eye);
    p.E(10.2f, cy, 0.9f, 0.9f, Rgb(255, 255, 255));
    if (k.hair == Hair::Spiky) {
        for (int t = 0; t < 5; ++t) {
            // With y pointing down, negative angles lie above the centre: the five spikes run from
            // -2.4 at the upper left over the top to 0 at the far right. Their bases sit at radius
            // 9, inside the body's radius of 10, so no gap shows.
            float a = -2.4f + t * 0.6f;
            p.P({16 + 9 * std::cos(a - 0.2f), cy + 9 * std::sin(a - 0.2f), 16 + 14 * std::cos(a), cy + 14 * std::sin(a),
                 16 + 9 * std::cos(a + 0.2f), cy + 9 * std::sin(a + 0.2f)},
                k.accent);
        }
    } else {
        // Painter has no ring method, so this call converts to pixels itself: the offset is added
        // to the centre only, the scale applied to centre and radii.
        p.img.Ring(p.ox + 16 * p.s, p.oy + (cy - 13) * p.s, 3.5f * p.s, 4.5f * p.s, k.accent);
        p.R(24, cy - 2, 5, 4, k.accent);
    }
}

// A cloud with a face, lower than the other heads.
void PaintSmog(Painter& p, const Look& k, float b, Rgba eye) {
    const float cy = 28 + b;
    Rgba c0 = k.body, c1 = Lighten(k.body, 0.25f);
    p.E(9, cy + 8, 7, 7, c0);
    p.E(23, cy + 9, 7, 6, c0);
    p.E(16, cy + 14, 10, 7, c0);
    p.E(16, cy, 10, 10, c1);
    p.E(7, cy - 4, 5, 5, c1);
    p.E(25, cy - 3, 5, 5, c0);
    p.E(12, cy - 1, 2.4f, 1.6f, eye);
    p.E(19, cy - 1, 2.4f, 1.6f, eye);
    p.P({10, cy + 5, 22, cy + 5, 16, cy + 9}, kInk);
}

// Human-like faces: ears, horns or a halo, the hair, then the eyes.
void PaintFace(Painter& p, const Look& k, float cy, Rgba eye) {
    p.E(16, cy, 6.3f, 7, k.skin);
    if (k.head == Head::Cat) {
        p.P({9, cy - 3, 10, cy - 12, 14, cy - 6}, k.hairColour);
        p.P({18, cy - 6, 22, cy - 12, 23, cy - 3}, k.hairColour);
        p.P({10.3f, cy - 5, 10.8f, cy - 9.5f, 12.8f, cy - 6}, Rgb(240, 150, 160));
    }
    if (k.head == Head::Demon) {
        p.P({10, cy - 4, 5, cy - 13, 7, cy - 4}, Rgb(236, 226, 200));
        p.P({21, cy - 4, 26, cy - 13, 24, cy - 4}, Rgb(236, 226, 200));
    }
    if (k.head == Head::Angel) {  // a flat halo over the head
        // Sixteen short strokes approximate an ellipse 10 wide and 3.2 high. The last one ends at
        // a full turn, where the first began, so the ring closes.
        for (int i = 0; i < 16; ++i) {
            float a0 = kTwoPi * i / 16, a1 = kTwoPi * (i + 1) / 16;
            p.L(16 + 5 * std::cos(a0), cy - 8.5f + 1.6f * std::sin(a0), 16 + 5 * std::cos(a1),
                cy - 8.5f + 1.6f * std::sin(a1), 0.55f, k.accent);
        }
    }
    // hair
    if (k.hair == Hair::Long || k.hair == Hair::Short)
        p.P({9, cy - 1, 10, cy - 6, 16, cy - 8, 22, cy - 6, 23, cy + 2, 21, cy - 3, 15, cy - 4, 11, cy - 3},
            k.hairColour);
    if (k.hair == Hair::Spiky)
        p.P({9,       cy, 8,      cy - 8, 12,     cy - 6, 14,     cy - 10, 17,     cy - 7, 21,
             cy - 10, 21, cy - 5, 24,     cy - 4, 23,     cy + 1, 20,      cy - 3, 12,     cy - 3},
            k.hairColour);
    if (k.head == Head::Ghost) p.L(22, cy - 3, 24, cy + 12, 1.2f, k.hairColour);
    p.E(12.5f, cy + 1, 1, 1.4f, kInk);
    p.E(17, cy + 1, 1, 1.4f, kInk);
    p.E(12.5f, cy + 1.2f, 0.6f, 0.8f, eye);
    p.E(17, cy + 1.2f, 0.6f, 0.8f, eye);
    p.R(13, cy + 4.2f, 2.4f, 0.6f, Scale(k.skin, 0.6f));
}

// The head of look k at the pose's bob b; bright lights the eyes up.
void PaintHead(Painter& p, const Look& k, float b, bool bright) {
    const float cy = 14 + b;
    const Rgba eye = bright ? Lighten(k.eye, 0.5f) : k.eye;
    switch (k.head) {
        case Head::Skull: PaintSkull(p, k, cy, eye); break;
        case Head::Mummy: PaintMummy(p, k, cy, eye); break;
        case Head::Hood: PaintHood(p, k, cy, eye); break;
        case Head::Robot: PaintRobot(p, k, cy, eye); break;
        case Head::Helmet: PaintHelmet(p, k, cy, eye); break;
        case Head::Drone: PaintDrone(p, k, b, eye); break;
        case Head::Smog: PaintSmog(p, k, b, eye); break;
        // A new Head value without a case of its own ends up here as a plain face.
        default: PaintFace(p, k, cy, eye); break;
    }
}

}  // namespace

// The mask keeps every index inside the table by wrapping: 16 gives character 0 and -1 gives 15.
const Look& CharacterLook(int c) { return kLooks[c & 15]; }

// Paints from back to front: wings, back hair, back arm, lower body, torso, front arm, head. Each
// step relies on the next ones to hide its joints, so the order matters.
void PaintFigure(Image& img, float ox, float oy, float scale, int c, const Pose& pose) {
    const Look& k = CharacterLook(c);
    Painter p{img, ox, oy, scale};
    // y points down, so -2 lifts a floating figure: a bob of 1 becomes -1.
    float b = pose.bob + (k.floating ? -2 : 0);
    float sw = pose.swing;
    Rgba dark = Scale(k.body, 0.7f);

    // These two are all head, so they return before any limbs and ignore the swing.
    if (k.head == Head::Drone || k.head == Head::Smog) {
        // Painted first, so the body covers its middle; around a drone of radius 10 a rim of 4
        // units stays visible.
        if (pose.raised) p.E(16, 30 + b, 14, 14, Rgb(k.eye.r, k.eye.g, k.eye.b, 70));
        PaintHead(p, k, b, pose.raised);
        return;
    }
    if (k.head == Head::Angel) PaintWings(p, b);
    PaintHairBack(p, k, b);
    // back arm
    p.L(21, 25 + b, 22 - 3 * sw, 39 + b, 2, dark);
    // The hands swing in opposition: at swing 1 this one is at x 19 and the front one at 13, at -1
    // they are at 25 and 7.
    p.E(22 - 3 * sw, 39 + b, 1.8f, 1.8f, Scale(k.skin, 0.85f));
    // lower body
    if (k.robe) {
        // The shorter hem leaves room for the pointed tail, which ends 7 units below it.
        float hem = k.floating ? 54 : 60;
        p.P({10, 23 + b, 22, 23 + b, 26 + sw, hem + b, 6 + sw, hem + b}, k.body);
        p.P({7.5f + sw, hem - 3 + b, 24.5f + sw, hem - 3 + b, 26 + sw, hem + b, 6 + sw, hem + b}, k.accent);
        // Floating robes end in a trailing tail, others show two shoes. The shoes ignore b, so
        // they stay on the ground while the robe bobs.
        if (k.floating) p.P({9 + sw, hem + b, 23 + sw, hem + b, 16 + 3 * sw, hem + 7 + b}, Scale(k.body, 0.8f));
        else p.E(12 - sw, 61, 3, 1.5f, kInk), p.E(20 + sw, 61, 3, 1.5f, kInk);
    } else {
        Rgba legs = Scale(k.body, 0.55f);
        // The hip follows the bob but the foot stays at y 59, so the leg stretches instead of
        // leaving the ground. The top lies one unit inside the torso, which hides the joint.
        p.L(13, 44 + b, 12 + 2 * sw, 59, 2.3f, legs);
        p.L(19, 44 + b, 20 - 2 * sw, 59, 2.3f, legs);
        // Each shoe is centred one unit left of its ankle, so the toes point the way the figure
        // faces.
        p.E(11 + 2 * sw, 60.5f, 3.2f, 1.8f, k.accent);
        p.E(19 - 2 * sw, 60.5f, 3.2f, 1.8f, k.accent);
    }
    // torso
    p.P({9.5f, 23 + b, 22.5f, 23 + b, 21, 45 + b, 11, 45 + b}, k.body);
    // Shades the side turned away from the facing direction.
    p.P({15, 23 + b, 22.5f, 23 + b, 21, 45 + b, 17, 45 + b}, dark);
    p.R(10.5f, 38 + b, 11, 2.2f, k.accent);
    p.R(14.5f, 23 + b, 3, 3, k.accent);
    // front arm
    if (pose.raised) {
        // The raised arm ignores the swing and holds one fixed position beside the head.
        p.L(11, 25 + b, 5, 12 + b, 2, k.body);
        p.E(5, 11 + b, 2.2f, 2.2f, k.skin);
        p.E(5, 11 + b, 4.5f, 4.5f, Rgb(k.eye.r, k.eye.g, k.eye.b, 90));
    } else {
        p.L(11, 25 + b, 10 + 3 * sw, 39 + b, 2, k.body);
        p.E(10 + 3 * sw, 39 + b, 1.9f, 1.9f, k.skin);
    }
    // Comes last so that the chin, hood or jaw overlaps the neckline.
    PaintHead(p, k, b, pose.raised);
}

}  // namespace gen
