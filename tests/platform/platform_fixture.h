// Shared fixture of the platform suites: a fresh headless process and a
// scratch directory as the base of the file lookup.
#pragma once
#include <gtest/gtest.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>
#include "LunaHeadless.h"

namespace platform_test {

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::filesystem::path& path, const std::string& text);
std::vector<uint8_t> Bytes(const std::string& text);
bool LogMentions(const std::string& text);

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path base_;
};

}  // namespace platform_test
