// Every behaviour class, each with its one shared instance.
#pragma once
#include "ObjectRecord.h"

// Declares the behaviour classes as final ObjectFunc types, each with an Execute and one shared
// constant instance. The pool's passes call Execute through a record's action, move and draw
// pointers, so whatever differs between objects belongs in the record. Every class listed needs
// its Execute and its instance defined in a source file.
#define GW_BEHAVIOUR(Name)                                 \
    class Name final : public ObjectFunc {                 \
    public:                                                \
        void Execute(ObjectRecord& record) const override; \
        static const Name instance;                        \
    }

// Generic behaviours.
GW_BEHAVIOUR(OF_Action);
GW_BEHAVIOUR(OF_Draw);
GW_BEHAVIOUR(OF_DrawRolling);
// Turns by a register times the age, where OF_DrawRolling turns by the record's angle.
GW_BEHAVIOUR(OF_DrawRolling2);
GW_BEHAVIOUR(OF_Move);
// Same motion as OF_Move, without the removal outside the screen.
GW_BEHAVIOUR(OF_Move_NoScrollOut);

// Screen fades.
GW_BEHAVIOUR(OF_A_FadeOut);
GW_BEHAVIOUR(OF_A_FadeIn);

// Battle effects.
GW_BEHAVIOUR(OF_A_Block);
GW_BEHAVIOUR(OF_A_Bullet);
GW_BEHAVIOUR(OF_A_Bullet2);
GW_BEHAVIOUR(OF_A_Bullet2Effect);
GW_BEHAVIOUR(OF_A_BulletFade);
GW_BEHAVIOUR(OF_A_DrawChainNum);
GW_BEHAVIOUR(OF_D_DrawChainNum);
GW_BEHAVIOUR(OF_D_DrawNeutralizeNum);
GW_BEHAVIOUR(OF_A_Ingot);
GW_BEHAVIOUR(OF_A_BreakThrough);
GW_BEHAVIOUR(OF_A_Explode);
GW_BEHAVIOUR(OF_D_Explode);
GW_BEHAVIOUR(OF_A_ExplodeMaster);

// Background effects.
GW_BEHAVIOUR(OF_A_BG0_Tower);
GW_BEHAVIOUR(OF_D_BG0_Tower);
GW_BEHAVIOUR(OF_D_BG1_Tower);
GW_BEHAVIOUR(OF_A_BG2_Cloud);
GW_BEHAVIOUR(OF_D_BG2_Cloud);
GW_BEHAVIOUR(OF_A_BG5_Thunder);
GW_BEHAVIOUR(OF_D_BG5_Thunder);

#undef GW_BEHAVIOUR
