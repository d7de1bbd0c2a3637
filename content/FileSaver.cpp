/*
 * Packs a list of JSON values into one length-prefixed file and unpacks it again. Reading is all
 * or nothing: a cut-off or unparsable record discards the records before it too, while an empty
 * file yields an empty list.
 */
#include "content/FileSaver.h"

#include <string_view>

#include "framework/dev/Dev.h"
#include "runtime/data/Json.h"

namespace content {

bool FileSaver::writeFileVector(const std::string& name, const std::vector<nlohmann::json>& objects) {
    rt::Bytes out;
    for (const auto& o : objects) {
        std::string text = o.dump();
        auto n = static_cast<std::uint32_t>(text.size());
        // Highest byte first: a text of 300 bytes gets the prefix 0, 0, 1, 44.
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(n >> shift));
        out.insert(out.end(), text.begin(), text.end());
    }
    auto status = m_storage.write(fileName(name), out);
    if (!status.ok()) fw::Dev::log("friend cache write failed: " + status.error);
    return status.ok();
}

std::optional<std::vector<nlohmann::json>> FileSaver::readFileVector(const std::string& name) const {
    auto bytes = m_storage.read(fileName(name));
    if (!bytes.ok()) return std::nullopt;
    const rt::Bytes& b = *bytes.value;
    std::vector<nlohmann::json> objects;
    std::size_t at = 0;
    while (at < b.size()) {
        // Comparing what remains, rather than adding to the offset, cannot wrap, because at never
        // passes b.size().
        if (b.size() - at < 4) return std::nullopt;
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n = (n << 8) | b[at + i];
        at += 4;
        // A length larger than the rest means a truncated or corrupt record; checking it first
        // keeps the view below inside the buffer.
        if (b.size() - at < n) {
            fw::Dev::log("friend cache damaged: " + name);
            return std::nullopt;
        }
        // Bounded: the caller copies and writes these values, which recurses
        // once per level, so an absurdly deep record counts as damage.
        rt::JsonParseResult parsed =
            rt::parseJson(std::string_view(reinterpret_cast<const char*>(b.data()) + at, n), fileName(name));
        if (!parsed.ok()) {
            fw::Dev::log("friend cache damaged: " + parsed.error);
            return std::nullopt;
        }
        objects.push_back(std::move(parsed.value));
        at += n;
    }
    return objects;
}

// Tests presence only; a damaged file still answers true.
bool FileSaver::checkFile(const std::string& name) const { return m_storage.exists(fileName(name)); }

} // namespace content
