#include "runtime/loader/LibraryCacheFolder.h"

#include <fstream>
#include <system_error>

#include <unistd.h>

#include "runtime/assets/LibraryCache.h"
#include "runtime/core/DebugOut.h"
#include "runtime/data/Crypto.h"

namespace rt {
namespace {

std::filesystem::path& folderSetting() {
    static std::filesystem::path folder;
    return folder;
}

// One file per library source; its content names the XML it was made from.
std::filesystem::path formPath(const std::string& source) {
    return folderSetting() / (sha256Hex(source).substr(0, 32) + ".lib");
}

std::string readWhole(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    if (!in.read(out.data(), static_cast<std::streamsize>(out.size()))) return {};
    return out;
}

// Written beside and renamed over, so a start never reads half a form.
void writeForm(const std::filesystem::path& path, const std::string& form) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path part = path.string() + "." + std::to_string(getpid()) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(form.data(), static_cast<std::streamsize>(form.size()));
        if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) std::filesystem::rename(part, path, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        debugOut("library cache: " + path.string() + " not written; the library is parsed again next time");
    }
}

} // namespace

void setLibraryCacheFolder(const std::filesystem::path& folder) { folderSetting() = folder; }

const std::filesystem::path& libraryCacheFolder() { return folderSetting(); }

LibraryParseResult parseLibraryKept(const Bytes& xml, const std::string& source) {
    const std::string_view text(reinterpret_cast<const char*>(xml.data()), xml.size());
    if (folderSetting().empty()) return parseLibrary(text, source);
    const std::string xmlSha = sha256Hex(ByteView(xml));
    const std::filesystem::path path = formPath(source);
    if (auto kept = readLibraryCache(readWhole(path), xmlSha, source)) return {std::move(kept), {}};
    LibraryParseResult parsed = parseLibrary(text, source);
    if (parsed.ok()) writeForm(path, writeLibraryCache(*parsed.definition, xmlSha));
    return parsed;
}

} // namespace rt
