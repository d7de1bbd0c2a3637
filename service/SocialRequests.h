#pragma once
// What the client sends through the social network on the player's behalf:
// app requests (gifts and help requests), invites, feed posts, the
// subscription dialog and the subscription query. Web builds open the
// hosting page's dialogs; device builds hand the same fields to the
// platform's social operations; both send graph requests. Every request,
// invite and post carries a fresh tracking tag.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"

namespace svc {

// The player and build facts the operations read at each call.
struct SocialIdentity {
    bool device = false;          // an installed application
    bool socialConnected = false; // connected through the social network
    std::string userId;           // the social-network id
    std::string appUrl;
    std::string appId;
    std::string analyticsAppId;
    std::string playerName;
    std::string contentVersion; // the rooms and content version
    std::string appToken;
};

// The device platform's social operations (the shell wires them to the
// platform facade).
struct DeviceSocial {
    using Done = std::function<void(const nlohmann::json& result)>;
    std::function<void(const nlohmann::json& params, Done)> request;
    std::function<void(const nlohmann::json& params, Done)> invite;
    std::function<void(const nlohmann::json& params, Done)> publish;
    std::function<void(const std::vector<std::string>& to, const std::string& tag, const nlohmann::json&)>
        trackInviteSent;
    std::function<void(const std::string& st1, const std::string& st2, const nlohmann::json&)> trackStreamPost;
};

struct SocialRequestsContext {
    std::function<SocialIdentity()> identity;
    // A graph request: method ("get" or "post"), path, fields; answers only on success.
    std::function<void(const std::string& method, const std::string& path, const nlohmann::json& params,
                       std::function<void(nlohmann::json)> done)>
        graph;
    // A dialog of the hosting page (web builds); an empty result when cancelled.
    std::function<void(const nlohmann::json& params, std::function<void(nlohmann::json)> done)> dialog;
    DeviceSocial deviceSocial;
    std::function<std::string(const std::string& id)> text;         // locale lookup
    std::function<std::string(const std::string& path)> serverUrl;  // the content server's address
    std::function<std::string(const std::string& path)> objectUrl;  // the object address of a page
    std::function<std::string()> trackingTag;                       // 16 lower-case hex characters
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;     // "ins", "pst"
    std::function<void(const std::string& event, const nlohmann::json& fields)> analytics; // SOCIAL_SENDGIFT
    std::function<void(const std::string& what)> trackError;
    // The error popup with a text (none: the popup's own), then onError.
    std::function<void(const std::function<void()>& onError, const std::optional<std::string>& text)> errorPath;
    std::function<bool()> onInviteScreen;
    // Devices without a social-network session: leave the room and show the notice.
    std::function<void()> sessionExpired;
    // The bootstrap's promotion address.
    std::function<std::string()> promotionUrl;
    std::function<void(bool)> setPremium;
};

// The three invite subtypes of a message: "invite", its first ten
// characters with blanks as "_" and commas as "-", and "".
struct InviteSubtypes {
    std::string first, second, third;
};
InviteSubtypes inviteSubtypes(const std::string& message);
std::string inviteData(const std::string& tag, const InviteSubtypes& subtypes);
// The feed post's actions text.
std::string postActions(const std::string& action, const std::string& link);
// The share picture of a share type.
std::string sharePicture(const std::string& type);
// A fresh tracking tag from the program's random source.
std::string makeTrackingTag();

class SocialRequests {
public:
    static constexpr const char* ERROR_FRIEND = "IDS_TAVI_GIFT_ERROR_FRIEND";
    static constexpr const char* ERROR_GIFT = "IDS_TAVI_GIFT_ERROR_GIFT";
    static constexpr int POWER_UP_SHARE_CODE = 3000;

    using Result = std::function<void(const nlohmann::json&)>;
    using Plain = std::function<void()>;

    explicit SocialRequests(SocialRequestsContext context);

    void sendRequests(const std::string& title, const std::string& message, const std::string& to = "",
                      const std::string& data = "", Result callBack = {}, Plain onError = {},
                      const std::string& objectId = "", bool isRequest = false);
    void inviteNew(const std::string& to, const std::string& title = "", const std::string& message = "",
                   Plain onError = {}, Plain callBack = {});
    void openInviteDialog(const std::string& title = "", const std::string& message = "", Plain onError = {},
                          Result callBack = {});
    // The network's pay dialog of the game's subscription; one bought makes
    // the player premium through querySubscription, a refusal shows the error popup.
    void subscriptionSend();
    void querySubscription();
    void requestShared(std::int64_t time, const std::string& type = "power_up");
    void requestSharedExternal(std::int64_t time);
    void amazonShared();
    void publish(const std::string& title, const std::string& caption, const std::string& description,
                 const std::string& picture, const std::string& action, Plain onSuccess = {}, Plain onError = {},
                 const std::string& subtype1 = "subtype1", const std::string& subtype2 = "subtype2",
                 const std::string& subtype3 = "subtype3");

    // The stream link of a general post.
    std::string streamLink(const SocialIdentity& who, const std::string& tag, const std::string& subtype1,
                           const std::string& subtype2) const;

private:
    void send(nlohmann::json fields, const SocialIdentity& who, Result callBack, Plain onError);
    void inviteResult(const nlohmann::json& result, const SocialIdentity& who, const std::string& tag,
                      const InviteSubtypes& st, Plain onError, Plain callBack);
    std::string text(const std::string& id) const;
    // The invite's message and title: the given ones, else the locale's, with
    // the player's name in place of the message's "*".
    std::pair<std::string, std::string> inviteTexts(const SocialIdentity& who, const std::string& title,
                                                    const std::string& message) const;

    SocialRequestsContext m_ctx;
    rt::Lifetime m_life;
};

} // namespace svc
