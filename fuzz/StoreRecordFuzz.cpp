// Local-store records as they come back from disk: any text is a record or
// damage, and an intact record's text is a fixed point (written, read and
// written again it stays the same), so a flush never loses what was read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/store/StoreRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::StoreRecordRead read = rt::readStoreRecord(text, "fuzz");
    if (!read.intact()) {
        if (!read.record.empty()) __builtin_trap(); // damage starts empty
        return 0;
    }
    const std::string written = rt::storeRecordText(read.record);
    rt::StoreRecordRead again = rt::readStoreRecord(written, "fuzz");
    if (!again.intact() || rt::storeRecordText(again.record) != written) __builtin_trap();
    return 0;
}
