/*
 * Reads and writes whole files as raw bytes for the store tests; an unreadable file gives empty
 * bytes, and writing replaces earlier content.
 */
#include "runtime/store/tests/StoreTestSupport.h"

#include <fstream>
#include <iterator>

namespace storetest {

rt::Bytes readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return rt::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

} // namespace storetest
