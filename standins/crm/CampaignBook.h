#pragma once
// The campaign service's records: the campaigns of the campaign file, by
// trigger, and per player the number of times each campaign was seen and
// the completion actions done. Every address in the file that begins with
// "$SERVICE" is answered with the service's own base address in its place,
// so the pictures it names are served by the same endpoint.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace standin {

class CampaignBook {
public:
    CampaignBook() = default;
    // Reads the campaign file: an object whose "triggers" maps a trigger id
    // to its array of campaigns, and optionally a "carousel" record. An
    // error text when it cannot be read; the book is then empty.
    std::string load(const std::filesystem::path& file);
    void setDocument(nlohmann::json document);
    // Where the seen counts and completions are kept across runs; read at
    // once when the file exists.
    void setStorage(std::filesystem::path file);

    // The check answer of one player: every trigger's campaigns whose action
    // the player has not completed, the player's seen counts, the carousel.
    nlohmann::json check(const std::string& player, const std::string& baseUrl) const;
    // A showing and a completion reported by the player's client.
    void seen(const std::string& player, const std::string& campaignId);
    void mark(const std::string& player, std::int64_t actionId);

    int seenCount(const std::string& player, const std::string& campaignId) const;
    int checks(const std::string& player) const;
    void countCheck(const std::string& player) { ++m_players[player].checks; }

private:
    struct PlayerRecord {
        std::map<std::string, int> seen;
        std::map<std::int64_t, bool> done;
        int checks = 0;
    };
    void save() const;
    nlohmann::json m_document = nlohmann::json::object();
    std::map<std::string, PlayerRecord> m_players;
    std::optional<std::filesystem::path> m_storage;
};

} // namespace standin
