// Placeholder bodies until the battle effects are built.
#include "frame/ObjectFuncs.h"

// Gives each listed behaviour its instance and an empty Execute, enough to link. Records run
// through these keep their age and state, and linking the real definitions as well would define
// the names twice.
#define STUB(Name) \
    const Name Name::instance; \
    void Name::Execute(ObjectRecord&) const {}
STUB(OF_A_Block)
STUB(OF_A_Bullet)
STUB(OF_A_Bullet2)
STUB(OF_A_Bullet2Effect)
STUB(OF_A_BulletFade)
STUB(OF_A_DrawChainNum)
STUB(OF_D_DrawChainNum)
STUB(OF_D_DrawNeutralizeNum)
STUB(OF_A_Ingot)
STUB(OF_A_BreakThrough)
STUB(OF_A_Explode)
STUB(OF_D_Explode)
STUB(OF_A_ExplodeMaster)
STUB(OF_A_BG0_Tower)
STUB(OF_D_BG0_Tower)
STUB(OF_D_BG1_Tower)
STUB(OF_A_BG2_Cloud)
STUB(OF_D_BG2_Cloud)
STUB(OF_A_BG5_Thunder)
STUB(OF_D_BG5_Thunder)
#undef STUB
