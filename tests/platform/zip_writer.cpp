// A minimal writer of stored (uncompressed) zip archives.
#include "zip_writer.h"
#include "byte_writer.h"

namespace platform_test {

namespace {
uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The fields shared by the local and the central header, from the version needed on.
void Common(std::vector<uint8_t>& out, const ZipEntry& entry, uint32_t crc) {
    Put16(out, 10);    // version needed
    Put16(out, 0);     // flags
    Put16(out, 0);     // stored
    Put16(out, 0);     // time
    Put16(out, 0x21);  // date 1980-01-01
    Put32(out, crc);
    Put32(out, static_cast<uint32_t>(entry.second.size()));
    Put32(out, static_cast<uint32_t>(entry.second.size()));
    Put16(out, static_cast<uint32_t>(entry.first.size()));
    Put16(out, 0);  // extra
}
}  // namespace

std::vector<uint8_t> StoredZip(const std::vector<ZipEntry>& entries) {
    std::vector<uint8_t> out, central;
    for (const auto& entry : entries) {
        uint32_t crc = Crc32(entry.second);
        uint32_t offset = static_cast<uint32_t>(out.size());
        Put32(out, 0x04034b50);
        Common(out, entry, crc);
        out.insert(out.end(), entry.first.begin(), entry.first.end());
        out.insert(out.end(), entry.second.begin(), entry.second.end());

        Put32(central, 0x02014b50);
        Put16(central, 20);  // version made by
        Common(central, entry, crc);
        Put16(central, 0);  // comment
        Put16(central, 0);  // disk
        Put16(central, 0);  // internal attributes
        Put32(central, 0);  // external attributes
        Put32(central, offset);
        central.insert(central.end(), entry.first.begin(), entry.first.end());
    }
    uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put16(out, static_cast<uint32_t>(entries.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

}  // namespace platform_test
