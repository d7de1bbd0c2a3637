/*
 * Sends a gift or a help request in asynchronous steps: create the object, send the request with
 * its data string, then record what the answer says. Both public methods share send(), where the
 * help flag picks the texts, the data string and the bookkeeping. The recipients passed in are
 * only those proposed; the lists, the service record, the removed copies and the tracking use the
 * ids in the answer. An answer that names nobody records nothing.
 */
#include "social/GiftSender.h"

#include "framework/dev/Dev.h"
#include "social/Action.h"
#include "social/Gifts.h"
#include "social/SocialText.h"

namespace social {

namespace {

std::string joined(const std::vector<std::string>& ids, const char* sep) {
    std::string out;
    // The separator goes before every id but the first, so a, b, c gives "a,b,c" and an empty list
    // gives "".
    for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? sep : "") + ids[i];
    return out;
}

// Ids may come as text or as whole numbers, and both end up as text; other values are skipped. An
// answer without a "to" array gives an empty list, which the caller takes as sent to nobody.
std::vector<std::string> recipientsOf(const nlohmann::json& answer) {
    std::vector<std::string> out;
    auto to = answer.is_object() ? answer.find("to") : answer.end();
    if (to == answer.end() || !to->is_array()) return out;
    for (const auto& id : *to)
        if (id.is_string()) out.push_back(id.get<std::string>());
        else if (id.is_number_integer()) out.push_back(std::to_string(id.get<std::int64_t>()));
    return out;
}

} // namespace

void GiftSender::sendGiftTo(const std::string& kind, const std::vector<std::string>& recipients,
                            std::function<void()> callback) {
    send(false, kind, recipients, std::move(callback));
}

void GiftSender::sendRequestTo(const std::string& kind, const std::vector<std::string>& recipients,
                               std::function<void()> callback) {
    send(true, kind, recipients, std::move(callback));
}

void GiftSender::send(bool help, const std::string& kind, const std::vector<std::string>& recipients,
                      std::function<void()> callback) {
    // Without a text source the id itself is shown.
    auto text = [this](const char* id) { return m_ctx.text ? m_ctx.text(id) : std::string(id); };
    const std::string title = text(help ? "IDS_TAVI_HELP_REQUEST_TITLE" : "IDS_TAVI_GIFT_REQUEST_TITLE");
    const std::string message = text(help ? Gifts::isCollection(kind) ? "IDS_TAVI_HELP_COLLECTION_REQUEST_MESSAGE"
                                                                      : "IDS_TAVI_HELP_POWER_UP_REQUEST_MESSAGE"
                                          : "IDS_TAVI_GIFT_REQUEST_MESSAGE");
    nlohmann::json object = {{"title", text("IDS_TAVI_GIFT_REQUEST_TITLE")}};
    // The url field is left out, not sent empty, when there is no link.
    if (const std::string link = m_ctx.gameLink ? m_ctx.gameLink() : ""; !link.empty()) object["url"] = link;
    // Everything is captured by copy, because this step can run after send() has returned and its
    // reference parameters are gone.
    auto go = [this, help, kind, recipients, title, message, callback](nlohmann::json created) {
        // Read once, so the data string and the tracking event carry the same tag even if the
        // source gives a new one on each call.
        const std::string tag = m_ctx.trackingTag ? m_ctx.trackingTag() : std::string();
        const std::string prefix = textPrefix(message);
        const std::string data = help ? helpData(tag, kind, prefix) : giftData(tag, kind, prefix, m_ctx.clientVersion);
        const auto id = created.is_object() ? created.find("id") : created.end();
        // A failed or odd creation answer leaves the object id empty, and the request still goes
        // out.
        const std::string objectId = id != created.end() && id->is_string() ? id->get<std::string>() : "";
        // The reply can arrive long after send() has returned and works through this object's
        // context, hence the guard.
        auto answer = m_life.guard([this, help, kind, tag, prefix, callback](const nlohmann::json& reply) {
            const std::vector<std::string> to = recipientsOf(reply);
            if (!to.empty() && m_ctx.gifts) {
                // The service hears of the send before a save can carry the
                // copies it takes, so it finds them still in the record.
                const std::string request = reply.is_object() && reply.contains("request") && reply["request"].is_string()
                                                ? reply["request"].get<std::string>()
                                                : std::string();
                // "123_456" is recorded as "123", and an id without "_" is recorded whole. A help
                // request or a reply without a request id is not reported to the service.
                if (!help && m_ctx.recordSend && !request.empty())
                    m_ctx.recordSend(request.substr(0, request.find('_')), kind, to);
                // One pass per recipient, so an item that costs a copy sent to three friends
                // removes three copies.
                for (const auto& r : to) {
                    if (help) {
                        m_ctx.gifts->addSentRequest(r);
                        // A help request gives nothing away, so the copy handling below is for
                        // gifts only.
                        continue;
                    }
                    m_ctx.gifts->addSentGift(kind, r);
                    const std::string item = Gifts::extractCollection(kind);
                    if (Gifts::isCollection(kind) && m_ctx.costsACopy && m_ctx.costsACopy(item) && m_ctx.removeCopy)
                        m_ctx.removeCopy(item);
                }
                if (m_ctx.track)
                    m_ctx.track("ins", {{"s", m_ctx.userId ? m_ctx.userId() : ""},
                                        {"r", percentEncode(joined(to, ","))},
                                        {"u", tag},
                                        {"st1", help ? "help" : "gift"},
                                        {"st2", kind},
                                        {"st3", prefix}});
            }
            // A help request calls back only when it reached someone.
            if (callback && (!help || !to.empty())) callback();
        });
        // The callback is not run on an error. Only a failed gift is shown to the player, and only
        // where showError is set; the rest is logged.
        auto error = m_life.guard([this, help] {
            if (!help && m_ctx.showError) m_ctx.showError(m_ctx.text ? m_ctx.text("IDS_TAVI_GIFT_ERROR_FRIEND") : "");
            else fw::Dev::log(help ? "help request: not sent" : "gift: not sent");
        });
        if (m_ctx.sendRequests)
            m_ctx.sendRequests(title, message, joined(recipients, ","), data, answer, error, objectId, help);
        // Runs on each send without waiting for the answer, even when no request operation is set.
        if (m_ctx.gifts) m_ctx.gifts->deleteOldData();
    };
    // Without an Action the request goes out at once, with an empty object id.
    if (m_ctx.action) m_ctx.action->createObject(Gifts::objectType(kind), object, m_life.guard(go));
    else go(nlohmann::json::object());
}

} // namespace social
