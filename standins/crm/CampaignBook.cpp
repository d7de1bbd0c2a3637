/*
 * Keeps the campaign document and, for each player, how often campaigns were seen and which
 * actions are done. check() combines the two into a player's answer, leaving out campaigns whose
 * action is done, while seen() and mark() change the records and write them out through save().
 * Records persist only once setStorage() has named a file, which also reads back what an earlier
 * run stored there.
 */
#include "standins/crm/CampaignBook.h"

#include <fstream>
#include <sstream>

#include "runtime/core/DebugOut.h"

namespace standin {

namespace {

constexpr const char* kServicePlaceholder = "$SERVICE";

// Puts the service's address in place of the placeholder in every text.
void resolveAddresses(nlohmann::json& value, const std::string& baseUrl) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        // Only a text that begins with the placeholder changes: "$SERVICE/a.png" becomes the base
        // address plus "/a.png", while "see $SERVICE" stays as it is.
        if (text.rfind(kServicePlaceholder, 0) == 0) value = baseUrl + text.substr(std::char_traits<char>::length(kServicePlaceholder));
    } else if (value.is_structured()) {
        // Iterating by reference rewrites the members of arrays and objects in place; object keys
        // are not touched.
        for (auto& member : value) resolveAddresses(member, baseUrl);
    }
}

} // namespace

// Returns an empty text on success and the reason otherwise. The document is replaced only after
// the checks, so a failed load keeps the former one.
std::string CampaignBook::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read the campaign file " + file.string();
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("triggers") ||
        !document["triggers"].is_object())
        return "the campaign file " + file.string() + " is not an object with \"triggers\"";
    m_document = std::move(document);
    return {};
}

// Takes the document unchecked, which is why check() tests "triggers" again.
void CampaignBook::setDocument(nlohmann::json document) { m_document = std::move(document); }

void CampaignBook::setStorage(std::filesystem::path file) {
    m_storage = std::move(file);
    std::ifstream in(*m_storage, std::ios::binary);
    // A file that cannot be opened is no error: on a first run there is none yet, and save()
    // creates it.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json stored = nlohmann::json::parse(text.str(), nullptr, false);
    if (!stored.is_object()) {
        rt::debugOut("campaign service: the stored counts are unreadable and start afresh");
        return;
    }
    // Merges into the records in memory: a stored count replaces the one held for the same
    // campaign, and the rest stay. Entries of the wrong type are skipped one by one, so a bad
    // entry does not cost the player the others.
    for (const auto& [player, record] : stored.items()) {
        if (!record.is_object()) continue;
        PlayerRecord& into = m_players[player];
        if (record.contains("seen") && record["seen"].is_object())
            for (const auto& [id, count] : record["seen"].items())
                if (count.is_number_integer()) into.seen[id] = count.get<int>();
        if (record.contains("done") && record["done"].is_array())
            for (const auto& action : record["done"])
                if (action.is_number_integer()) into.done[action.get<std::int64_t>()] = true;
    }
}

void CampaignBook::save() const {
    if (!m_storage) return;
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [player, record] : m_players) {
        nlohmann::json done = nlohmann::json::array();
        // Done actions are stored as a plain list of ids, such as [7, 9], and become true entries
        // again on reading.
        for (const auto& [action, yes] : record.done)
            if (yes) done.push_back(action);
        out[player] = {{"seen", record.seen}, {"done", done}};
    }
    // The counts are written beside the real file and then renamed over it, so a failed write
    // leaves the previous file as it was.
    const std::filesystem::path temporary = m_storage->string() + ".new";
    {
        // The inner block closes the stream before the rename; without it, buffered text might not
        // yet be in the file.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << out.dump();
        if (!file) {
            rt::debugOut("campaign service: cannot write " + temporary.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, *m_storage, error);
    if (error) rt::debugOut("campaign service: cannot keep the counts: " + error.message());
}

// Looks the player up without creating a record, so asking about an unknown player changes nothing
// and yields every campaign with empty counts.
nlohmann::json CampaignBook::check(const std::string& player, const std::string& baseUrl) const {
    nlohmann::json answer = nlohmann::json::object();
    const auto found = m_players.find(player);
    const PlayerRecord* record = found == m_players.end() ? nullptr : &found->second;
    if (m_document.contains("triggers") && m_document["triggers"].is_object()) {
        for (const auto& [trigger, campaigns] : m_document["triggers"].items()) {
            nlohmann::json queue = nlohmann::json::array();
            if (campaigns.is_array())
                for (const auto& campaign : campaigns) {
                    // With action 7 done, campaigns 7 and 9 come back as 9 alone. A campaign
                    // without an integer actionId can never be done and is always offered.
                    const auto action = campaign.find("actionId");
                    if (record && action != campaign.end() && action->is_number_integer() &&
                        record->done.count(action->get<std::int64_t>()))
                        continue;
                    queue.push_back(campaign);
                }
            // Set even when the queue is empty, so a trigger stays in the answer after its
            // campaigns are all done.
            answer[trigger] = std::move(queue);
        }
    }
    // Wrapped in a one-element array, like the carousel below, so that each member of the answer
    // is an array as the trigger queues are.
    answer["__seen__"] = nlohmann::json::array({record ? nlohmann::json(record->seen) : nlohmann::json::object()});
    if (m_document.contains("carousel")) answer["__carousel__"] = nlohmann::json::array({m_document["carousel"]});
    // Works on the answer, not on m_document, which keeps its placeholders, so each call can name
    // another address.
    resolveAddresses(answer, baseUrl);
    return answer;
}

void CampaignBook::seen(const std::string& player, const std::string& campaignId) {
    // Missing entries are created at zero, so a first sighting gives 1.
    ++m_players[player].seen[campaignId];
    save();
}

// Marking the same action again changes nothing, though the whole book is still written.
void CampaignBook::mark(const std::string& player, std::int64_t actionId) {
    m_players[player].done[actionId] = true;
    save();
}

// Uses find rather than [], which would add empty records for whatever is asked about; unknown
// players and campaigns count 0.
int CampaignBook::seenCount(const std::string& player, const std::string& campaignId) const {
    const auto p = m_players.find(player);
    if (p == m_players.end()) return 0;
    const auto c = p->second.seen.find(campaignId);
    return c == p->second.seen.end() ? 0 : c->second;
}

int CampaignBook::checks(const std::string& player) const {
    const auto p = m_players.find(player);
    return p == m_players.end() ? 0 : p->second.checks;
}

} // namespace standin
