#pragma once
// Reading and writing the values of the local-store profiles the way all of
// them treat stored data: a flag is on only when its value is truthy, an
// integer that is absent or not a number reads 0, a text that is absent or
// not a text reads as none, and every write is flushed at once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {
class LocalStore;
}

namespace svc {

bool storedFlag(const rt::LocalStore& store, std::string_view key);
std::int32_t storedInt(const rt::LocalStore& store, std::string_view key);
std::optional<std::string> storedText(const rt::LocalStore& store, std::string_view key);

void writeFlushed(rt::LocalStore& store, std::string_view key, nlohmann::json value);
// Stores the value only when the key is absent or holds null.
void writeOnce(rt::LocalStore& store, std::string_view key, nlohmann::json value);

} // namespace svc
