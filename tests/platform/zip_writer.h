// A minimal writer of stored (uncompressed) zip archives for the tests.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform_test {

using ZipEntry = std::pair<std::string, std::string>;  // name, content
std::vector<uint8_t> StoredZip(const std::vector<ZipEntry>& entries);

}  // namespace platform_test
