// charachip.bmp, charastand.bmp and the portraits of the effect sheet.
#include "characters.h"
#include "painters.h"

namespace gen {

namespace {

// Paints a figure into a scratch canvas of the cell size, outlines it and copies it in.
void PaintCell(Image& sheet, int x, int y, int w, int h, float ox, float oy, float scale, int c, const Pose& pose) {
    // The figure gets its own canvas so that the outline follows its shape alone, not what the
    // sheet already holds there, such as the portrait's backdrop.
    Image cell(w, h);
    PaintFigure(cell, ox, oy, scale, c, pose);
    cell.Outline(0, 0, w, h, kInk);
    sheet.BlendBlit(cell, 0, 0, w, h, x, y);
}

// Where a character's face sits, in figure units.
void FaceCentre(int c, float& fx, float& fy) {
    const Look& k = CharacterLook(c);
    fx = 16;
    // Drone and smog heights match the base centres in PaintHead. The 2 below is the lift
    // PaintFigure gives floating characters, and the skull's 3 moves the aim up towards its hat.
    // Character 15 gives 14 - 2 = 12.
    fy = k.head == Head::Drone ? 30 : k.head == Head::Smog ? 28 : 14;
    if (k.floating && k.head != Head::Drone && k.head != Head::Smog) fy -= 2;
    if (k.head == Head::Skull) fy -= 3;
}

}  // namespace

Image PaintPortrait(int c) {
    Image img(48, 48);
    // Backdrop: a dark vignette tinted by the character's colour.
    const Look& k = CharacterLook(c);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            float t = y / 47.0f;
            img.Set(x, y, Mix(Mix(Rgb(18, 20, 48), Scale(k.body, 0.45f), t * 0.8f), Rgb(12, 12, 28), 0.25f));
        }
    float fx, fy;
    FaceCentre(c, fx, fy);
    float scale = (k.head == Head::Drone || k.head == Head::Smog) ? 1.7f : 2.4f;
    // The offset brings the face to the cell's centre: at x 16 and scale 2.4, ox is 24 - 38.4 =
    // -14.4, and the face lands on 24.
    PaintCell(img, 0, 0, 48, 48, 24 - fx * scale, 24 - fy * scale, scale, c, Pose{});
    img.Frame(0, 0, 48, 48, Scale(k.body, 0.6f));
    img.AvoidKey();
    return img;
}

Image PaintCharaChipSheet() {
    Image img(512, 512);
    // A four-step walk: the swing reaches its extremes at steps 0 and 2, and the body rises one
    // unit on the steps between.
    static const float kBob[4] = {0, -1, 0, -1};
    static const float kSwing[4] = {-1, -0.35f, 1, 0.35f};
    for (int kind = 0; kind < 12; ++kind)
        for (int step = 0; step < 4; ++step) {
            // Kinds 0 to 7 stack in the left half, 8 to 11 in the right: kind 9, step 2 lands at
            // (352, 64). Four steps end at column 192, where the fixed pictures begin.
            int x = (kind / 8) * 256 + step * 48, y = (kind % 8) * 64;
            Pose pose;
            pose.bob = kBob[step];
            pose.swing = kSwing[step];
            PaintCell(img, x, y, 48, 64, 8, 0, 1.0f, kind, pose);
        }
    // Fixed pictures of kinds 12 to 15.
    struct Fixed {
        int c, x, y, size;
    };
    const Fixed fixed[4] = {{12, 192, 0, 32}, {13, 224, 0, 32}, {14, 192, 128, 48}, {15, 192, 176, 48}};
    for (const Fixed& f : fixed) {
        float fx, fy;
        FaceCentre(f.c, fx, fy);
        float scale = f.size == 32 ? 1.2f : 0.78f;
        // The 48-pixel pictures centre on the whole figure instead of its face: at 0.78 the cell
        // spans about 61 units, from y 3 to 65.
        float cy = f.size == 32 ? fy : 34;
        PaintCell(img, f.x, f.y, f.size, f.size, f.size / 2.0f - fx * scale, f.size / 2.0f - cy * scale, scale, f.c,
                  Pose{});
    }
    img.AvoidKey();
    return img;
}

Image PaintCharaStandSheet() {
    Image img(512, 512);
    for (int c = 0; c < 16; ++c) {
        int x = 128 * (c % 4), y = 128 * (c / 4);
        Pose decided;
        decided.raised = true;
        decided.bob = -1;
        const Look& k = CharacterLook(c);
        if (k.head == Head::Drone || k.head == Head::Smog) {
            // Floating creatures fill the middle of the cell, larger.
            float fx, fy;
            FaceCentre(c, fx, fy);
            const float scale = 2.7f;
            PaintCell(img, x, y, 64, 128, 32 - fx * scale, 64 - fy * scale, scale, c, Pose{});
            // The decided pose sits higher: 6 pixels from the offset and 2.7 from its bob of -1.
            PaintCell(img, x + 64, y, 64, 128, 32 - fx * scale, 58 - fy * scale, scale, c, decided);
            continue;
        }
        PaintCell(img, x, y, 64, 128, 0, 0, 2.0f, c, Pose{});
        PaintCell(img, x + 64, y, 64, 128, 0, 0, 2.0f, c, decided);
    }
    img.AvoidKey();
    return img;
}

}  // namespace gen
