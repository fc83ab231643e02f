// What each reg and freg entry of a record means, per behaviour: the creator
// fills them right after GameSystem::CreateObject, the behaviour reads them.
#pragma once

// The rolling draw: turn per frame of age (charge shots, their pieces,
// flying aimed crystal bullets).
namespace RollingReg {
constexpr int kSpin = 0;
}

// Falling blocks.
namespace BlockReg {
constexpr int kColourRow = 0;
}

// Crystal bullets: wait until the launch age, then fly to the target circle.
namespace BulletReg {
constexpr int kLaunchAge = 0;  // an aimed bullet in flight keeps its spin here
constexpr int kColourRow = 1;
constexpr int kKind = 2;   // BULLET_HOMING or BULLET_AIMED
constexpr int kPhase = 3;  // BULLET_WAITING or BULLET_FLYING
constexpr int kLinks = 5;
constexpr int BULLET_HOMING = 0, BULLET_AIMED = 1;
constexpr int BULLET_WAITING = 0, BULLET_FLYING = 1;
}  // namespace BulletReg

// The target circle of crystal bullets and charge shots.
namespace TargetFreg {
constexpr int kX = 0;
constexpr int kY = 1;
constexpr int kRadius = 2;
}  // namespace TargetFreg

// Charge shots.
namespace ChargeShotReg {
constexpr int kSize = 1;  // 0..288
}

// Charge-shot pieces.
namespace ChargePieceFreg {
constexpr int kStartSize = 0;
}

// Chain numbers: each value with the bonus that decides whether it shows.
namespace ChainNumReg {
constexpr int kChain = 0;
constexpr int kColours = 1;
constexpr int kGroup = 2;
constexpr int kChainBonus = 3;
constexpr int kColourBonus = 4;   // the colours show when above 0
constexpr int kConnectBonus = 5;  // the group shows when 1 or more
}  // namespace ChainNumReg

// Neutralize numbers.
namespace NeutralizeNumReg {
constexpr int kCount = 0;
}

// Ingots.
namespace IngotReg {
constexpr int kColourRow = 1;
constexpr int kDrift = 2;  // 0 to the right, 1 to the left
constexpr int kLinks = 4;
}  // namespace IngotReg

// Explosions.
namespace ExplodeReg {
constexpr int kRotation = 0;
}

// Fades.
namespace FadeReg {
constexpr int kAlpha = 0;
constexpr int kRed = 1;  // then green and blue
constexpr int kStep = 4;
constexpr int kEndAge = 5;
}  // namespace FadeReg

// Background towers.
namespace TowerReg {
constexpr int kSegments = 0;
constexpr int kRotation = 1;
}  // namespace TowerReg

// Background clouds.
namespace CloudReg {
constexpr int kTilt = 0;
}
namespace CloudFreg {
constexpr int kDepth = 0;
}

// Background thunder.
namespace ThunderFreg {
constexpr int kGrowth = 0;
}
