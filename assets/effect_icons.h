// Small pictures of the effect sheet, each painted into its cell at (x, y).
#pragma once
#include "image.h"

namespace gen {

void PaintKnockOutIcon(Image& img, int x, int y);
void PaintSpiritIcon(Image& img, int x, int y, bool win);
void PaintKillIcon(Image& img, int x, int y, bool win);
void PaintSolBulletsIcon(Image& img, int x, int y);
void PaintNeutralizeIcon(Image& img, int x, int y);
void PaintBulletWarning(Image& img, int x, int y, int frame);  // 16x16
void PaintRowWarning(Image& img, int x, int y, int frame);     // 32x32
void PaintHomingBullet(Image& img, int x, int y);              // 32x32
void PaintAimedBullet(Image& img, int x, int y);               // 32x32
void PaintSolSymbol(Image& img, int x, int y);                 // 32x32
void PaintRing(Image& img, int x, int y);                      // 32x32
void PaintShapeChip(Image& img, int x, int y, int shape);      // 16x16
void PaintNeutralizeWarning(Image& img, int x, int y);         // 32x32
void PaintPortraitFrame(Image& img, int x, int y);             // 64x64
void PaintIngot(Image& img, int x, int y, int frame);          // 16x16

// A soft glow: alpha falling from the centre.
void Glow(Image& img, float cx, float cy, float radius, Rgba colour);

}  // namespace gen
