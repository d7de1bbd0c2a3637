/*
 * Builds the fields of app requests, invites, feed posts and subscription calls and hands them to
 * the hosting page's dialog, the device operations or the graph. Where web and device differ, one
 * identity snapshot taken at the start picks the route and is kept for the answer, so a later
 * change of player does not mix into a running operation. Answers that use this object come back
 * through m_life.guard, because they can arrive long after the call has returned. The tracking tag
 * and subtypes of an invite are made once and used in both the sent data and the tracking event,
 * so the two can be matched.
 */
#include "service/SocialRequests.h"

#include <cstdio>
#include <memory>

#include "framework/util/StringUtil.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/Random.h"
#include "runtime/data/TextSplit.h"

namespace svc {

namespace {

// Changes ASCII letters only; digits and underscores pass through, so "power_up" becomes
// "POWER_UP" as part of a locale key.
std::string upper(std::string s) {
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Strings go in without quotes and other values as their JSON text, so ["12", 34] gives "12,34".
// Anything but an array gives an empty text.
std::string joined(const nlohmann::json& list) {
    std::string out;
    if (!list.is_array()) return out;
    for (const auto& v : list) {
        if (!out.empty()) out += ",";
        out += v.is_string() ? v.get<std::string>() : v.dump();
    }
    return out;
}

// Converts entries as joined does but keeps them apart, for the device tracking that takes a list.
std::vector<std::string> listOf(const nlohmann::json& list) {
    std::vector<std::string> out;
    if (!list.is_array()) return out;
    for (const auto& v : list) out.push_back(v.is_string() ? v.get<std::string>() : v.dump());
    return out;
}

// The order matters: indexing a const JSON object with a missing key is undefined, so contains
// must come first. An empty array still passes.
bool hasList(const nlohmann::json& result, const char* key) {
    return result.is_object() && result.contains(key) && result[key].is_array();
}

} // namespace

InviteSubtypes inviteSubtypes(const std::string& message) {
    // Ten characters, not bytes: a cut inside a character would leave text
    // that is not UTF-8 in the request's data.
    std::size_t end = 0;
    // Each outer step takes a character's first byte, and the inner loop takes its continuation
    // bytes (10xxxxxx), so a two-byte letter counts once. A shorter message simply ends the loop
    // early.
    for (int chars = 0; end < message.size() && chars < 10; ++chars) {
        ++end;
        while (end < message.size() && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) ++end;
    }
    std::string second = message.substr(0, end);
    // "Hi Bob, come play" is cut to "Hi Bob, co" and becomes "Hi_Bob-_co".
    for (auto& c : second) {
        if (c == ' ') c = '_';
        else if (c == ',') c = '-';
    }
    return {"invite", second, ""};
}

// The third subtype is empty for invites built here, which leaves two bars side by side:
// "<tag>|invite|Hi_Bob-_co||invite".
std::string inviteData(const std::string& tag, const InviteSubtypes& st) {
    return tag + "|invite|" + st.second + "|" + st.third + "|invite";
}

// The direct graph posts send their actions as this one text, while the feed dialog in publish
// takes an array of objects.
std::string postActions(const std::string& action, const std::string& link) {
    return "{'name': '" + action + "', 'link':'" + link + "'}";
}

// The type is used in its given case, unlike in the locale keys. The path is relative, so callers
// pass it through serverUrl.
std::string sharePicture(const std::string& type) {
    return "content/facebook/share/shareIcons_" + type + ".png";
}

std::string makeTrackingTag() {
    static const char* hex = "0123456789abcdef";
    std::string tag;
    // One draw per digit; the index has to stay within the 16 digits of the table.
    for (int i = 0; i < 16; ++i) tag += hex[rt::Random::instance().range(0, 15)];
    return tag;
}

// Context functions that are called without a test, such as identity, graph, dialog and errorPath,
// must be set, since calling an empty std::function throws. Those tested before use, such as track
// or trackError, may stay empty.
SocialRequests::SocialRequests(SocialRequestsContext context) : m_ctx(std::move(context)) {}

// Without a lookup function the id itself is shown.
std::string SocialRequests::text(const std::string& id) const { return m_ctx.text ? m_ctx.text(id) : id; }

// Takes one of three routes: without recipients or on a device the request goes to send at once,
// and on the web each recipient is first checked as a friend.
void SocialRequests::sendRequests(const std::string& title, const std::string& message, const std::string& to,
                                  const std::string& data, Result callBack, Plain onError,
                                  const std::string& objectId, bool isRequest) {
    const SocialIdentity who = m_ctx.identity();
    nlohmann::json fields{{"method", "apprequests"}, {"title", title}, {"message", message}, {"data", data}};
    // The action type has a meaning only together with an object, so isRequest has no effect when
    // objectId is empty.
    if (!objectId.empty()) {
        fields["action_type"] = isRequest ? "askfor" : "send";
        fields["object_id"] = objectId;
    }
    if (to.empty()) return send(std::move(fields), who, std::move(callBack), std::move(onError));
    fields["to"] = to;
    if (who.device) return send(std::move(fields), who, std::move(callBack), std::move(onError));

    // Web: every recipient must be a friend; the request goes out only once
    // all of them are confirmed.
    const auto ids = rt::splitText(to, ",");
    // Shared by the answers of all friend checks, which outlive this call. The wanted number is
    // fixed before the first check starts, so an answer that comes back immediately cannot
    // complete the set too early.
    struct Pending {
        nlohmann::json fields;
        std::size_t wanted = 0;
        std::string confirmed;
        std::size_t count = 0;
    };
    auto pending = std::make_shared<Pending>(Pending{fields, ids.size(), "", 0});
    for (const auto& id : ids) {
        m_ctx.graph("get", "/" + fw::StringUtil::urlEncode(who.userId) + "/friends/" + fw::StringUtil::urlEncode(id), {{"fields", "installed"}},
                    m_life.guard([this, pending, who, callBack, onError](nlohmann::json answer) {
                        // A missing "data" turns into null and fails the array test below; the
                        // const reference keeps the temporary alive.
                        const auto& list = answer.is_object() && answer.contains("data") ? answer["data"]
                                                                                          : nlohmann::json();
                        // An empty list means the recipient is not a friend. The count then never
                        // reaches the wanted number, so the whole request stays unsent, even for
                        // confirmed recipients. A check that fails in the network never answers
                        // and has the same effect, without the popup.
                        if (!list.is_array() || list.empty() || !list[0].is_object() || !list[0].contains("id")) {
                            m_ctx.errorPath(onError, text(ERROR_FRIEND));
                            return;
                        }
                        const auto& friendId = list[0]["id"];
                        // Ids are added in the order of the answers, not of the recipients: for
                        // "7,8" with 8 answering first, the text grows from "8" to "8,7".
                        pending->confirmed += (pending->count ? "," : "") +
                                              (friendId.is_string() ? friendId.get<std::string>() : friendId.dump());
                        if (++pending->count == pending->wanted) {
                            pending->fields["to"] = pending->confirmed;
                            send(pending->fields, who, callBack, onError);
                        }
                    }));
    }
}

// Common end of every route of sendRequests. The try block covers building the fields and starting
// the call; an exception in an answer that arrives later is outside it.
void SocialRequests::send(nlohmann::json fields, const SocialIdentity& who, Result callBack, Plain onError) {
    try {
        const auto parts = rt::splitText(fields.value("data", std::string()), "|");
        // The gift id is the third piece of the data, so "a|b|rose" gives "rose"; with fewer
        // pieces or an empty third one it is "gift".
        const std::string gift = parts.size() > 2 && !parts[2].empty() ? parts[2] : "gift";
        // Recorded before the request opens, so one that the player then cancels is counted too.
        // Without recipients the recipient id is empty.
        if (m_ctx.analytics)
            m_ctx.analytics("SOCIAL_SENDGIFT", {{"gift_id", gift}, {"recipient_id", fields.value("to", std::string())}});
        rt::debugOut("social request: " + fields.dump());
        if (who.device) {
            m_ctx.deviceSocial.request(fields, m_life.guard([callBack, onError](const nlohmann::json& result) {
                // On devices a null result runs neither callback, and an "error" entry leads to
                // onError.
                if (result.is_null()) return;
                if (result.is_object() && result.contains("error")) {
                    if (onError) onError();
                    return;
                }
                if (callBack) callBack(result);
            }));
        } else {
            // On the web callBack runs for whatever the dialog returns, with null turned into {}.
            // A cancelled or refused request arrives there as well, so the caller has to look into
            // the result.
            m_ctx.dialog(fields, m_life.guard([callBack](nlohmann::json result) {
                if (callBack) callBack(result.is_null() ? nlohmann::json::object() : result);
            }));
        }
    } catch (const std::exception& e) {
        if (m_ctx.trackError) m_ctx.trackError(e.what());
        m_ctx.errorPath(onError, text(ERROR_GIFT));
    }
}

void SocialRequests::inviteResult(const nlohmann::json& result, const SocialIdentity& who, const std::string& tag,
                                  const InviteSubtypes& st, Plain onError, Plain callBack) {
    // Tracking below does not depend on the screen, but the callbacks run only while the invite
    // screen is open. Without an onInviteScreen function it counts as closed.
    const bool open = m_ctx.onInviteScreen && m_ctx.onInviteScreen();
    if (hasList(result, "to")) {
        if (m_ctx.track)
            m_ctx.track("ins", {{"s", who.userId}, {"r", fw::StringUtil::urlEncode(joined(result["to"]))}, {"u", tag},
                                {"st1", st.first}, {"st2", st.second}, {"st3", st.third}});
        if (open && callBack) callBack();
    } else if (open && onError) {
        // A result without a "to" list counts as failed, which includes a dialog the player
        // closed.
        onError();
    }
}

std::pair<std::string, std::string> SocialRequests::inviteTexts(const SocialIdentity& who, const std::string& title,
                                                                const std::string& message) const {
    std::string msg = message;
    if (msg.empty()) {
        msg = text("IDS_TAVI_INVITE_MESSAGE");
        // Only the first star is replaced, and only in the locale's message; a message given by
        // the caller keeps its stars.
        if (auto star = msg.find('*'); star != std::string::npos) msg.replace(star, 1, who.playerName);
    }
    return {msg, title.empty() ? text("IDS_TAVI_INVITE_TITLE") : title};
}

void SocialRequests::inviteNew(const std::string& to, const std::string& title, const std::string& message,
                               Plain onError, Plain callBack) {
    const SocialIdentity who = m_ctx.identity();
    const auto [msg, ttl] = inviteTexts(who, title, message);
    const std::string tag = m_ctx.trackingTag();
    const InviteSubtypes st = inviteSubtypes(msg);
    const std::string data = inviteData(tag, st);
    // One handler serves both routes, so web and device invites are tracked and answered alike.
    auto done = m_life.guard([this, who, tag, st, onError, callBack](const nlohmann::json& result) {
        inviteResult(result, who, tag, st, onError, callBack);
    });
    if (!who.device) {
        // The filter limits the dialog to friends who do not use the application yet.
        m_ctx.dialog({{"method", "apprequests"}, {"title", ttl}, {"message", msg}, {"data", data},
                      {"filters", nlohmann::json::array({"app_non_users"})}, {"to", to}},
                     done);
    } else if (!who.socialConnected) {
        // No invite goes out and neither callback runs here; the session notice takes over.
        if (m_ctx.sessionExpired) m_ctx.sessionExpired();
    } else {
        m_ctx.deviceSocial.invite({{"title", ttl}, {"message", msg}, {"data", data}, {"to", to}}, done);
    }
}

// Unlike inviteNew it names no recipients, so the player picks them, and callBack receives the raw
// result whether or not the invite screen is open. Closing the dialog runs nothing; onError is
// reached only through an exception.
void SocialRequests::openInviteDialog(const std::string& title, const std::string& message, Plain onError,
                                      Result callBack) {
    try {
        const SocialIdentity who = m_ctx.identity();
        const auto [msg, ttl] = inviteTexts(who, title, message);
        const std::string tag = m_ctx.trackingTag();
        const InviteSubtypes st = inviteSubtypes(msg);
        const std::string data = inviteData(tag, st);
        if (!who.device) {
            m_ctx.dialog({{"method", "apprequests"}, {"title", ttl}, {"message", msg}, {"data", data},
                          {"filters", nlohmann::json::array({"app_non_users"})}},
                         m_life.guard([this, who, tag, st, callBack](nlohmann::json result) {
                             if (!hasList(result, "to")) return;
                             if (m_ctx.track)
                                 m_ctx.track("ins", {{"s", who.userId}, {"r", fw::StringUtil::urlEncode(joined(result["to"]))},
                                                     {"u", tag}, {"st1", st.first}, {"st2", st.second},
                                                     {"st3", st.third}});
                             if (callBack) callBack(result);
                         }));
        } else if (!who.socialConnected) {
            if (m_ctx.sessionExpired) m_ctx.sessionExpired();
        } else {
            m_ctx.deviceSocial.invite(
                {{"title", ttl}, {"message", msg}, {"data", data}},
                m_life.guard([this, who, tag, st, callBack](const nlohmann::json& result) {
                    if (!hasList(result, "to")) return;
                    // Devices report through their own tracking function, with the recipients as a
                    // list instead of the encoded, comma-joined text of the web event.
                    if (m_ctx.deviceSocial.trackInviteSent)
                        m_ctx.deviceSocial.trackInviteSent(
                            listOf(result["to"]), tag,
                            {{"subtype1", st.first}, {"subtype2", st.second}, {"subtype3", st.third},
                             {"data", {{"fromId", who.userId}}}});
                    if (callBack) callBack(result);
                }));
        }
    } catch (const std::exception& e) {
        if (m_ctx.trackError) m_ctx.trackError(e.what());
        m_ctx.errorPath(onError, std::nullopt);
    }
}

void SocialRequests::subscriptionSend() {
    // The product is given as the address of a page that stands for the subscription, not as an
    // id.
    m_ctx.dialog({{"method", "pay"},
                  {"action", "create_subscription"},
                  {"product", m_ctx.objectUrl("content/facebook/subscription/subscription.html")}},
                 m_life.guard([this](nlohmann::json answer) {
                     // Must come first: value() throws on anything that is not an object.
                     if (!answer.is_object()) return;
                     // A subscription bought: the network's own word makes the
                     // player premium, as the query at the login does.
                     if (answer.value("status", std::string()) == "active") return querySubscription();
                     // Refused: the player hears why; closed by the player: nothing.
                     const auto error = answer.find("error");
                     if (error == answer.end()) return;
                     // A refusal without a message leaves this empty, and the popup then shows its
                     // own text.
                     const std::string why = error->is_object() ? error->value("message", std::string()) : std::string();
                     if (m_ctx.trackError) m_ctx.trackError("subscription dialog: " + why);
                     m_ctx.errorPath({}, why.empty() ? std::nullopt : std::optional<std::string>(why));
                 }));
}

// Asks with the application's token instead of the player's. It can only switch premium on: an
// inactive, foreign or missing subscription leaves the flag as it was.
void SocialRequests::querySubscription() {
    const SocialIdentity who = m_ctx.identity();
    m_ctx.graph("get", "/" + who.userId + "/payment.subscriptions", {{"access_token", who.appToken}},
                m_life.guard([this, appId = who.appId](nlohmann::json answer) {
                    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_array()) return;
                    for (const auto& e : answer["data"]) {
                        if (!e.is_object()) continue;
                        const auto app = e.value("application", nlohmann::json::object());
                        // The id may arrive as a text or a number; both are compared as text, so
                        // 123 and "123" match.
                        const bool same = app.is_object() && app.contains("id") &&
                                          (app["id"].is_string() ? app["id"].get<std::string>() : app["id"].dump()) == appId;
                        if (same && e.value("status", std::string()) == "active" && m_ctx.setPremium)
                            m_ctx.setPremium(true);
                    }
                }));
}

// The type selects both texts and picture: "power_up" reads FB_SHARE_POWER_UP_NAME, _CAPTION and
// _ACTION and shows shareIcons_power_up.png.
void SocialRequests::requestShared(std::int64_t, const std::string& type) {
    const SocialIdentity who = m_ctx.identity();
    const std::string key = "FB_SHARE_" + upper(type);
    const std::string picture = m_ctx.serverUrl(sharePicture(type));
    const std::string name = text(key + "_NAME");
    if (who.device) {
        // The device post carries the name as its message, has no caption or action, and its
        // result is not awaited.
        m_ctx.deviceSocial.publish({{"message", name}, {"link", who.appUrl}, {"picture", picture}}, {});
        return;
    }
    // The answer is only logged. The callback captures nothing of this object, so it needs no
    // guard.
    m_ctx.graph("post", "/" + who.userId + "/feed",
                {{"name", name}, {"link", who.appUrl}, {"picture", picture}, {"caption", text(key + "_CAPTION")},
                 {"actions", postActions(text(key + "_ACTION"), who.appUrl)}},
                [](nlohmann::json answer) { rt::debugOut("feed post: " + answer.dump()); });
}

void SocialRequests::requestSharedExternal(std::int64_t time) {
    const SocialIdentity who = m_ctx.identity();
    char code[16];
    // The code travels in upper-case hex: 3000 becomes "BB8". Sixteen bytes hold the eight digits
    // of a 32-bit value and the terminator.
    std::snprintf(code, sizeof code, "%X", POWER_UP_SHARE_CODE);
    // With user 42 and time 1000 the link ends in "sharing/doneGift.html?BB8_42_1000". The path is
    // appended directly, so appUrl has to end with a slash.
    const std::string link =
        who.appUrl + "sharing/doneGift.html?" + code + "_" + who.userId + "_" + std::to_string(time);
    m_ctx.graph("post", "/" + who.userId + "/feed",
                {{"name", "Send me a FREE power-up!"}, {"link", link},
                 {"picture", m_ctx.serverUrl(sharePicture("power_up"))},
                 {"caption", "Click here to be a great friend and send me one too!"},
                 {"actions", postActions("Send Now", link)}},
                [](nlohmann::json answer) { rt::debugOut("feed post: " + answer.dump()); });
}

void SocialRequests::amazonShared() {
    const SocialIdentity who = m_ctx.identity();
    // The same link serves the post and its action button; without a promotion function both lead
    // to the application.
    const std::string link = m_ctx.promotionUrl ? m_ctx.promotionUrl() : who.appUrl;
    m_ctx.graph("post", "/" + who.userId + "/feed",
                {{"name", text("FB_SHARE_HOLIDAY_NAME")}, {"link", link},
                 {"picture", m_ctx.serverUrl(sharePicture("coins_holiday"))},
                 {"caption", text("FB_SHARE_HOLIDAY_CAPTION")},
                 {"actions", postActions(text("FB_SHARE_HOLIDAY_ACTION"), link)}},
                [](nlohmann::json answer) { rt::debugOut("feed post: " + answer.dump()); });
}

std::string SocialRequests::streamLink(const SocialIdentity& who, const std::string& tag, const std::string& st1,
                                       const std::string& st2) const {
    // Subtypes and ids are encoded so that a "&" or "=" in them cannot split the query. The tag
    // goes in as it is, being plain hex, and appUrl must not carry a query of its own.
    return who.appUrl + "?u=" + tag + "&tu=stream&st1=" + fw::StringUtil::urlEncode(st1) + "&st2=" + fw::StringUtil::urlEncode(st2) +
           "&pfbid=" + fw::StringUtil::urlEncode(who.userId) + "&app_id=" + fw::StringUtil::urlEncode(who.analyticsAppId);
}

// The same tag goes into the link and the tracking event, which ties a visit through the post to
// the post itself. The description is sent as the caption, and the description field goes out
// empty.
void SocialRequests::publish(const std::string& title, const std::string&, const std::string& description,
                             const std::string& picture, const std::string& action, Plain onSuccess, Plain onError,
                             const std::string& subtype1, const std::string& subtype2, const std::string&) {
    try {
        const SocialIdentity who = m_ctx.identity();
        const std::string tag = m_ctx.trackingTag();
        const std::string link = streamLink(who, tag, subtype1, subtype2);
        const std::string address = m_ctx.serverUrl(picture);
        if (who.device) {
            m_ctx.deviceSocial.publish(
                {{"message", title}, {"picture", address}, {"link", link}, {"caption", description},
                 {"description", ""}},
                m_life.guard([this, who, tag, subtype1, subtype2, onSuccess](const nlohmann::json& result) {
                    // The post id decides only about tracking; onSuccess runs for any result, with
                    // or without a post.
                    if (result.is_object() && result.contains("post_id") && m_ctx.deviceSocial.trackStreamPost)
                        m_ctx.deviceSocial.trackStreamPost(subtype1, subtype2,
                                                           {{"data", {{"s", who.userId}, {"u", tag}, {"tu", "stream"}}}});
                    if (onSuccess) onSuccess();
                }));
            return;
        }
        m_ctx.dialog({{"method", "feed"}, {"name", title}, {"link", link}, {"picture", address},
                      {"caption", description}, {"description", ""},
                      {"actions", nlohmann::json::array({{{"name", action}, {"link", link}}})}},
                     m_life.guard([this, who, tag, subtype1, subtype2, onSuccess](nlohmann::json result) {
                         // Same rule as on devices, but the event goes through track and names the
                         // subtypes as fields.
                         if (result.is_object() && result.contains("post_id") && m_ctx.track)
                             m_ctx.track("pst", {{"s", who.userId}, {"u", tag}, {"tu", "stream"}, {"st1", subtype1},
                                                 {"st2", subtype2}});
                         if (onSuccess) onSuccess();
                     }));
    } catch (const std::exception& e) {
        if (m_ctx.trackError) m_ctx.trackError(e.what());
        // Here onError is reached only when building or starting the post throws.
        m_ctx.errorPath(onError, std::nullopt);
    }
}

} // namespace svc
