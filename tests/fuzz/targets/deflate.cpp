// The zlib streams of pictures against zlib itself: whatever the bytes and
// the unit of their runs, zlib reads back exactly those bytes, and no stream
// is longer than nine bits a byte plus its frame.
#include <zlib.h>

#include "fuzz_support.h"
#include "platform/deflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    int unit = data[0] % 6;  // 0 and 5 lie outside the copies the stream makes: taken as 1
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string packed = "x";
    ZLIB_OF_RUNS(bytes, unit, packed);
    FUZZ_CHECK(packed[0] == 'x', "appends to what is there");
    packed.erase(0, 1);
    // At most nine bits a literal (a copy costs less than its literals), the
    // block's three bits and end code, the two-byte header and the checksum.
    FUZZ_CHECK(packed.size() <= (bytes.size() * 9 + 3 + 7 + 7) / 8 + 2 + 4, "%zu bytes for %zu",
               packed.size(), bytes.size());
    std::string back(bytes.size() + 1, '?');
    uLongf length = back.size();
    int rc = uncompress(reinterpret_cast<Bytef*>(back.data()), &length,
                        reinterpret_cast<const Bytef*>(packed.data()), packed.size());
    FUZZ_CHECK(rc == Z_OK, "zlib says %d", rc);
    back.resize(length);
    FUZZ_CHECK(back == bytes, "read back differs");
    return 0;
}
