// Asset library files: any text is a library or a clean error, never a
// crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/assets/LibraryParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rt::LibraryParseResult result = rt::parseLibrary(text, "fuzz/library.xml");
    if (result.ok() == !result.error.empty()) __builtin_trap(); // exactly one of the two
    return 0;
}
