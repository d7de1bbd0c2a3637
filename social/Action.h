#pragma once
// Story actions ("Open Graph" actions) of a player connected through the
// social network: the verbs and object types, the address of the object an
// action refers to, sending an action, creating the app-owned objects that
// gift and help requests point to, and the "pst" report of a post.
//
// Every value written into an object address is percent-encoded, so a text
// holding spaces, "&" or "=" reaches the object page whole. The access token
// never travels in an address or a parameter: the graph bridge carries it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"

namespace social {

// The bootstrap's "og" element.
struct OgSettings {
    std::string genericUrl;
    std::string url;
    std::string roomsAvailable; // ";Gold;Ruby;"
};

// What an action refers to: a page object (its name and parameters) or a
// generic object (title, image address and description).
struct ObjectDescription {
    std::string og;
    std::vector<std::pair<std::string, std::string>> params;
    std::string title, image, description;
    bool generic() const { return og.empty(); }
};

struct ActionContext {
    std::function<bool()> connected;
    std::function<std::string()> userId;
    std::function<std::string()> analyticsAppId;
    std::function<std::string()> appId;
    bool dev = false;
    bool qa = false;
    // A graph request: method, path, parameters; answers only on success.
    std::function<void(const std::string& method, const std::string& path, const nlohmann::json& params,
                       std::function<void(nlohmann::json)>)>
        graph;
    // Runs fn after the delay (seconds), while the action lives.
    std::function<void(double seconds, std::function<void()> fn)> later;
    std::function<std::string()> trackingTag;
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
};

class Action {
public:
    explicit Action(ActionContext context);

    // "bingoglimmo", with "dev" or "qa" in those builds.
    std::string nameSpace() const;
    void setOgData(OgSettings og) { m_og = std::move(og); }
    const OgSettings& ogData() const { return m_og; }
    bool isAvailable(const std::string& roomName) const;
    // The connection is made: the graph bridge carries the token from now on,
    // so nothing here keeps it.
    void init(const std::string& nameSpace, const std::string& accessToken);

    // The address of the object, for the object type of the action.
    std::string objectUrl(const ObjectDescription& d, const std::string& objectType) const;
    // POST "/me/<namespace>:<verb>" with the object's address under its type.
    void send(const std::string& verb, const std::string& objectType, const ObjectDescription& d,
              bool explicitlyShared = false);
    void createObject(const std::string& type, const nlohmann::json& data, std::function<void(nlohmann::json)> callback);
    void trackPostKT(const std::string& caller, const std::string& object, const std::string& tag = "");

    void playRoomCall(const ObjectDescription& d) { send("play", "room", d); }
    void unlockRoomCall(const ObjectDescription& d, bool e = false) { send("unlock", "room", d, e); }
    void levelUpCall(const ObjectDescription& d, bool e = false) { send("reach", "level", d, e); }
    void collectDailyGoldCall(const ObjectDescription& d) { send("collect", "coins", d); }
    void collectDailyTicketsCall(const ObjectDescription& d, bool e = false) { send("collect", "reward", d, e); }
    void shareTicketsCall(const ObjectDescription& d) { send("share", "tickets", d); }
    void startInvestigationCall(const ObjectDescription& d, bool e = false) { send("start", "investigation", d, e); }
    void discoverClueCall(const ObjectDescription& d, bool e = false) { send("uncover", "clue", d, e); }
    void interrogateSuspectCall(const ObjectDescription& d, bool e = false) { send("interrogate", "suspect", d, e); }
    void solveMisteryCall(const ObjectDescription& d, bool e = false) { send("solve", "mystery", d, e); }
    void shareCoinsCall(const ObjectDescription& d, bool e = false) { send("share", "coins", d, e); }
    void requestPowerUpCall(const ObjectDescription& d) { send("request", "powerup", d); }
    void inviteAFriendCall(const ObjectDescription& d) { send("invite", "friend", d); }
    void firstPlaceBingoCall(const ObjectDescription& d, bool e = false) { send("win", "bingo", d, e); }
    void winTournamentCall(const ObjectDescription& d) { send("win", "tournament", d); }
    void earnAchievementCall(const ObjectDescription& d) { send("earn", "achievement", d); }
    void masterRoomCall(const ObjectDescription& d, bool e = false) { send("master", "room", d, e); }

private:
    bool connected() const { return m_ctx.connected && m_ctx.connected(); }
    ActionContext m_ctx;
    OgSettings m_og;
    rt::Lifetime m_life;
};

} // namespace social
