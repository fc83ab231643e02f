// Every menu scene and the remaining battle modes rendered by the real
// backend, compared with tests/golden_reference/scene_NAME.png. As with the
// battle images, GW_GOLDEN_WRITE=1 or a missing reference writes the frame
// to BUILD/golden_out/scene_NAME.png.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include "LunaCapture.h"
#include "golden/MenuScenes.h"
#include "golden/PngFile.h"

namespace {

// The same allowance as the battle images: 3 of 255 a channel, 0.2% of
// pixels beyond it.
constexpr int kChannelTolerance = 3;
constexpr double kOutlierShare = 0.002;

struct SceneCase {
    const char* name;
    // False when the state could not be reached.
    std::function<bool()> build;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

std::function<bool()> Always(void (*build)()) {
    return [build] {
        build();
        return true;
    };
}

bool CaptureFrame(golden::Image& image) {
    // The first request starts the copy; the next frame is the one kept.
    LunaCapture::LastFrame(image.argb, image.width, image.height);
    scenes::Frames(1);
    if (!LunaCapture::LastFrame(image.argb, image.width, image.height)) return false;
    for (uint32_t& p : image.argb) p |= 0xFF000000u;
    return true;
}

std::string OutPath(const std::string& name) {
    const std::string dir = std::string(GW_BINARY_DIR) + "/golden_out";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

int WorstChannel(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        worst = std::max(worst, std::abs(d));
    }
    return worst;
}

class SceneGolden : public ::testing::TestWithParam<SceneCase> {
protected:
    void SetUp() override {
        if (!scenes::BootRealGame()) GTEST_SKIP() << "no window could be opened";
    }
};

TEST_P(SceneGolden, MatchesReference) {
    const SceneCase& c = GetParam();
    const std::string name = std::string("scene_") + c.name;
    ASSERT_TRUE(c.build()) << "the state was not reached";
    golden::Image frame;
    ASSERT_TRUE(CaptureFrame(frame));
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);

    const std::string reference = std::string(GW_SOURCE_DIR) + "/tests/golden_reference/" + name + ".png";
    golden::Image expected;
    const bool haveReference = golden::ReadPng(reference, expected);
    if (!haveReference || std::getenv("GW_GOLDEN_WRITE")) {
        ASSERT_TRUE(golden::WritePng(OutPath(name), frame));
    }
    ASSERT_TRUE(haveReference) << "no reference image " << reference << "; the frame is in " << OutPath(name);
    ASSERT_EQ(expected.width, frame.width);
    ASSERT_EQ(expected.height, frame.height);

    size_t outliers = 0;
    int worst = 0;
    for (size_t i = 0; i < frame.argb.size(); ++i) {
        const int d = WorstChannel(frame.argb[i], expected.argb[i]);
        worst = std::max(worst, d);
        if (d > kChannelTolerance) ++outliers;
    }
    const double share = static_cast<double>(outliers) / static_cast<double>(frame.argb.size());
    if (share > kOutlierShare) golden::WritePng(OutPath(name), frame);
    EXPECT_LE(share, kOutlierShare) << outliers << " pixels differ, by up to " << worst << "; the frame is in "
                                    << OutPath(name);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, SceneGolden,
    ::testing::Values(SceneCase{"title_main", Always(scenes::TitleMain)},
                      SceneCase{"title_versus", Always(scenes::TitleVersus)},
                      SceneCase{"ranking", Always(scenes::Ranking)}, SceneCase{"option", Always(scenes::Option)},
                      SceneCase{"pad_assign", Always(scenes::PadAssign)},
                      SceneCase{"charactor_select", Always(scenes::CharactorSelect)},
                      SceneCase{"next_play", Always(scenes::NextPlay)}, SceneCase{"ending", Always(scenes::Ending)},
                      SceneCase{"solo_menu", Always(scenes::SoloMenu)},
                      SceneCase{"circuit_menu", Always(scenes::CircuitMenu)},
                      SceneCase{"circuit_setting", Always(scenes::CircuitSetting)},
                      SceneCase{"load_list", scenes::LoadList}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Modes, SceneGolden,
    ::testing::Values(SceneCase{"versus_result", Always(scenes::VersusResult)},
                      SceneCase{"transmigration", Always(scenes::Transmigration)},
                      SceneCase{"spirit_handler", Always(scenes::SpiritHandler)},
                      SceneCase{"spirit_breakthrough", Always(scenes::SpiritBreakthrough)},
                      SceneCase{"kill_breakthrough", Always(scenes::KillBreakthrough)},
                      SceneCase{"sequence_clear", Always(scenes::SequenceClear)}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

}  // namespace
