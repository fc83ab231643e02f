// The 22 record templates.
#include "frame/EffectRegisters.h"
#include "frame/GameResources.h"
#include "frame/GameSystem.h"
#include "frame/ObjectFuncs.h"

namespace {

// One template's settings. A field of ObjectRecord that has no column here keeps the value Init
// gives it.
struct TemplateRow {
    float width, height;
    float u, v, cellWidth, cellHeight;
    int32_t animFrames, framesPerStep;
    // Points at the batch variable, not at a copy of it; SetupTemplates reads it while filling the
    // templates.
    LSPRITE* batch;
    const ObjectFunc* action;
    const ObjectFunc* draw;
    const ObjectFunc* move;
    int32_t priority;
    // Goes into register kSpin. Only the two rows that draw with OF_DrawRolling2 give a value
    // other than 0.
    int32_t spin;  // of the rolling draw
};

}  // namespace

// Each template takes a copy of its batch, so the GameResources batches must hold their final
// values before this runs. If a batch is replaced later, the templates keep the old one until this
// is called again.
void GameSystem::SetupTemplates() {
    using R = GameResources;
    // Behaviours hold no state, so one shared instance can serve any number of templates.
    const ObjectFunc* act = &OF_Action::instance;
    const ObjectFunc* drw = &OF_Draw::instance;
    const ObjectFunc* mov = &OF_Move::instance;
    const ObjectFunc* stay = &OF_Move_NoScrollOut::instance;
    // A row's position is its template number: row 0 fills templates[0], row 21 fills
    // templates[21]. A row inserted in the middle renumbers those after it. The third row reads as
    // 16 by 16 in size, cell at u 64, v 0, also 16 by 16, with animFrames 4 and framesPerStep 2.
    // Size and cell may differ, as in the 16 by 16 rows with a 32 by 32 cell.
    const TemplateRow rows[] = {
        {8, 8, 0, 0, 8, 8, 4, 4, &R::bulletBatch, act, drw, mov, 0, 0},
        {8, 8, 0, 8, 8, 8, 8, 3, &R::bulletBatch, act, drw, mov, 0, 0},
        {16, 16, 64, 0, 16, 16, 4, 2, &R::bulletBatch, act, drw, mov, 0, 0},
        {8, 8, 64, 96, 8, 8, 4, 4, &R::bulletBatch, act, drw, mov, 0, 0},
        {16, 16, 0, 0, 16, 16, 1, 1, &R::blockBatch, &OF_A_Block::instance, drw, mov, 0, 0},
        {16, 16, 0, 0, 16, 16, 1, 1, &R::blockBatch, &OF_A_Bullet::instance, drw, stay, 100, 0},
        {16, 16, 288, 0, 32, 32, 1, 1, &R::effectBatch3, &OF_A_Bullet2::instance, &OF_DrawRolling2::instance, mov, 100,
         6735},
        {16, 16, 288, 0, 32, 32, 1, 1, &R::effectBatch3, &OF_A_Bullet2Effect::instance, &OF_DrawRolling2::instance, mov,
         0, 6735},
        {16, 16, 320, 0, 32, 32, 1, 1, &R::effectBatch3, &OF_A_BulletFade::instance, drw, mov, 0, 0},
        {640, 480, 1, 1, 1, 1, 1, 1, &R::hsfontBatch, &OF_A_FadeOut::instance, drw, mov, 0, 0},
        {640, 480, 1, 1, 1, 1, 1, 1, &R::hsfontBatch, &OF_A_FadeIn::instance, drw, mov, 0, 0},
        {8, 16, 1, 1, 1, 1, 1, 1, &R::hsfontBatch, &OF_A_DrawChainNum::instance, &OF_D_DrawChainNum::instance, mov, 0,
         0},
        {8, 16, 1, 1, 1, 1, 1, 1, &R::hsfontBatch, &OF_A_DrawChainNum::instance, &OF_D_DrawNeutralizeNum::instance, mov,
         0, 0},
        {16, 16, 0, 128, 16, 16, 6, 3, &R::effectBatch3, &OF_A_Ingot::instance, drw, mov, 0, 0},
        {144, 16, 96, 128, 144, 16, 1, 1, &R::effectBatch2, &OF_A_BreakThrough::instance, drw, mov, 0, 0},
        {144, 16, 96, 144, 144, 16, 1, 1, &R::effectBatch2, &OF_A_BreakThrough::instance, drw, mov, 0, 0},
        {64, 64, 128, 0, 32, 32, 1, 1, &R::bgBatch1, &OF_A_BG0_Tower::instance, &OF_D_BG0_Tower::instance, mov, 0, 0},
        {64, 64, 128, 0, 32, 32, 1, 1, &R::bgBatch1, &OF_A_BG0_Tower::instance, &OF_D_BG1_Tower::instance, mov, 0, 0},
        {64, 64, 128, 0, 32, 32, 1, 1, &R::bgBatch1, &OF_A_BG2_Cloud::instance, &OF_D_BG2_Cloud::instance, stay, 0, 0},
        {1, 32, 128, 96, 64, 32, 1, 1, &R::bgBatch1, &OF_A_BG5_Thunder::instance, &OF_D_BG5_Thunder::instance, mov, 0,
         0},
        {64, 64, 0, 0, 64, 64, 1, 1, &R::explodeBatch, &OF_A_Explode::instance, &OF_D_Explode::instance, mov, 0, 0},
        {0, 0, 0, 0, 0, 0, 1, 1, &R::explodeBatch, &OF_A_ExplodeMaster::instance, drw, mov, 0, 0},
    };
    // Resetting first gives colour, speed, state and the other fields outside the table their
    // defaults, and clears what an earlier call left in the registers.
    for (ObjectRecord& t : templates) t.Init();
    int32_t index = 0;
    for (const TemplateRow& row : rows) {
        ObjectRecord& t = templates[index++];
        t.width = row.width;
        t.height = row.height;
        t.u = row.u;
        t.v = row.v;
        t.cellWidth = row.cellWidth;
        t.cellHeight = row.cellHeight;
        t.animFrames = row.animFrames;
        t.framesPerStep = row.framesPerStep;
        t.batch = *row.batch;
        t.action = row.action;
        t.draw = row.draw;
        t.move = row.move;
        t.priority = row.priority;
        // Must follow Init, which zeroes the registers.
        t.reg[RollingReg::kSpin] = row.spin;
    }
}
