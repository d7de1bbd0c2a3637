#pragma once
// The texts the social layer builds and reads: the data strings of app
// requests, the short text prefix they carry, the comparison of a sender's
// client version with ours, percent-encoding of URL values, local store
// names built from ids, and the day and week keys of the per-day lists.
#include <optional>
#include <string>

namespace social {

// The first ten characters of a message, blanks as "_" and commas as "-".
std::string textPrefix(const std::string& message);

// "tag|gift|kind|prefix|version" and "tag|help|kind|prefix".
std::string giftData(const std::string& tag, const std::string& kind, const std::string& prefix,
                     const std::string& version);
std::string helpData(const std::string& tag, const std::string& kind, const std::string& prefix);

// What a received data string says: the request type ("gift", "help", ...),
// the gift kind, and the sender's version (gifts only). Both the "|" form and
// the older "type!kind" form are read.
struct RequestData {
    std::string type;
    std::string kind;
    std::optional<std::string> version;
};
RequestData parseRequestData(const std::string& data);

// True when a message's version is newer than the client's: the first
// components they both have are compared as numbers, the first that differs
// decides; a component that is not a number compares as equal.
bool isNewerVersion(const std::optional<std::string>& message, const std::string& client);

// A URL query value or path segment: UTF-8 bytes outside A-Z a-z 0-9 - _ . ~
// as %XX.
std::string percentEncode(const std::string& value);

// A local store name from a prefix and an id: the id's letters, digits and
// "-" stay, any other byte becomes "_" and two hex digits, so no id can leave
// the store folder or meet another id's name.
std::string safeStoreName(const std::string& prefix, const std::string& id);

// A day or week start in unix seconds, in decimal.
std::string timeKey(double start);

} // namespace social
