/*
 * Turns one MessagePack value into JSON by letting msgpack's parser drive a visitor. Values go
 * through put, which stores them as the root, an array element or the value of the pending map
 * key; opening a container also pushes it on the stack, and closing pops it. A visitor method that
 * returns false stops the parse, and the first message recorded explains why. readMessagePack then
 * accepts the result only if the whole input was used.
 */
#include "standins/gameservice/client/MessagePackReader.h"

#include <vector>

#define MSGPACK_NO_BOOST
#include <msgpack.hpp>

namespace gs {

using nlohmann::json;

namespace {

// Builds the JSON value as the parser walks the input. Containers in
// progress are kept on an explicit stack; a container only grows as its
// entries arrive, so a declared count costs nothing by itself.
class JsonBuilder {
public:
    explicit JsonBuilder(const MessagePackLimits& limits) : m_limits(limits) {}

    bool visit_nil() { return place(json()); }
    bool visit_boolean(bool v) { return place(json(v)); }
    bool visit_positive_integer(std::uint64_t v) { return place(json(v)); }
    bool visit_negative_integer(std::int64_t v) { return place(json(v)); }
    bool visit_float32(float v) { return place(json(static_cast<double>(v))); }
    bool visit_float64(double v) { return place(json(v)); }
    bool visit_str(const char* v, std::uint32_t size) {
        if (size > m_limits.maxStringBytes) return refuse("a text of " + std::to_string(size) + " bytes");
        std::string text(v, size);
        // In a map whose key is due, the text becomes the key for the next value and clears
        // expectKey; elsewhere it is a value itself. For {"a":[1]} the key a is kept here, and the
        // array that opens next lands under it.
        Level* level = top();
        if (level && level->expectKey) {
            level->key = std::move(text);
            level->expectKey = false;
            return true;
        }
        return place(json(std::move(text)));
    }
    bool visit_bin(const char* v, std::uint32_t size) {
        if (size > m_limits.maxStringBytes) return refuse("a byte string of " + std::to_string(size) + " bytes");
        const auto* p = reinterpret_cast<const std::uint8_t*>(v);
        return place(json::binary(std::vector<std::uint8_t>(p, p + size)));
    }
    bool visit_ext(const char*, std::uint32_t) { return refuse("an extension value"); }

    bool start_array(std::uint32_t n) { return open(json::array(), n); }
    bool start_array_item() { return true; }
    bool end_array_item() { return true; }
    bool end_array() { return close(); }
    bool start_map(std::uint32_t n) { return open(json::object(), n); }
    bool start_map_key() {
        // The map being read is on top of the stack, because start_map pushed it and nested
        // containers have been popped by now.
        top()->expectKey = true;
        return true;
    }
    bool end_map_key() {
        // A key that was not a text left expectKey set.
        return !top()->expectKey || refuse("a map key that is not a text");
    }
    bool start_map_value() { return true; }
    bool end_map_value() { return true; }
    bool end_map() { return close(); }

    void parse_error(std::size_t, std::size_t) { fail("malformed MessagePack"); }
    void insufficient_bytes(std::size_t, std::size_t) { fail("truncated MessagePack"); }
    bool referenced() const { return false; }
    void set_referenced(bool) {}

    json& result() { return m_root; }
    const std::string& error() const { return m_error; }

private:
    struct Level {
        json* container;
        bool expectKey = false;
        std::string key;
    };

    Level* top() { return m_stack.empty() ? nullptr : &m_stack.back(); }

    bool refuse(const std::string& what) {
        fail(what + " is past the decoding limits");
        return false;
    }
    void fail(const std::string& message) {
        // The first message wins, so a precise refusal is not replaced by a later general one.
        if (m_error.empty()) m_error = message;
    }

    json* put(json value) {
        Level* level = top();
        if (!level) {
            m_root = std::move(value);
            return &m_root;
        }
        if (level->container->is_array()) {
            // The returned pointer stays valid while a new container is open: entries go to the
            // top of the stack, so this array cannot grow and move its elements until that
            // container is closed.
            level->container->push_back(std::move(value));
            return &level->container->back();
        }
        if (level->expectKey) return nullptr; // a key of another kind than text
        // A repeated key finds the existing slot, so the last value wins.
        json& slot = (*level->container)[level->key];
        slot = std::move(value);
        return &slot;
    }

    bool place(json value) {
        if (top() && top()->expectKey) return refuse("a map key that is not a text");
        return put(std::move(value)) != nullptr;
    }

    bool open(json container, std::uint32_t entries) {
        if (entries > m_limits.maxEntries) return refuse("a container of " + std::to_string(entries) + " entries");
        // Counts the containers already open: with maxDepth 100, the hundredth nested one is
        // accepted and the next refused.
        if (m_stack.size() >= m_limits.maxDepth) return refuse("nesting deeper than " + std::to_string(m_limits.maxDepth));
        if (top() && top()->expectKey) return refuse("a map key that is not a text");
        // Stored before it is pushed, because put must still see the parent on top.
        json* slot = put(std::move(container));
        if (!slot) return false;
        m_stack.push_back(Level{slot, false, {}});
        return true;
    }

    bool close() {
        m_stack.pop_back();
        return true;
    }

    // A reference, so the limits must outlive the builder; in readMessagePack both last for the
    // call.
    const MessagePackLimits& m_limits;
    json m_root;
    std::vector<Level> m_stack;
    std::string m_error;
};

} // namespace

std::optional<json> readMessagePack(const std::uint8_t* data, std::size_t size, const MessagePackLimits& limits,
                                    std::string* error) {
    JsonBuilder builder(limits);
    std::size_t offset = 0;
    bool parsed = false;
    try {
        parsed = msgpack::parse(reinterpret_cast<const char*>(data), size, offset, builder);
    } catch (const std::exception& e) {
        // The parser's own refusals (its stack growing past memory) end here too.
        if (error) *error = builder.error().empty() ? std::string("cannot decode: ") + e.what() : builder.error();
        return std::nullopt;
    }
    // The parser stops after one value. For the bytes 01 02 it reads 1 and leaves offset at 1 of
    // 2, which is refused.
    if (!parsed || offset != size) {
        if (error) *error = !builder.error().empty() ? builder.error()
                            : parsed            ? "bytes left after the value"
                                                : "malformed MessagePack";
        return std::nullopt;
    }
    return std::move(builder.result());
}

} // namespace gs
