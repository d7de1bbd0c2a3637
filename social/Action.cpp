/*
 * Turns story actions into graph requests and reports posts to tracking. Functions in the context
 * are optional, and each is checked before it is called. Sending and tracking also need a
 * connected player, while creating an object needs only the graph function. Object replies and
 * delayed reports pass through the lifetime guard, because they may arrive after the action is
 * gone.
 */
#include "social/Action.h"

#include "framework/dev/Dev.h"
#include "social/SocialText.h"

namespace social {

Action::Action(ActionContext context) : m_ctx(std::move(context)) {}

// When both flags are set, dev wins over qa.
std::string Action::nameSpace() const { return std::string("bingoglimmo") + (m_ctx.dev ? "dev" : m_ctx.qa ? "qa" : ""); }

bool Action::isAvailable(const std::string& roomName) const {
    // The separators on both sides force a whole-name match: in ";Gold;Ruby;" the name "Gold" is
    // found but "Gol" is not.
    return !m_og.roomsAvailable.empty() && m_og.roomsAvailable.find(";" + roomName + ";") != std::string::npos;
}

void Action::init(const std::string&, const std::string&) {}

std::string Action::objectUrl(const ObjectDescription& d, const std::string& objectType) const {
    const std::string player = "pfbid=" + percentEncode(m_ctx.userId ? m_ctx.userId() : "") + "&app_id=" +
                               percentEncode(m_ctx.analyticsAppId ? m_ctx.analyticsAppId() : "");
    if (d.generic())
        return m_og.genericUrl + "?type=" + percentEncode(objectType) + "&title=" + percentEncode(d.title) +
               "&image=" + percentEncode(d.image) + "&description=" + percentEncode(d.description) + "&" + player;
    std::string url = m_og.url + d.og;
    // Only values are encoded, so parameter names must already be fit for an address. The pair
    // "name" and "Gold Room" gives "?name=Gold%20Room", and later pairs start with "&".
    for (std::size_t i = 0; i < d.params.size(); ++i)
        url += (i ? "&" : "?") + d.params[i].first + "=" + percentEncode(d.params[i].second);
    return url + (d.params.empty() ? "?" : "&") + player;
}

void Action::send(const std::string& verb, const std::string& objectType, const ObjectDescription& d,
                  bool explicitlyShared) {
    if (!connected() || !m_ctx.graph) return;
    // The object type is itself the parameter name: an action on a room sends "room" with the
    // address as its value.
    nlohmann::json params = {{objectType, objectUrl(d, objectType)}};
    if (explicitlyShared) params["fb:explicitly_shared"] = "true";
    // The reply is not read: a refused action changes nothing in the game.
    m_ctx.graph("post", "/me/" + nameSpace() + ":" + verb, params, [](nlohmann::json) {});
}

void Action::createObject(const std::string& type, const nlohmann::json& data,
                          std::function<void(nlohmann::json)> callback) {
    if (!m_ctx.graph) return;
    nlohmann::json params = {{"object", data.dump()},
                             {"app_id", m_ctx.appId ? m_ctx.appId() : std::string()},
                             {"method", "POST"}};
    m_ctx.graph("get", "/me/objects/" + nameSpace() + ":" + type, params,
                m_life.guard([callback = std::move(callback)](nlohmann::json reply) {
                    if (callback) callback(std::move(reply));
                }));
}

void Action::trackPostKT(const std::string& caller, const std::string& object, const std::string& tag) {
    if (!connected() || !m_ctx.track) return;
    // The texts are captured by value because the caller's strings may be gone when the report
    // runs. The user id and the fallback tag are read at that time, not when the post is made.
    auto report = [this, caller, object, tag] {
        const std::string u = !tag.empty() ? tag : m_ctx.trackingTag ? m_ctx.trackingTag() : std::string();
        m_ctx.track("pst", {{"s", m_ctx.userId ? m_ctx.userId() : ""},
                            {"u", u},
                            {"tu", "stream"},
                            {"st1", "open_graph"},
                            {"st2", caller},
                            {"st3", object}});
    };
    if (m_ctx.later) m_ctx.later(0.5, m_life.guard(report));
    else report();
}

} // namespace social
