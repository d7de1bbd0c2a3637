#pragma once
// The social network as the game and the game service see it: profiles,
// access tokens, friends, likes, app requests, posts and dialogs. Graph
// calls call back only on success; a failed call is logged and dropped.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// The player's own currency as the network's profile gives it.
struct SocialCurrency {
    std::string userCurrency;        // "EUR"
    double usdExchange = 1;          // US dollars per unit
    double usdExchangeInverse = 1;   // units per US dollar
    double currencyOffset = 1;       // 100 for a currency shown with cents
};

struct SocialUser {
    std::string id;
    std::string name;
    std::string firstName;
    std::string gender;
    std::string email;
    std::string location;
    std::string birthday; // "MM/DD/YYYY"
    bool appUser = false;  // has installed the game
    bool testUser = false;
    std::optional<SocialCurrency> currency;  // none: the profile has no currency object
};

struct AccessToken {
    std::string token;
    std::string userId;
    std::string appId;
    std::int64_t expiresAtMs = 0;
};

struct AppRequest {
    std::string id;
    std::string fromId;
    std::string toId;
    std::string appId;
    std::string message;
    std::string data;
};

struct Post {
    std::string id;
    std::string userId;
    std::string kind; // "feed", "share" or "action"
    std::string message; // an action's "<namespace>:<verb>"
    std::string link;    // an action's object address
    bool explicitlyShared = false;
};

struct AppObject {
    std::string id;
    std::string userId;
    std::string type;
    std::string object; // its properties as JSON text
};

enum class DialogOutcome { Success, Cancel, Error };
enum class DialogKind { Request, Share, Invite, Feed, Pay };

// What a dialog reports when it closes.
struct DialogResult {
    DialogOutcome outcome = DialogOutcome::Cancel;
    std::string error;                 // for Error
    std::string requestId;             // for a sent request; for a bought subscription, its id
    std::vector<std::string> recipients;
    std::string postId;                // for a share
};

struct RequestDialogParams {
    std::string title;
    std::string message;
    std::string data;
    std::vector<std::string> to;
};

class SocialGraph {
public:
    virtual ~SocialGraph() = default;

    template <class T> using Reply = std::function<void(T)>;

    virtual void me(const std::string& token, Reply<SocialUser> done) = 0;
    // Friends who play the game, and friends who can be invited.
    virtual void appFriends(const std::string& token, Reply<std::vector<SocialUser>> done) = 0;
    virtual void invitableFriends(const std::string& token, Reply<std::vector<SocialUser>> done) = 0;
    virtual void likes(const std::string& token, Reply<std::vector<std::string>> done) = 0;
    virtual void appRequests(const std::string& token, Reply<std::vector<AppRequest>> done) = 0;
    // done once deleted; missing (when given) when the user has no such request.
    virtual void deleteAppRequest(const std::string& token, const std::string& requestId,
                                  std::function<void()> done, std::function<void()> missing = {}) = 0;
    // A story action of the player ("<namespace>:<verb>") on the object addresses
    // of its parameters; done gets the action's id.
    virtual void postAction(const std::string& token, const std::string& action,
                            const std::map<std::string, std::string>& params, Reply<std::string> done) = 0;
    // An app-owned object of a type ("<namespace>:<type>") with its properties
    // (a JSON text); done gets its id.
    virtual void createObject(const std::string& token, const std::string& type, const std::string& object,
                              Reply<std::string> done) = 0;
    virtual void postFeed(const std::string& token, const std::string& message,
                          const std::string& link, Reply<std::string> done) = 0;
    virtual void subscriptions(const std::string& token, Reply<std::vector<std::string>> done) = 0;

    // Dialogs always report, whatever their outcome.
    virtual void requestDialog(const std::string& token, const RequestDialogParams& params,
                               Reply<DialogResult> done) = 0;
    virtual void shareDialog(const std::string& token, const std::string& link,
                             const std::string& quote, Reply<DialogResult> done) = 0;
    virtual void inviteDialog(const std::string& token, const std::string& message,
                              Reply<DialogResult> done) = 0;
    // The feed dialog: the player posts a story (its name and link) on their
    // own wall; a post sent has its id in postId.
    virtual void feedDialog(const std::string& token, const std::string& name, const std::string& link,
                            Reply<DialogResult> done) = 0;
    // The pay dialog of a subscription ("create_subscription"): the product is
    // the address of the product's page. One bought is the player's from then
    // on, as subscriptions() and subscribed() tell.
    virtual void subscriptionDialog(const std::string& token, const std::string& product,
                                    Reply<DialogResult> done) = 0;

    // The token's owner when the token is known and not expired (for the
    // game service, which never trusts a user id the client names).
    virtual std::optional<AccessToken> verifyToken(const std::string& token) const = 0;
    virtual bool areFriends(const std::string& userId, const std::string& otherUserId) const = 0;
    // Whether the user holds an active subscription of the game's app (for
    // the game service, which pays a subscriber's extras only on the
    // network's word).
    virtual bool subscribed(const std::string& userId) const = 0;

    // A local image file standing for the user's picture.
    virtual std::string picturePath(const std::string& userId) const = 0;
};

} // namespace standin
