// The libraries' kept forms as a later start reads them back from the data
// home: any bytes inside a form whose checksum holds (the fuzzer's input is
// the body; the head is made around it) are a definition or nothing, never
// a crash, a hang or an unbounded allocation; and a definition read writes
// out to a form that reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/assets/LibraryCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::string xmlSha(64, 'a');
    rt::readLibraryCache(body, xmlSha, "fuzz/library.xml"); // the input as a whole form
    const auto definition = rt::readLibraryCache(rt::libraryCacheForm(body, xmlSha), xmlSha, "fuzz/library.xml");
    if (!definition) return 0;
    const auto again = rt::readLibraryCache(rt::writeLibraryCache(*definition, xmlSha), xmlSha, "fuzz/library.xml");
    if (!again || !(*again == *definition)) __builtin_trap();
    return 0;
}
