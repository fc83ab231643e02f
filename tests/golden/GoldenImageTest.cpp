// Fixed battle states rendered by the real backend and compared with the
// stored reference images. GW_GOLDEN_WRITE=1, or a missing reference,
// writes the captured frame to BUILD/golden_out/ for inspection.
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include "golden/BattleScenes.h"
#include "golden/GoldenCheck.h"

namespace {

struct GoldenCase {
    const char* name;
    std::function<void()> build;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

using GoldenImage = golden::RealGameTest<GoldenCase>;

TEST_P(GoldenImage, MatchesReference) {
    const GoldenCase& c = GetParam();
    c.build();
    golden::ExpectMatchesReference(c.name);
}

INSTANTIATE_TEST_SUITE_P(Battle, GoldenImage,
                         ::testing::Values(GoldenCase{"countdown", scenes::Countdown},
                                           GoldenCase{"mid_chain", [] { scenes::MidChain(); }},
                                           GoldenCase{"breakthrough", scenes::Breakthrough},
                                           GoldenCase{"pause_menu", scenes::Pause},
                                           GoldenCase{"solo_challenge", scenes::Solo}),
                         golden::CaseName<GoldenCase>);

}  // namespace

// Our own entry: the platform library brings a game entry of its own.
int main(int argc, char** argv) {
    // No display or sound card needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    scenes::ShutdownRealGame();
    scenes::EndProcess(result);
}
