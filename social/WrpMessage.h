#pragma once
// One stored inbox message: a gift or a help request a friend sent, kept in
// the save until the player collects, answers or deletes it.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace social {

struct WrpMessage {
    std::string uid;  // the app request's id up to its first "_"
    std::string type; // "gift" or "help"
    std::string text;
    std::string from; // the sender's user id
    std::string data; // the gift kind
    std::optional<std::string> version;
    bool read = false;
    double readTime = 0;
    double createTime = 0;

    // From the stored form: each field whose value is true-like (present, not
    // empty, not 0, not false); others keep their defaults.
    static WrpMessage fromStored(const nlohmann::json& stored);
    // The stored form: a plain object of all nine fields.
    nlohmann::json stored() const;
};

} // namespace social
