// data.bin: a zip of the data tree, deflated, with fixed times and sorted entries.
#include <zlib.h>

#include "bytes.h"
#include "painters.h"

namespace gen {

namespace {

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
    // Zeroed allocator fields make zlib use its own default allocation.
    z_stream z{};
    // The negative window size drops the zlib header and checksum, which zip entries must not
    // contain.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);  // raw deflate
    // With room for the worst case, one deflate call with Z_FINISH can complete the stream, so no
    // output loop is needed.
    std::vector<uint8_t> out(deflateBound(&z, data.size()));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

constexpr uint16_t kDosTime = 0;                        // 00:00:00
// The year is stored as an offset from 1980. A constant stamp lets equal input produce an
// identical archive.
constexpr uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01

}  // namespace

std::vector<uint8_t> ZipArchive(const Files& files) {
    std::vector<uint8_t> out, central;
    uint16_t count = 0;
    for (const auto& entry : files) {  // std::map: sorted by path
        const std::string& name = entry.first;
        const std::vector<uint8_t>& data = entry.second;
        // Zip checks the unpacked bytes, so the CRC is taken over data, never over packed.
        uint32_t crc = static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
        std::vector<uint8_t> packed = Deflate(data);
        // Stores the file as is when deflate doesn't shrink it. An empty file lands here too,
        // since even an empty deflate stream takes bytes.
        bool store = packed.size() >= data.size();
        const std::vector<uint8_t>& body = store ? data : packed;
        // Must be read before the local header is appended, because the central entry points at
        // that header's start.
        uint32_t offset = static_cast<uint32_t>(out.size());
        // One writer for both headers keeps their shared fields identical, as unzippers expect.
        auto header = [&](std::vector<uint8_t>& h, bool centralEntry) {
            Put32(h, centralEntry ? 0x02014b50 : 0x04034b50);
            if (centralEntry) Put16(h, 20);  // made by
            Put16(h, 20);                    // needed
            Put16(h, 0);                     // flags
            Put16(h, store ? 0 : 8);
            Put16(h, kDosTime);
            Put16(h, kDosDate);
            Put32(h, crc);
            Put32(h, static_cast<uint32_t>(body.size()));
            Put32(h, static_cast<uint32_t>(data.size()));
            Put16(h, static_cast<uint16_t>(name.size()));
            Put16(h, 0);  // extra
            if (centralEntry) {
                Put16(h, 0);  // comment
                Put16(h, 0);  // disk
                Put16(h, 0);  // internal attributes
                Put32(h, 0);  // external attributes
                Put32(h, offset);
            }
            h.insert(h.end(), name.begin(), name.end());
        };
        header(out, false);
        out.insert(out.end(), body.begin(), body.end());
        header(central, true);
        ++count;
    }
    uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out.insert(out.end(), central.begin(), central.end());
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    // Entries on this disk, then in total; equal for a single-part archive. Being 16 bits wide,
    // they limit it to 65535 files.
    Put16(out, count);
    Put16(out, count);
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

}  // namespace gen
