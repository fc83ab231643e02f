// A seeded AUTOMATON VS AUTOMATON match plays frame for frame the same:
// a digest of both fields, the scores and the sounds played, every frame.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "LunaHeadless.h"
#include "app/ComputerVersus.h"
#include "battle/Script_Main.h"
#include "frame/GameInput.h"
#include "support/Harness.h"

namespace {

struct Digest {
    uint64_t value = 1469598103934665603ULL;

    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 1099511628211ULL;
        }
    }
    void Add(int32_t n) { Add(&n, sizeof n); }
};

void AddSide(Digest& d, const Player& p) {
    for (const auto& column : p.fields[0]) {
        for (const FieldCell& cell : column) {
            d.Add(cell.content);
            d.Add(static_cast<int32_t>(cell.links));
            d.Add(cell.excited);
            d.Add(cell.seal);
        }
    }
    for (int32_t n : {p.state, p.cursorLine, p.pieceCounter, p.spirit, p.chain, p.solChargeBullets,
                      p.solChargeNeutralize, p.announcedBullets, p.announcedNeutralize, p.spiritGauge, p.killGauge,
                      p.winRecord.count, p.chosenCandidate}) {
        d.Add(n);
    }
}

int g_plays = 0;

void AddSounds(Digest& d) {
    for (const LunaSoundEvent& e : LunaHeadless::SoundEvents()) {
        if (e.kind == LunaSoundEvent::Play) ++g_plays;
        d.Add(static_cast<int32_t>(e.kind));
        d.Add(e.file.data(), e.file.size());
        d.Add(&e.value, sizeof e.value);
    }
    LunaHeadless::ClearSoundEvents();
}

// The digest after each block of frames, from a fresh boot.
std::vector<uint64_t> PlayMatch(uint32_t seed, int32_t level, int blocks, int framesPerBlock) {
    harness::Boot(seed);
    OpenComputerVersus(level, 3, 11);
    harness::Tap(harness::KeyOf(0, BTN_A));
    LunaHeadless::ClearSoundEvents();
    Digest d;
    std::vector<uint64_t> out;
    for (int b = 0; b < blocks; ++b) {
        for (int f = 0; f < framesPerBlock; ++f) {
            harness::Frames(1);
            d.Add(g_Main.phase);
            d.Add(g_Main.stella);
            for (const Player& p : g_Main.players) AddSide(d, p);
            AddSounds(d);
        }
        out.push_back(d.value);
    }
    return out;
}

// Recorded from the game as it played before the code beneath it was
// reworked; a change here means the match no longer plays as it did.
TEST(MatchDigest, SeededComputerMatchPlaysAsRecorded) {
    const std::vector<uint64_t> digests = PlayMatch(7, 3, 12, 1500);
    // The match goes through several rounds and their rematches, with sound.
    EXPECT_GT(g_plays, 100);
    EXPECT_GE(g_Main.players[0].winRecord.count + g_Main.players[1].winRecord.count, 3);
    const std::vector<uint64_t> recorded = {
        2308295839655607143ULL,  16527467983588287097ULL, 7012012973454583456ULL,  4659023450915768715ULL,
        8802326659055093150ULL,  16955681896782159317ULL, 14111429184405860218ULL, 7056976441229565027ULL,
        11255035478198186271ULL, 2926382611889688552ULL,  12253996016143220882ULL, 8352296024039403226ULL,
    };
    EXPECT_EQ(digests, recorded);
}

}  // namespace
