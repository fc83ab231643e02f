// Reading queued quads back: text rows, quads at a place, batch snapshots.
#pragma once
#include <string>
#include <vector>
#include "LunaSprite.h"
#include "LunaTypes.h"

namespace drawtest {

using Quads = std::vector<LunaQuad>;

// The character a bitmap-font quad shows (digits of both number styles and
// glyphs of the glyph grid), or 0 when its source is no font cell.
char CharOf(const LunaQuad& quad);

// The text of the unturned font quads whose top edge is at y, left to right; one
// blank stands for each gap between neighbouring quads.
std::string Row(const Quads& quads, float y);

// Quads whose destination starts at (x, y).
Quads At(const Quads& quads, float x, float y);

// Number of quads with exactly this destination and source.
int Count(const Quads& quads, const RECTF& dst, const RECTF& src);

bool SameRect(const RECTF& a, const RECTF& b);

// What a batch holds now (a copy).
Quads Queued(LSPRITE batch);

}  // namespace drawtest
