/*
 * Turns pending app requests into stored messages and keeps the save, the new-message list and the
 * running inbox list in step. init() drains the requests, stores each message together with its
 * request id, and hands the ids to deleteWhenSaved(), which deletes the requests only after a
 * successful save. Each confirmed delete then takes its id out of the consumed list. The two
 * running lists hold copies, so a change to a stored message has to reach them as well.
 */
#include "social/Messages.h"

#include <algorithm>
#include <cmath>

#include "framework/dev/Dev.h"
#include "runtime/data/TextSplit.h"
#include "service/Save.h"
#include "social/AppRequests.h"
#include "social/Gifts.h"
#include "social/SocialText.h"

namespace social {

namespace {

constexpr double kDay = 86400;

// Rounds to the nearest whole gift: a maximum of 50 at 3 per gift is 16.67 and gives 17. The test
// on one also keeps the division away from zero.
int cap(double most, double one) { return one > 0 ? static_cast<int>(std::lround(most / one)) : 0; }

std::string textOf(const nlohmann::json& o, const char* name) {
    auto it = o.is_object() ? o.find(name) : o.end();
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

std::optional<int> ReceiveCaps::of(const std::string& kind) const {
    if (kind == TICKETS) return maxTicketsReceived;
    if (kind == POWER_UPS) return maxPowerUpsReceived;
    if (kind == COINS) return maxCoinsReceived;
    if (kind == SEND_TEN_COINS) return maxSendCoinsReceived;
    return std::nullopt;
}

ReceiveCaps receiveCaps(const GiftAmounts& g) {
    return {cap(g.maxTickets, g.tickets), cap(g.maxPowerUps, g.powerUps), cap(g.maxCoins, g.coins),
            cap(g.maxSendCoins, g.sendCoins)};
}

int inboxSize(const std::vector<std::string>& messagingCenter) {
    if (messagingCenter.empty()) return 0;
    const std::string& first = messagingCenter.front();
    const auto eq = first.find('=');
    if (eq == std::string::npos) return 0;
    try {
        std::size_t used = 0;
        // stoi stops at the first character that is not a digit, so the number of characters used
        // must match the rest of the entry: size=25 gives 25, while size=25x uses two of three
        // characters and gives 0. Zero and negative numbers give 0 too.
        const int n = std::stoi(first.substr(eq + 1), &used);
        return used == first.size() - eq - 1 && n > 0 ? n : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// m_save is bound through m_ctx because the parameter has been moved from by then. This needs
// m_ctx declared before m_save in the class, and a context whose save is not null.
Messages::Messages(MessagesContext context) : m_ctx(std::move(context)), m_save(*m_ctx.save) {}

nlohmann::json& Messages::record() {
    nlohmann::json& r = m_save.getAttribute("messages", nlohmann::json::object());
    if (!r.is_object()) r = nlohmann::json::object();
    return r;
}

nlohmann::json& Messages::stored() {
    nlohmann::json& list = svc::Save::getAttributeFromObject(record(), "messages", nlohmann::json::array());
    if (!list.is_array()) list = nlohmann::json::array();
    return list;
}

nlohmann::json& Messages::consumedList() {
    nlohmann::json& list = svc::Save::getAttributeFromObject(record(), "consumed", nlohmann::json::array());
    if (!list.is_array()) list = nlohmann::json::array();
    return list;
}

std::vector<std::string> Messages::consumed() {
    std::vector<std::string> out;
    for (const auto& id : consumedList())
        if (id.is_string()) out.push_back(id.get<std::string>());
    return out;
}

bool Messages::isStored(const std::string& uid) {
    const nlohmann::json& list = stored();
    return std::any_of(list.begin(), list.end(), [&](const nlohmann::json& m) { return textOf(m, "uid") == uid; });
}

bool Messages::isConsumed(const std::string& id) {
    const nlohmann::json& list = consumedList();
    return std::find(list.begin(), list.end(), nlohmann::json(id)) != list.end();
}

void Messages::init() {
    AppRequests* requests = m_ctx.requests ? m_ctx.requests() : nullptr;
    // Each call asks for a help request first, so gifts come up only when no help request is left.
    // Without a request source it yields nothing and the rest of init() still runs.
    auto take = [requests]() -> std::optional<nlohmann::json> {
        if (!requests) return std::nullopt;
        if (auto help = requests->takeFirstRequestByType(AppRequests::HELP_REQUEST)) return help;
        return requests->takeFirstRequestByType(AppRequests::SEND_GIFT);
    };
    std::optional<nlohmann::json> request = take();
    // Old read messages go before the inbox list is filled, so they take none of its limited
    // places.
    removeOldReadMessages();
    // An empty list rather than none: from here on, callers can tell that an intake has run.
    m_newMessages = std::vector<WrpMessage>{};
    m_caps = receiveCaps(m_ctx.gifts ? m_ctx.gifts() : GiftAmounts{});
    std::vector<std::string> toDelete;
    for (; request; request = take()) {
        const std::string id = textOf(*request, "id");
        // The uid is the part before the first underscore, so 123_456 gives 123; an id without one
        // is used whole. The message is known by the uid, while the consumed list and the delete
        // use the full id.
        const std::string uid = id.substr(0, id.find('_'));
        const std::string from = request->contains("from") ? textOf((*request)["from"], "id") : std::string();
        const std::string data = textOf(*request, "data");
        // Without an id the request can be neither recognised later nor deleted, so it is not
        // queued for deletion either.
        if (id.empty()) {
            fw::Dev::log("inbox: a pending request without an id is skipped");
            continue;
        }
        if (isConsumed(id) || isStored(uid)) {
            // Kept before: its delete did not reach the network yet.
            toDelete.push_back(id);
            continue;
        }
        if (from.empty() || data.empty()) {
            fw::Dev::log("inbox: request " + id + " has no sender or no data; it is dropped");
            toDelete.push_back(id);
            continue;
        }
        const RequestData parsed = parseRequestData(data);
        WrpMessage m;
        m.uid = uid;
        m.from = from;
        m.createTime = m_ctx.clock.now();
        m.type = parsed.type;
        m.data = parsed.kind;
        m.version = parsed.version;
        // The message and its request id enter the save's data together, so the one save in
        // deleteWhenSaved() covers both. Storing only the message would lose track of the pending
        // delete.
        stored().push_back(m.stored());
        consumedList().push_back(id);
        m_newMessages->push_back(m);
        toDelete.push_back(id);
    }
    // Also runs when the intake found only repeats or unusable requests, so that their deletes are
    // sent.
    if (!m_newMessages->empty() || !toDelete.empty()) deleteWhenSaved(std::move(toDelete));
    const int size = m_ctx.inboxSize ? m_ctx.inboxSize() : 0;
    m_inbox = std::vector<WrpMessage>{};
    // Fills from the front of the stored list, which is the oldest end because new messages are
    // appended. What does not fit stays in the save, and a size of 0 leaves the inbox empty.
    for (const auto& m : stored()) {
        if (static_cast<int>(m_inbox->size()) >= size) break;
        m_inbox->push_back(WrpMessage::fromStored(m));
    }
}

void Messages::deleteWhenSaved(std::vector<std::string> ids) {
    m_save.save(m_life.guard([this, ids] {
                    // The request source is asked again because this runs after the save, when the
                    // player may no longer be connected. In that case the ids stay in the consumed
                    // list, and a request that returns is recognised.
                    AppRequests* requests = m_ctx.requests ? m_ctx.requests() : nullptr;
                    if (!requests) return;
                    for (const auto& id : ids)
                        requests->deleteAppRequest(id, m_life.guard([this, id] { confirmDeleted(id); }));
                }),
                [](const std::optional<svc::SaveResult>&) {
                    // Nothing is deleted: the requests stay pending and come back at the next intake.
                    fw::Dev::log("inbox: the save failed; the requests stay on the social network");
                });
}

void Messages::confirmDeleted(const std::string& id) {
    nlohmann::json& list = consumedList();
    const auto before = list.size();
    list.erase(std::remove(list.begin(), list.end(), nlohmann::json(id)), list.end());
    // Saves only when the id was really there, so a repeated confirmation costs no write.
    if (list.size() != before) m_save.save();
}

void Messages::add(const WrpMessage& message) {
    stored().push_back(message.stored());
    m_save.save();
}

void Messages::addToInbox(const std::vector<WrpMessage>& messages) {
    // Messages added before init() are lost from this list when init() builds a new one.
    if (!m_inbox) m_inbox = std::vector<WrpMessage>{};
    m_inbox->insert(m_inbox->end(), messages.begin(), messages.end());
    changed();
}

void Messages::changed() {
    if (m_ctx.changed) m_ctx.changed();
}

void Messages::remove(const std::string& uid) {
    nlohmann::json& list = stored();
    // The index is tested before it is lowered, so the unsigned value ends cleanly at 0; three
    // entries are visited as 2, 1, 0. Going backwards also keeps the indexes still to come valid
    // after an erase. Here only the last stored match goes, whereas the running lists lose every
    // match.
    for (std::size_t i = list.size(); i-- > 0;)
        if (textOf(list[i], "uid") == uid) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            m_save.save();
            break;
        }
    auto drop = [&](std::optional<std::vector<WrpMessage>>& l) {
        // A list that has not been made yet is left unmade.
        if (l) l->erase(std::remove_if(l->begin(), l->end(), [&](const WrpMessage& m) { return m.uid == uid; }), l->end());
    };
    drop(m_newMessages);
    drop(m_inbox);
    changed();
}

// Replaces the message where it stands, so the order of the lists does not change. A uid that is
// not stored adds nothing to the save.
void Messages::update(const WrpMessage& message) {
    nlohmann::json& list = stored();
    for (std::size_t i = list.size(); i-- > 0;)
        if (textOf(list[i], "uid") == message.uid) {
            list[i] = message.stored();
            m_save.save();
            break;
        }
    for (auto* l : {&m_newMessages, &m_inbox})
        if (*l)
            for (auto& m : **l)
                if (m.uid == message.uid) m = message;
}

void Messages::removeOldReadMessages() {
    // Without a time source this is 0, and no message with an ordinary time counts as old.
    const double last = m_ctx.clock.lastTimeStamp ? m_ctx.clock.lastTimeStamp() : 0;
    nlohmann::json& list = stored();
    for (std::size_t i = list.size(); i-- > 0;) {
        const WrpMessage m = WrpMessage::fromStored(list[i]);
        // Unread messages are kept whatever their age.
        if (!m.read) continue;
        // A message read at 1000000 goes once the time reaches 1086400, a day later. A read time
        // of 0 means none is known; then only the age counts, 30 days or 2592000 seconds from
        // creation.
        if ((m.readTime != 0 && m.readTime + kDay <= last) || m.createTime + 30 * kDay <= last) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            m_save.save();
        }
    }
}

void Messages::removeNoFriendMessages() {
    nlohmann::json& list = stored();
    for (std::size_t i = list.size(); i-- > 0;) {
        const std::string from = textOf(list[i], "from");
        // Without an inTeam callback no sender counts as a team member, and every stored message
        // is removed.
        if (m_ctx.inTeam && m_ctx.inTeam(from)) continue;
        // Read before the erase, since the entry is gone afterwards and the new-message list still
        // has to be searched for it.
        const std::string uid = textOf(list[i], "uid");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        m_save.save();
        if (m_newMessages)
            m_newMessages->erase(std::remove_if(m_newMessages->begin(), m_newMessages->end(),
                                                [&](const WrpMessage& m) { return m.uid == uid; }),
                                 m_newMessages->end());
    }
    changed();
}

void Messages::removeReadMessages() {
    nlohmann::json& list = stored();
    for (std::size_t i = list.size(); i-- > 0;)
        if (WrpMessage::fromStored(list[i]).read) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            m_save.save();
        }
    // The running lists are filtered by their own read flags, so read messages that were never
    // stored go as well.
    for (auto* l : {&m_newMessages, &m_inbox})
        if (*l) (*l)->erase(std::remove_if((*l)->begin(), (*l)->end(), [](const WrpMessage& m) { return m.read; }),
                            (*l)->end());
    changed();
}

std::size_t Messages::count() { return stored().size(); }

bool Messages::showDeleteConfirm() {
    const nlohmann::json& v = svc::Save::getAttributeFromObject(record(), "showConfirm", true);
    // Only a stored false turns the question off; a value of another type counts as on.
    return !v.is_boolean() || v.get<bool>();
}

void Messages::setShowDeleteConfirm(bool on) {
    record()["showConfirm"] = on;
    m_save.save();
}

bool Messages::compareVersion(const std::optional<std::string>& version) const {
    return isNewerVersion(version, m_ctx.clientVersion);
}

// Returns copies, so a change to one reaches the save only through update().
std::vector<WrpMessage> Messages::messages() {
    std::vector<WrpMessage> out;
    for (const auto& m : stored()) out.push_back(WrpMessage::fromStored(m));
    return out;
}

} // namespace social
