// Fixed battle states rendered by the real backend and compared with the
// stored reference images. GW_GOLDEN_WRITE=1, or a missing reference,
// writes the captured frame to BUILD/golden_out/ for inspection.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include "LunaCapture.h"
#include "golden/BattleScenes.h"
#include "golden/PngFile.h"

namespace {

// A channel may differ by 3 of 255 (about 1%); a few pixels more may
// differ, for edges that rasterize a little differently.
constexpr int kChannelTolerance = 3;
constexpr double kOutlierShare = 0.002;

bool Capture(golden::Image& image) {
    // The first request only starts the copying; the next frame is kept.
    LunaCapture::LastFrame(image.argb, image.width, image.height);
    scenes::Frames(1);
    return LunaCapture::LastFrame(image.argb, image.width, image.height);
}

int ChannelDifference(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        worst = std::max(worst, d);
    }
    return worst;
}

std::string OutPath(const std::string& name) {
    const std::string dir = std::string(GW_BINARY_DIR) + "/golden_out";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

struct GoldenCase {
    const char* name;
    std::function<void()> build;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class GoldenImage : public ::testing::TestWithParam<GoldenCase> {
protected:
    void SetUp() override {
        if (!scenes::BootRealGame()) GTEST_SKIP() << "no window could be opened";
    }
};

TEST_P(GoldenImage, MatchesReference) {
    const GoldenCase& c = GetParam();
    c.build();
    golden::Image frame;
    ASSERT_TRUE(Capture(frame));
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    // The window shows no alpha; compare colours only.
    for (uint32_t& p : frame.argb) p |= 0xFF000000u;

    const std::string reference = std::string(GW_SOURCE_DIR) + "/tests/golden_reference/" + c.name + ".png";
    golden::Image expected;
    const bool haveReference = golden::ReadPng(reference, expected);
    if (!haveReference || std::getenv("GW_GOLDEN_WRITE")) {
        ASSERT_TRUE(golden::WritePng(OutPath(c.name), frame));
    }
    ASSERT_TRUE(haveReference) << "no reference image " << reference << "; the frame is in " << OutPath(c.name);
    ASSERT_EQ(expected.width, frame.width);
    ASSERT_EQ(expected.height, frame.height);

    size_t outliers = 0;
    int worst = 0;
    for (size_t i = 0; i < frame.argb.size(); ++i) {
        const int d = ChannelDifference(frame.argb[i], expected.argb[i]);
        worst = std::max(worst, d);
        if (d > kChannelTolerance) ++outliers;
    }
    const double share = static_cast<double>(outliers) / static_cast<double>(frame.argb.size());
    if (share > kOutlierShare) golden::WritePng(OutPath(c.name), frame);
    EXPECT_LE(share, kOutlierShare) << outliers << " pixels differ, by up to " << worst << "; the frame is in "
                                    << OutPath(c.name);
}

INSTANTIATE_TEST_SUITE_P(Battle, GoldenImage,
                         ::testing::Values(GoldenCase{"countdown", scenes::Countdown},
                                           GoldenCase{"mid_chain", [] { scenes::MidChain(); }},
                                           GoldenCase{"breakthrough", scenes::Breakthrough},
                                           GoldenCase{"pause_menu", scenes::Pause},
                                           GoldenCase{"solo_challenge", scenes::Solo}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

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
