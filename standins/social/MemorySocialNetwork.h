#pragma once
// The social-network stand-in: everything in memory, optionally loaded from
// and saved to one JSON file (the game's), with dialog outcomes that tests
// script. Replies are posted to the program loop when there is one, so they
// arrive later, as from the network.
#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include "standins/social/SocialGraph.h"

namespace standin {

class MemorySocialNetwork : public SocialGraph {
public:
    using NowMs = std::function<std::int64_t()>;
    explicit MemorySocialNetwork(NowMs now = {});

    // Set-up for tests and the game's data file.
    void addUser(const SocialUser& user);
    AccessToken issueToken(const std::string& userId, const std::string& appId, std::int64_t validForMs);
    void revokeToken(const std::string& token);
    void addFriendship(const std::string& a, const std::string& b);
    void addLike(const std::string& userId, const std::string& pageId);
    void addSubscription(const std::string& userId, const std::string& productId);
    SocialUser createTestUser(const std::string& name, bool appUser);
    // The test users, in id order, at most `limit` of them.
    std::vector<SocialUser> testUsers(std::size_t limit) const;
    // Removes a user with their tokens, friendships, likes and requests.
    bool removeUser(const std::string& id);
    std::string sendAppRequest(const std::string& fromId, const std::string& toId, const std::string& appId,
                               const std::string& message, const std::string& data);
    // The next dialog of that kind ends this way (default: success).
    void scriptDialog(DialogKind kind, DialogOutcome outcome, std::string error = {});
    void setPictureFolder(std::filesystem::path folder) { m_pictures = std::move(folder); }

    const std::vector<Post>& posts() const { return m_posts; }
    const std::vector<AppObject>& objects() const { return m_objects; }
    // The pending requests to a user.
    std::vector<AppRequest> requestsTo(const std::string& userId) const;
    // One line per request the network handled for a player (requests,
    // deletes, dialogs, posts, actions, objects), oldest first; nothing is
    // ever sent anywhere.
    const std::vector<std::string>& log() const { return m_log; }
    std::optional<SocialUser> user(const std::string& id) const;

    // JSON file: {"users":[...], "friends":[[a,b]], "likes":{id:[..]}, "requests":[...],
    // "tokens":[...], "subscriptions":{id:[..]}}. A missing file is an empty
    // network; a damaged one is reported and leaves the network unchanged.
    bool load(const std::filesystem::path& file, std::string* error = nullptr);
    bool save(const std::filesystem::path& file, std::string* error = nullptr) const;
    // The file this network is kept in while the game runs: each token it
    // issues is saved there at once, so a standalone service reading the
    // same file knows the token at its first use, not after the game ends.
    void keepIn(std::filesystem::path file) { m_file = std::move(file); }

    void me(const std::string& token, Reply<SocialUser> done) override;
    void appFriends(const std::string& token, Reply<std::vector<SocialUser>> done) override;
    void invitableFriends(const std::string& token, Reply<std::vector<SocialUser>> done) override;
    void likes(const std::string& token, Reply<std::vector<std::string>> done) override;
    void appRequests(const std::string& token, Reply<std::vector<AppRequest>> done) override;
    void deleteAppRequest(const std::string& token, const std::string& requestId, std::function<void()> done,
                          std::function<void()> missing = {}) override;
    void postAction(const std::string& token, const std::string& action,
                    const std::map<std::string, std::string>& params, Reply<std::string> done) override;
    void createObject(const std::string& token, const std::string& type, const std::string& object,
                      Reply<std::string> done) override;
    void postFeed(const std::string& token, const std::string& message, const std::string& link,
                  Reply<std::string> done) override;
    void subscriptions(const std::string& token, Reply<std::vector<std::string>> done) override;
    void requestDialog(const std::string& token, const RequestDialogParams& params,
                       Reply<DialogResult> done) override;
    void shareDialog(const std::string& token, const std::string& link, const std::string& quote,
                     Reply<DialogResult> done) override;
    void inviteDialog(const std::string& token, const std::string& message, Reply<DialogResult> done) override;
    void feedDialog(const std::string& token, const std::string& name, const std::string& link,
                    Reply<DialogResult> done) override;
    void subscriptionDialog(const std::string& token, const std::string& product, Reply<DialogResult> done) override;
    // Told of the user (the network's id) each time a subscription is sold,
    // as a seller tells the app's server that a payment changed.
    void setSubscriptionListener(std::function<void(const std::string& userId)> listener) {
        m_subscriptionSold = std::move(listener);
    }
    std::optional<AccessToken> verifyToken(const std::string& token) const override;
    bool areFriends(const std::string& userId, const std::string& otherUserId) const override;
    bool subscribed(const std::string& userId) const override;
    std::string picturePath(const std::string& userId) const override;

private:
    struct Script { DialogOutcome outcome; std::string error; };
    std::optional<AccessToken> caller(const std::string& token, const char* call) const;
    std::vector<SocialUser> friendsOf(const std::string& id, bool appUsers) const;
    Script nextScript(DialogKind kind);
    void deliver(std::function<void()> fn) const;
    std::string nextId(const char* prefix);

    NowMs m_now;
    std::map<std::string, SocialUser> m_users;
    std::map<std::string, AccessToken> m_tokens;
    std::set<std::pair<std::string, std::string>> m_friendships; // (smaller, larger)
    std::map<std::string, std::vector<std::string>> m_likes;
    std::map<std::string, std::vector<std::string>> m_subscriptions;
    std::vector<AppRequest> m_requests;
    std::vector<Post> m_posts;
    std::vector<AppObject> m_objects;
    std::vector<std::string> m_log;
    std::map<DialogKind, std::deque<Script>> m_scripts;
    std::filesystem::path m_pictures;
    std::filesystem::path m_file;
    std::function<void(const std::string&)> m_subscriptionSold;
    std::uint64_t m_counter = 0;
};

} // namespace standin
