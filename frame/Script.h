// Base class of the six scenes.
#pragma once
#include <cstdint>
#include "LunaTypes.h"

class GameSystem;

class Script {
public:
    int32_t frame = 0;
    GameSystem* game = nullptr;
    RECTF drawRect{};
    RECTF srcRect{};

    virtual ~Script() = default;
    GameSystem& Game() const;  // the game this scene belongs to
    virtual void Init() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    // The entry routine: what a switch to this scene runs after making it
    // current (never Init).
    virtual void Enter() {}
    virtual void SendAttack(int32_t, int32_t, int32_t) {}
    virtual void OnKnockOut(int32_t) {}
    virtual void OnBreakThrough(int32_t) {}
    virtual int32_t GetStella() { return 0; }
    virtual float GetStellaRate() { return 0.0f; }
    virtual void SetStella(int32_t) {}
    virtual void AddStella(int32_t) {}
    virtual void Reserved() {}
    virtual int32_t GetOpponentSolChargeBullets(int32_t) { return 0; }
    virtual int32_t GetOpponentSolChargeNeutralize(int32_t) { return 0; }
    virtual int32_t GetOpponentAnnouncedBullets(int32_t) { return 0; }
    virtual int32_t GetOpponentAnnouncedNeutralize(int32_t) { return 0; }
};
