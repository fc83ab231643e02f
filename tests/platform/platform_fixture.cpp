// The shared fixture of the platform suites: a fresh headless process.
#include "platform_fixture.h"
#include <fstream>
#include <random>

namespace platform_test {

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // Tests can name files in subdirectories that do not exist yet.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::filesystem::path& path, const std::string& text) { WriteBytes(path, Bytes(text)); }

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Matches any part of a line, so callers need not know the prefix or the full wording.
bool LogMentions(const std::string& text) {
    for (const auto& line : LunaHeadless::LogLines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void PlatformTest::SetUp() {
    LunaHeadless::Reset();
    std::random_device random;
    // The random suffix keeps test processes running side by side out of each other's files.
    base_ = std::filesystem::temp_directory_path() / ("luna_platform_" + std::to_string(random()));
    std::filesystem::create_directories(base_);
    LunaHeadless::SetBaseDirectory(base_.string());
}

void PlatformTest::TearDown() {
    LunaHeadless::Reset();
    std::error_code error;
    // The error_code overload does not throw on a file system error, so a failed removal does not
    // fail the test.
    std::filesystem::remove_all(base_, error);
}

}  // namespace platform_test
