/*
 * Stores property trees as MessagePack and reads two stored forms, told apart by the column's
 * type. Blobs go through the limited MessagePack reader, text through JSON parsing and a repair of
 * its byte arrays; both then end in objectFromWire.
 */
#include "standins/gameservice/service/StoredObjectCodec.h"

#include "standins/gameservice/client/MessagePackReader.h"
#include "standins/gameservice/client/WireFormat.h"

namespace gs {

using nlohmann::json;

namespace {

constexpr int kMaxOldDepth = 100;

// JSON text has no byte strings: the old encoding wrote a byte array as
// {"bytes": [...], "subtype": null}. Turns those back into byte arrays.
void restoreOldBytes(json& node, int depth) {
    // Bounds the recursion: the root is depth 0, so depth 100 passes and 101 throws.
    if (depth > kMaxOldDepth) throw WireError("stored value nested too deeply");
    if (node.is_array() && node.size() == 2 && node[0] == "y" && node[1].is_object() && node[1].contains("bytes") &&
        node[1]["bytes"].is_array()) {
        std::vector<std::uint8_t> bytes;
        for (const json& b : node[1]["bytes"]) {
            // Rejects -1, 1.5 and 256 alike, so the narrowing below loses nothing.
            if (!b.is_number_unsigned() || b.get<std::uint64_t>() > 255) throw WireError("malformed stored bytes");
            bytes.push_back(static_cast<std::uint8_t>(b.get<std::uint64_t>()));
        }
        // Only the second element changes: ["y", {"bytes": [1, 255]}] keeps its tag and gains a
        // two-byte binary.
        node[1] = json::binary(std::move(bytes));
        return;
    }
    if (node.is_structured())
        for (json& child : node) restoreOldBytes(child, depth + 1);
}

} // namespace

std::vector<std::uint8_t> encodeStoredObject(const DbObject& object) { return json::to_msgpack(objectToWire(object)); }

DbObject decodeStoredObject(const Statement& row, int column) {
    if (row.isBlob(column)) {
        std::vector<std::uint8_t> bytes = row.blob(column);
        std::string why;
        auto tree = readMessagePack(bytes.data(), bytes.size(), MessagePackLimits{}, &why);
        if (!tree) throw WireError(why);
        return objectFromWire(*tree);
    }
    // With exceptions off, bad text gives a discarded value, reported below as WireError.
    json tree = json::parse(row.text(column), nullptr, false);
    if (tree.is_discarded()) throw WireError("stored text is not JSON");
    restoreOldBytes(tree, 0);
    return objectFromWire(tree);
}

} // namespace gs
