// Tampered data with the real backend: a font's pages are bounded in
// texels, and an X file claiming more than it holds is refused before the
// model reader holds anything for the claim (checked in a child of bounded
// address space, where an allocation for it would fail rather than take the
// machine).
#include <gtest/gtest.h>

#include <string>

#include "LunaFile.h"
#include "LunaModelEx.h"
#include "LunaSprite.h"
#include "luna_core.h"
#include "platform/bounded_child.h"
#include "platform/tampered_files.h"
#include "real_env.h"

namespace {

class TamperedData : public testing::Test {
protected:
    void SetUp() override {
        if (!realtest::Started()) GTEST_SKIP() << "no GL 3.3 context";
    }
};

TEST_F(TamperedData, FontPagesPastTheTexelBudgetAreLeftOut) {
    std::string list = "LFD 1\n";
    for (size_t i = 0; i < luna::kMaxFontPages; ++i) list += "page budget" + std::to_string(i) + "\n";
    realtest::WriteAsset("texture", "budget.lfd", list);
    const auto page = platform_test::RleTga(1024, 1024, 1024 * 1024 / 128);
    for (size_t i = 0; i < luna::kMaxFontPages; ++i)
        realtest::WriteAsset("texture", "budget" + std::to_string(i) + ".tga", page);
    LunaFile::SetLoadPath("texture");
    const LFONTSPRITE font = LunaFontSprite::CreateFromFile("budget.lfd", ".tga", 1, 1024, 0, 14);
    EXPECT_NE(font, INVALID_HANDLE);
    const size_t fit = luna::kMaxFontTexels / (1024 * 1024);
    EXPECT_TRUE(realtest::Logged("pages from budget" + std::to_string(fit) + ".tga on left out"));
    LunaFontSprite::Release(font);
}

TEST_F(TamperedData, ModelClaimingTwoBillionVerticesIsRefusedBeforeLoading) {
    realtest::WriteAsset("x", "claim.x", platform_test::XClaimingVertices("2000000000"));
    LunaFile::SetLoadPath("x");
    // Nothing of GL is touched on the way to the refusal, so a child may do it.
    EXPECT_EQ(bounded::Run(96u << 20,
                           [] {
                               return LunaModelEx::CreateFromFile("claim.x", 2, 0, 15, 0) == INVALID_HANDLE &&
                                      realtest::Logged("model unreadable: claim.x (2000000000 vertices");
                           }),
              "");
}

}  // namespace
