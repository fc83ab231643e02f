// Every menu scene and the remaining battle modes rendered by the real
// backend, compared with tests/golden_reference/scene_NAME.png. As with the
// battle images, GW_GOLDEN_WRITE=1 or a missing reference writes the frame
// to BUILD/golden_out/scene_NAME.png.
#include <gtest/gtest.h>
#include <functional>
#include <ostream>
#include <string>
#include "golden/GoldenCheck.h"
#include "golden/MenuScenes.h"

namespace {

// Runs one parameterised test over a table of scenes. Each case pairs a name with a function that
// brings the game into that state; the test calls the function, then has the rendered frame
// compared under "scene_" plus the name. Builders without a result are wrapped by Always, while
// LoadList reports for itself whether it got there. The name therefore picks the reference file,
// and renaming a case also means renaming its image.
struct SceneCase {
    const char* name;
    // False when the state could not be reached.
    std::function<bool()> build;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name rather than the
// raw bytes of the struct.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// Gives a void builder the bool signature of SceneCase. The pointer is captured by value, so the
// result stays valid after this call returns.
std::function<bool()> Always(void (*build)()) {
    return [build] {
        build();
        return true;
    };
}

using SceneGolden = golden::RealGameTest<SceneCase>;

TEST_P(SceneGolden, MatchesReference) {
    const SceneCase& c = GetParam();
    const std::string name = std::string("scene_") + c.name;
    // Stops here on failure, so that a frame of the wrong state is neither compared nor written
    // out as a new image.
    ASSERT_TRUE(c.build()) << "the state was not reached";
    golden::ExpectMatchesReference(name);
}

INSTANTIATE_TEST_SUITE_P(Menus, SceneGolden,
                         ::testing::Values(SceneCase{"title_main", Always(scenes::TitleMain)},
                                           SceneCase{"title_versus", Always(scenes::TitleVersus)},
                                           SceneCase{"ranking", Always(scenes::Ranking)},
                                           SceneCase{"option", Always(scenes::Option)},
                                           SceneCase{"pad_assign", Always(scenes::PadAssign)},
                                           SceneCase{"charactor_select", Always(scenes::CharactorSelect)},
                                           SceneCase{"next_play", Always(scenes::NextPlay)},
                                           SceneCase{"ending", Always(scenes::Ending)},
                                           SceneCase{"solo_menu", Always(scenes::SoloMenu)},
                                           SceneCase{"circuit_menu", Always(scenes::CircuitMenu)},
                                           SceneCase{"circuit_setting", Always(scenes::CircuitSetting)},
                                           SceneCase{"load_list", scenes::LoadList}),
                         golden::CaseName<SceneCase>);

INSTANTIATE_TEST_SUITE_P(Modes, SceneGolden,
                         ::testing::Values(SceneCase{"versus_result", Always(scenes::VersusResult)},
                                           SceneCase{"transmigration", Always(scenes::Transmigration)},
                                           SceneCase{"spirit_handler", Always(scenes::SpiritHandler)},
                                           SceneCase{"spirit_breakthrough", Always(scenes::SpiritBreakthrough)},
                                           SceneCase{"kill_breakthrough", Always(scenes::KillBreakthrough)},
                                           SceneCase{"sequence_clear", Always(scenes::SequenceClear)}),
                         golden::CaseName<SceneCase>);

}  // namespace
