// Captures the next frame of the real backend and compares it with the
// stored reference tests/golden_reference/NAME.png. GW_GOLDEN_WRITE=1, a
// missing reference or a mismatch writes the frame to BUILD/golden_out/.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "LunaCapture.h"
#include "golden/BattleScenes.h"
#include "golden/PngFile.h"

namespace golden {

// A channel may differ by 3 of 255 (about 1%); a few pixels more may
// differ, for edges that rasterize a little differently.
constexpr int kChannelTolerance = 3;
constexpr double kOutlierShare = 0.002;

inline std::string OutPath(const std::string& name) {
    const std::string dir = std::string(GW_BINARY_DIR) + "/golden_out";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

inline int ChannelDifference(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        worst = std::max(worst, d);
    }
    return worst;
}

// A parameterized case on the real game, skipped where no window opens.
template <class Case>
class RealGameTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (!scenes::BootRealGame()) GTEST_SKIP() << "no window could be opened";
    }
};

// Test names from the cases' own names.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

inline void ExpectMatchesReference(const std::string& name) {
    golden::Image frame;
    // The first request only starts the copying; the next frame is kept.
    LunaCapture::LastFrame(frame.argb, frame.width, frame.height);
    scenes::Frames(1);
    ASSERT_TRUE(LunaCapture::LastFrame(frame.argb, frame.width, frame.height));
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    // The window shows no alpha; compare colours only.
    for (uint32_t& p : frame.argb) p |= 0xFF000000u;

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
        const int d = ChannelDifference(frame.argb[i], expected.argb[i]);
        worst = std::max(worst, d);
        if (d > kChannelTolerance) ++outliers;
    }
    const double share = static_cast<double>(outliers) / static_cast<double>(frame.argb.size());
    if (share > kOutlierShare) golden::WritePng(OutPath(name), frame);
    EXPECT_LE(share, kOutlierShare) << outliers << " pixels differ, by up to " << worst << "; the frame is in "
                                    << OutPath(name);
}

}  // namespace golden
