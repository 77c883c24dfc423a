// The key decoder gives the same keys for a byte stream however it is cut
// into reads, and what it keeps pending stays bounded. The bytes arrive in
// one moment, so that no Esc times out between two reads.
#include <vector>

#include "fuzz_support.h"
#include "platform/keydecode.h"

namespace {

std::vector<int> DECODE_IN_PIECES(const std::string& bytes, const std::vector<std::size_t>& cuts,
                                  bool teletype) {
    KEY_DECODER dec;
    dec.TELETYPE = teletype;
    std::vector<int> keys;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        if (cut <= from || cut > bytes.size()) continue;
        DECODE_BYTES(dec, bytes.substr(from, cut - from), 1000, keys);
        FUZZ_CHECK(dec.PENDING.size() <= MAX_SEQUENCE, "%zu bytes pending", dec.PENDING.size());
        FUZZ_CHECK(DECODE_WAIT_MS(dec, 1000) <= ESC_TIMEOUT_MS);
        from = cut;
    }
    DECODE_BYTES(dec, bytes.substr(from), 1000, keys);
    FUZZ_CHECK(dec.PENDING.size() <= MAX_SEQUENCE, "%zu bytes pending", dec.PENDING.size());
    DECODE_FINISH(dec, keys);
    FUZZ_CHECK(dec.PENDING.empty());
    for (int key : keys) FUZZ_CHECK(key >= 0 && key <= 255, "key %d", key);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // First byte: teletype or terminal, and how the stream is cut.
    bool teletype = data[0] & 1;
    unsigned step = 1 + (data[0] >> 1);
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<int> whole = DECODE_IN_PIECES(bytes, {}, teletype);
    std::vector<std::size_t> everyByte, everyStep;
    for (std::size_t i = 1; i < bytes.size(); i++) everyByte.push_back(i);
    for (std::size_t i = step; i < bytes.size(); i += step) everyStep.push_back(i);
    FUZZ_CHECK(DECODE_IN_PIECES(bytes, everyByte, teletype) == whole, "byte by byte differs");
    FUZZ_CHECK(DECODE_IN_PIECES(bytes, everyStep, teletype) == whole, "pieces of %u differ", step);
    return 0;
}
