// The computer opponent's heaviest think steps.
#include <benchmark/benchmark.h>
#include <memory>
#include "battle/Player.h"

namespace {

// A field of many one-crystal groups: tall and short columns side by side,
// coloured so that no two neighbours match, leaving every crystal of the
// tall columns' sides exposed.
void FillExposedField(Player& p) {
    p.ClearFields();
    for (int c = 0; c < kColumns; ++c) {
        const int height = (c % 2 == 0) ? 20 : 4;
        for (int r = 0; r < height; ++r) p.fields[0][c][r].content = (c + 2 * r) % 4 + 1;
    }
}

// A field of many small groups of two, stacked so that ignitions chain.
void FillChainField(Player& p) {
    p.ClearFields();
    for (int c = 0; c < kColumns; ++c) {
        const int height = 12 + (c % 3) * 3;
        for (int r = 0; r < height; ++r) p.fields[0][c][r].content = ((c / 2) + (r / 2) * 3 + (r % 2)) % 4 + 1;
    }
}

std::unique_ptr<Player> MakePlayer(void (*fill)(Player&)) {
    auto p = std::make_unique<Player>();
    p->Init();
    p->automaton = 1;
    p->state = PS_FALLING;
    fill(*p);
    p->AutomatonStartThinking();
    p->AutomatonThinkSettle();
    return p;
}

// Step 0: the settled copy of the field in play, with the field rules.
void BM_SettleStep(benchmark::State& state) {
    auto p = MakePlayer(FillExposedField);
    for (auto _ : state) {
        p->AutomatonThinkSettle();
        benchmark::DoNotOptimize(p->maxHeight);
    }
}
BENCHMARK(BM_SettleStep)->Unit(benchmark::kMicrosecond);

void BM_IgniteExposedGroups(benchmark::State& state) {
    auto p = MakePlayer(FillExposedField);
    for (auto _ : state) {
        p->AutomatonThinkIgnite();
        benchmark::DoNotOptimize(p->bestIgnitionScore);
    }
}
BENCHMARK(BM_IgniteExposedGroups)->Unit(benchmark::kMicrosecond);

void BM_IgniteChainField(benchmark::State& state) {
    auto p = MakePlayer(FillChainField);
    for (auto _ : state) {
        p->AutomatonThinkIgnite();
        benchmark::DoNotOptimize(p->bestIgnitionScore);
    }
}
BENCHMARK(BM_IgniteChainField)->Unit(benchmark::kMicrosecond);

void BM_ExcitedPlacements(benchmark::State& state) {
    auto p = MakePlayer(FillChainField);
    for (auto _ : state) {
        p->AutomatonThinkExcited();
        benchmark::DoNotOptimize(p->bestExcitedScore);
    }
}
BENCHMARK(BM_ExcitedPlacements)->Unit(benchmark::kMicrosecond);

// A ground step with two placements and every group ignited (no excited
// move of five chains, so nothing is skipped).
void GroundStep(benchmark::State& state, void (*fill)(Player&)) {
    auto p = MakePlayer(fill);
    p->AutomatonThinkIgnite();
    p->AutomatonThinkExcited();
    p->bestExcitedChain = 0;
    for (auto _ : state) {
        p->AutomatonThinkGround(2);
        benchmark::DoNotOptimize(p->groundPotentials[4].score);
    }
}
void BM_GroundStepExposed(benchmark::State& state) { GroundStep(state, FillExposedField); }
void BM_GroundStepChain(benchmark::State& state) { GroundStep(state, FillChainField); }
BENCHMARK(BM_GroundStepExposed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroundStepChain)->Unit(benchmark::kMicrosecond);

// One whole plan: the sixteen think calls of one piece.
void BM_WholePlan(benchmark::State& state) {
    auto p = MakePlayer(FillChainField);
    for (int32_t& v : p->circuitValues.v) v = 0;
    for (auto _ : state) {
        p->AutomatonStartThinking();
        for (int i = 0; i < 16; ++i) p->AutomatonThink();
        benchmark::DoNotOptimize(p->chosenCandidate);
    }
}
BENCHMARK(BM_WholePlan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
