// The sixteen characters' looks and the figure painter behind chips, portraits and standing pictures.
#pragma once
#include "image.h"

namespace gen {

enum class Head { Human, Skull, Mummy, Hood, Robot, Helmet, Cat, Demon, Ghost, Drone, Smog, Angel };
enum class Hair { None, Short, Long, Spiky, Bun };

struct Look {
    Head head;
    Hair hair;
    Rgba skin, hairColour, body, accent, eye;
    bool robe;      // long garment instead of legs
    bool floating;  // no feet on the ground
};

const Look& CharacterLook(int c);

struct Pose {
    float bob = 0;        // figure units, down positive
    float swing = 0;      // -1..1: arm and leg swing
    bool raised = false;  // decided: one arm up, eyes bright
};

// Paints the figure in a 32x64-unit box whose top-left maps to (ox, oy), scale pixels per unit,
// facing left.
void PaintFigure(Image& img, float ox, float oy, float scale, int c, const Pose& pose);

}  // namespace gen
