/*
 * Keeps a social network in ordered containers and answers the client's calls from them. Calls
 * that take a token first resolve it to its owner; without one, queries and posts stop, while
 * dialogs still reply. State changes before the reply goes to the program loop, and replies carry
 * copies, so later changes do not alter them. One counter feeds the generated ids and is stored
 * with the data. Users, friendships, likes, subscriptions, requests and tokens go to and from a
 * JSON file; posts, objects, the log and dialog scripts stay in memory.
 */
#include "standins/social/MemorySocialNetwork.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "runtime/core/DebugOut.h"
#include "runtime/data/Json.h"
#include "runtime/core/EpochClock.h"
#include "runtime/core/Loop.h"

namespace standin {

using nlohmann::json;

namespace {

// Each byte becomes two digits, high half first, so 24 bytes give 48 characters. A byte of 175 is
// 10 * 16 + 15 and is written as "af".
std::string randomHex(std::size_t bytes) {
    std::random_device rd;
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i) {
        // Keeping only the low eight bits of a draw holds both halves within 0 to 15, the range of
        // the digit table.
        const auto b = static_cast<unsigned>(rd() & 0xffu);
        out += digits[b >> 4];
        out += digits[b & 0xfu];
    }
    return out;
}

// The keys must match the ones userFromJson reads; a key renamed on one side alone would come back
// as its default, or make the load fail for the id.
json toJson(const SocialUser& u) {
    json j{{"id", u.id}, {"name", u.name}, {"first_name", u.firstName}, {"gender", u.gender},
           {"email", u.email}, {"location", u.location}, {"birthday", u.birthday},
           {"app_user", u.appUser}, {"test_user", u.testUser}};
    // The key is left out for a user with no currency, so reading the file back gives an empty
    // optional and not a currency full of defaults.
    if (u.currency)
        j["currency"] = {{"user_currency", u.currency->userCurrency}, {"usd_exchange", u.currency->usdExchange},
                         {"usd_exchange_inverse", u.currency->usdExchangeInverse},
                         {"currency_offset", u.currency->currencyOffset}};
    return j;
}

// A number of a stored currency, or the fallback when it is missing or not a number.
double currencyNumber(const json& c, const char* name, double fallback) {
    const auto it = c.find(name);
    return it != c.end() && it->is_number() ? it->get<double>() : fallback;
}

// Only the id is required: at throws when it is missing, while value falls back. value also throws
// when a key is present with a type that does not convert, so one such field makes load refuse the
// whole file.
SocialUser userFromJson(const json& j) {
    SocialUser u;
    u.id = j.at("id").get<std::string>();
    u.name = j.value("name", "");
    u.firstName = j.value("first_name", "");
    u.gender = j.value("gender", "");
    u.email = j.value("email", "");
    u.location = j.value("location", "");
    u.birthday = j.value("birthday", "");
    u.appUser = j.value("app_user", false);
    u.testUser = j.value("test_user", false);
    // Null or any other non-object counts as no currency. Inside an object, a missing number
    // becomes 1, not 0.
    if (const auto c = j.find("currency"); c != j.end() && c->is_object()) {
        SocialCurrency currency;
        currency.userCurrency = c->value("user_currency", "");
        currency.usdExchange = currencyNumber(*c, "usd_exchange", 1);
        currency.usdExchangeInverse = currencyNumber(*c, "usd_exchange_inverse", 1);
        currency.currencyOffset = currencyNumber(*c, "currency_offset", 1);
        u.currency = currency;
    }
    return u;
}

} // namespace

// m_now must be callable from here on, because issueToken and verifyToken call it without a check.
MemorySocialNetwork::MemorySocialNetwork(NowMs now) : m_now(std::move(now)) {
    // The client's calendar clock, so token expiry agrees with the client's
    // dates (and follows the virtual clock headless).
    if (!m_now) m_now = rt::EpochClock::source();
}

// An existing user with the same id is replaced. Tokens, friendships and likes refer to users by
// id, so they carry over to the new record.
void MemorySocialNetwork::addUser(const SocialUser& user) { m_users[user.id] = user; }

// The user is not looked up here; verifyToken refuses the token for as long as no such user
// exists. The expiry is fixed at issue: a clock of 1000 and a validity of 500 give 1500.
AccessToken MemorySocialNetwork::issueToken(const std::string& userId, const std::string& appId,
                                            std::int64_t validForMs) {
    AccessToken t{randomHex(24), userId, appId, m_now() + validForMs};
    // Stored before the save below, which writes m_tokens and would otherwise miss the new token.
    m_tokens[t.token] = t;
    if (!m_file.empty()) save(m_file); // a failure is logged; the token still works in this process
    return t;
}

void MemorySocialNetwork::revokeToken(const std::string& token) { m_tokens.erase(token); }

// The smaller id goes first, so a friendship has one entry whichever way round it is given, and
// the set drops repeats. Ids compare as text: "9" and "12" are kept as ("12", "9").
void MemorySocialNetwork::addFriendship(const std::string& a, const std::string& b) {
    if (a == b) return;
    m_friendships.insert(std::minmax(a, b));
}

// Repeats are kept, in the order added, and the user need not exist yet.
void MemorySocialNetwork::addLike(const std::string& userId, const std::string& pageId) {
    m_likes[userId].push_back(pageId);
}

void MemorySocialNetwork::addSubscription(const std::string& userId, const std::string& productId) {
    m_subscriptions[userId].push_back(productId);
}

// The raised counter is appended to the prefix: a counter of 7 becomes 8 and gives "10008". The
// first name is the text before the first space; with no space, find returns npos and substr takes
// the whole name.
SocialUser MemorySocialNetwork::createTestUser(const std::string& name, bool appUser) {
    SocialUser u;
    u.id = "1000" + std::to_string(++m_counter);
    u.name = name;
    u.firstName = name.substr(0, name.find(' '));
    u.appUser = appUser;
    u.testUser = true;
    addUser(u);
    return u;
}

// The map orders ids as text, so "100010" comes before "10002". A limit of 0 gives an empty list.
std::vector<SocialUser> MemorySocialNetwork::testUsers(std::size_t limit) const {
    std::vector<SocialUser> out;
    for (const auto& [id, user] : m_users) {
        if (out.size() >= limit) break;
        if (user.testUser) out.push_back(user);
    }
    return out;
}

// An unknown id changes nothing and returns false. Otherwise requests go in both directions, sent
// and received, while posts, objects and log lines naming the user stay.
bool MemorySocialNetwork::removeUser(const std::string& id) {
    if (m_users.erase(id) == 0) return false;
    std::erase_if(m_tokens, [&](const auto& entry) { return entry.second.userId == id; });
    std::erase_if(m_friendships, [&](const auto& pair) { return pair.first == id || pair.second == id; });
    m_likes.erase(id);
    m_subscriptions.erase(id);
    std::erase_if(m_requests, [&](const AppRequest& r) { return r.fromId == id || r.toId == id; });
    return true;
}

// Takes no token and does not check that either user exists. Each call makes one request with its
// own id, unlike requestDialog, where the recipients share one.
std::string MemorySocialNetwork::sendAppRequest(const std::string& fromId, const std::string& toId,
                                                const std::string& appId, const std::string& message,
                                                const std::string& data) {
    AppRequest r{nextId("req"), fromId, toId, appId, message, data};
    m_requests.push_back(r);
    return r.id;
}

// Each kind has its own queue, used in the order scripted, so outcomes set for Share do not affect
// a Feed dialog.
void MemorySocialNetwork::scriptDialog(DialogKind kind, DialogOutcome outcome, std::string error) {
    m_scripts[kind].push_back({outcome, std::move(error)});
}

std::optional<SocialUser> MemorySocialNetwork::user(const std::string& id) const {
    auto it = m_users.find(id);
    if (it == m_users.end()) return std::nullopt;
    return it->second;
}

// A token holds strictly before its expiry: one that expires at 1500 passes at 1499 and is refused
// at 1500. The owner must also still exist, which me relies on.
std::optional<AccessToken> MemorySocialNetwork::verifyToken(const std::string& token) const {
    auto it = m_tokens.find(token);
    if (it == m_tokens.end() || it->second.expiresAtMs <= m_now()) return std::nullopt;
    if (!m_users.count(it->second.userId)) return std::nullopt;
    return it->second;
}

// Orders the ids as addFriendship does; without that, the lookup would depend on which user is
// named first.
bool MemorySocialNetwork::areFriends(const std::string& userId, const std::string& otherUserId) const {
    return m_friendships.count(std::minmax(userId, otherUserId)) != 0;
}

// Callers return at once on an empty result and do not run their callbacks, so the debug line is
// the only sign of a refusal.
std::optional<AccessToken> MemorySocialNetwork::caller(const std::string& token, const char* call) const {
    auto t = verifyToken(token);
    if (!t) rt::debugOut(std::string("social: ") + call + " refused: invalid or expired access token");
    return t;
}

// A friendship is stored once, so the id may be on either side of the pair. Friends without a user
// record are skipped, since addFriendship does not require one.
std::vector<SocialUser> MemorySocialNetwork::friendsOf(const std::string& id, bool appUsers) const {
    std::vector<SocialUser> out;
    for (const auto& [a, b] : m_friendships) {
        const std::string* other = a == id ? &b : (b == id ? &a : nullptr);
        if (!other) continue;
        auto it = m_users.find(*other);
        if (it != m_users.end() && it->second.appUser == appUsers) out.push_back(it->second);
    }
    return out;
}

// Taking a script uses it up. Dialogs call this before they check the token, so a script is spent
// even when the dialog then fails.
MemorySocialNetwork::Script MemorySocialNetwork::nextScript(DialogKind kind) {
    auto& q = m_scripts[kind];
    if (q.empty()) return {DialogOutcome::Success, {}};
    // Copied out first, because pop_front destroys the element.
    Script s = q.front();
    q.pop_front();
    return s;
}

// Without a current loop, fn runs before this returns, so a reply can arrive while the caller is
// still inside its own call. Methods here therefore finish their changes before delivering. fn
// must not be empty.
void MemorySocialNetwork::deliver(std::function<void()> fn) const {
    if (auto* loop = rt::Loop::current()) loop->post(std::move(fn));
    else fn();
}

// The counter is shared by all prefixes and by createTestUser, so "req5" may be followed by
// "post6".
std::string MemorySocialNetwork::nextId(const char* prefix) {
    return std::string(prefix) + std::to_string(++m_counter);
}

void MemorySocialNetwork::me(const std::string& token, Reply<SocialUser> done) {
    auto t = caller(token, "me");
    if (!t) return;
    // at cannot throw here, because verifyToken has just found the token's owner in m_users.
    deliver([u = m_users.at(t->userId), done] { done(u); });
}

void MemorySocialNetwork::appFriends(const std::string& token, Reply<std::vector<SocialUser>> done) {
    auto t = caller(token, "friends");
    if (!t) return;
    deliver([list = friendsOf(t->userId, true), done] { done(list); });
}

// The other half of appFriends: between them, the two calls cover each friend who has a user
// record exactly once.
void MemorySocialNetwork::invitableFriends(const std::string& token, Reply<std::vector<SocialUser>> done) {
    auto t = caller(token, "invitable_friends");
    if (!t) return;
    deliver([list = friendsOf(t->userId, false), done] { done(list); });
}

void MemorySocialNetwork::likes(const std::string& token, Reply<std::vector<std::string>> done) {
    auto t = caller(token, "likes");
    if (!t) return;
    // A player with no likes gets an empty list; the lookup also creates that entry in the map.
    deliver([list = m_likes[t->userId], done] { done(list); });
}

// Only requests made for the token's own app are listed, whereas requestsTo returns those of every
// app.
void MemorySocialNetwork::appRequests(const std::string& token, Reply<std::vector<AppRequest>> done) {
    auto t = caller(token, "apprequests");
    if (!t) return;
    std::vector<AppRequest> mine;
    for (const auto& r : m_requests)
        if (r.toId == t->userId && r.appId == t->appId) mine.push_back(r);
    m_log.push_back("apprequests " + t->userId + ": " + std::to_string(mine.size()));
    deliver([mine, done] { done(mine); });
}

// Both the id and the recipient must match, because requestDialog gives one id to all its
// recipients: deleting "req5" for one player leaves the others' copies. Either callback may be
// empty. missing runs for an unknown request, not for a refused token.
void MemorySocialNetwork::deleteAppRequest(const std::string& token, const std::string& requestId,
                                           std::function<void()> done, std::function<void()> missing) {
    auto t = caller(token, "delete request");
    if (!t) return;
    auto it = std::find_if(m_requests.begin(), m_requests.end(), [&](const AppRequest& r) {
        return r.id == requestId && r.toId == t->userId;
    });
    if (it == m_requests.end()) {
        rt::debugOut("social: delete request refused: no request " + requestId + " for this user");
        m_log.push_back("delete " + t->userId + " " + requestId + ": none");
        if (missing) deliver(std::move(missing));
        return;
    }
    // Erased before done is delivered, so a callback that lists the requests again no longer finds
    // it.
    m_requests.erase(it);
    m_log.push_back("delete " + t->userId + " " + requestId);
    if (done) deliver(std::move(done));
}

std::vector<AppRequest> MemorySocialNetwork::requestsTo(const std::string& userId) const {
    std::vector<AppRequest> out;
    for (const auto& r : m_requests)
        if (r.toId == userId) out.push_back(r);
    return out;
}

void MemorySocialNetwork::postAction(const std::string& token, const std::string& action,
                                     const std::map<std::string, std::string>& params, Reply<std::string> done) {
    auto t = caller(token, "action");
    if (!t) return;
    Post p{nextId("action"), t->userId, "action", action, "", false};
    // Only the exact text "true" marks the post as shared. Any other parameter is taken as the
    // link, whatever its name.
    for (const auto& [name, value] : params) {
        if (name == "fb:explicitly_shared") p.explicitlyShared = value == "true";
        else p.link = value;
    }
    m_posts.push_back(p);
    m_log.push_back("action " + t->userId + " " + action + " " + p.link);
    if (done) deliver([id = p.id, done] { done(id); });
}

// The object text is stored as given, without being parsed, and the log line names only its type.
void MemorySocialNetwork::createObject(const std::string& token, const std::string& type, const std::string& object,
                                       Reply<std::string> done) {
    auto t = caller(token, "object");
    if (!t) return;
    AppObject o{nextId("object"), t->userId, type, object};
    m_objects.push_back(o);
    m_log.push_back("object " + t->userId + " " + type);
    if (done) deliver([id = o.id, done] { done(id); });
}

void MemorySocialNetwork::postFeed(const std::string& token, const std::string& message,
                                   const std::string& link, Reply<std::string> done) {
    auto t = caller(token, "feed");
    if (!t) return;
    Post p{nextId("post"), t->userId, "feed", message, link};
    m_posts.push_back(p);
    m_log.push_back("feed " + t->userId + " " + link);
    if (done) deliver([id = p.id, done] { done(id); });
}

// Uses find because the method is const, and tests for an empty list because subscriptions can
// leave one behind for a player who holds nothing.
bool MemorySocialNetwork::subscribed(const std::string& userId) const {
    const auto held = m_subscriptions.find(userId);
    return held != m_subscriptions.end() && !held->second.empty();
}

void MemorySocialNetwork::subscriptions(const std::string& token, Reply<std::vector<std::string>> done) {
    auto t = caller(token, "subscriptions");
    if (!t) return;
    deliver([list = m_subscriptions[t->userId], done] { done(list); });
}

// One id covers the whole dialog, and one request is stored per recipient: sending to "5" and "8"
// stores two requests with the same id and logs "5,8". Recipients are not checked against m_users.
void MemorySocialNetwork::requestDialog(const std::string& token, const RequestDialogParams& params,
                                        Reply<DialogResult> done) {
    const Script s = nextScript(DialogKind::Request);
    DialogResult r{s.outcome, s.error, {}, {}, {}};
    auto t = verifyToken(token);
    // The token matters only when the script says Success; a scripted failure keeps its own
    // outcome and error even with a bad token.
    if (s.outcome == DialogOutcome::Success && !t) r = {DialogOutcome::Error, "invalid access token", {}, {}, {}};
    // Success at this point means the token was verified, so t can be used below without another
    // check.
    if (r.outcome == DialogOutcome::Success) {
        r.recipients = params.to;
        r.requestId = nextId("req");
        for (const auto& to : params.to)
            m_requests.push_back({r.requestId, t->userId, to, t->appId, params.message, params.data});
        std::string recipients;
        for (const auto& id : params.to) recipients += (recipients.empty() ? "" : ",") + id;
        m_log.push_back("request dialog " + t->userId + " -> " + recipients + " " + params.data);
    }
    deliver([r, done] { done(r); });
}

// Only a successful share takes an id and adds a post. The quote fills the place that the message
// has in postFeed.
void MemorySocialNetwork::shareDialog(const std::string& token, const std::string& link,
                                      const std::string& quote, Reply<DialogResult> done) {
    const Script s = nextScript(DialogKind::Share);
    DialogResult r{s.outcome, s.error, {}, {}, {}};
    auto t = verifyToken(token);
    if (s.outcome == DialogOutcome::Success && !t) r = {DialogOutcome::Error, "invalid access token", {}, {}, {}};
    if (r.outcome == DialogOutcome::Success) {
        r.postId = nextId("post");
        m_posts.push_back({r.postId, t->userId, "share", quote, link});
    }
    deliver([r, done] { done(r); });
}

// Success here is only an outcome: no invitation is stored and no id is returned, so the verified
// token is not kept.
void MemorySocialNetwork::inviteDialog(const std::string& token, const std::string& message,
                                       Reply<DialogResult> done) {
    (void)message;
    const Script s = nextScript(DialogKind::Invite);
    DialogResult r{s.outcome, s.error, {}, {}, {}};
    if (s.outcome == DialogOutcome::Success && !verifyToken(token))
        r = {DialogOutcome::Error, "invalid access token", {}, {}, {}};
    deliver([r, done] { done(r); });
}

// Adds the same kind of post as postFeed, with the name in place of the message, but always
// replies, where postFeed stays silent on a bad token.
void MemorySocialNetwork::feedDialog(const std::string& token, const std::string& name, const std::string& link,
                                     Reply<DialogResult> done) {
    const Script s = nextScript(DialogKind::Feed);
    DialogResult r{s.outcome, s.error, {}, {}, {}};
    auto t = verifyToken(token);
    if (s.outcome == DialogOutcome::Success && !t) r = {DialogOutcome::Error, "invalid access token", {}, {}, {}};
    if (r.outcome == DialogOutcome::Success) {
        r.postId = nextId("post");
        m_posts.push_back({r.postId, t->userId, "feed", name, link});
        m_log.push_back("feed dialog " + t->userId + " " + link);
    }
    deliver([r, done] { done(r); });
}

void MemorySocialNetwork::subscriptionDialog(const std::string& token, const std::string& product,
                                             Reply<DialogResult> done) {
    const Script s = nextScript(DialogKind::Pay);
    DialogResult r{s.outcome, s.error, {}, {}, {}};
    auto t = verifyToken(token);
    if (s.outcome == DialogOutcome::Success && !t) r = {DialogOutcome::Error, "invalid access token", {}, {}, {}};
    // Tested after the token, so a bad token with an empty product reports the token error.
    if (r.outcome == DialogOutcome::Success && product.empty()) r = {DialogOutcome::Error, "no product to subscribe to", {}, {}, {}};
    if (r.outcome == DialogOutcome::Success) {
        r.requestId = nextId("subscription");
        // Recorded before the listener runs, so a listener that asks subscribed already gets true.
        // The listener runs directly, ahead of the reply, and not through the loop.
        addSubscription(t->userId, product);
        m_log.push_back("subscription dialog " + t->userId + " " + product);
        if (m_subscriptionSold) m_subscriptionSold(t->userId);
    }
    deliver([r, done] { done(r); });
}

// Returns an empty path when no folder is set. Letters pass the test as well as digits; an id with
// a dot or a slash gets the placeholder, whose own existence is not checked.
std::string MemorySocialNetwork::picturePath(const std::string& userId) const {
    if (m_pictures.empty()) return {};
    // Ids are digits; anything else would reach outside the folder.
    const bool plain = !userId.empty() && std::all_of(userId.begin(), userId.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
    if (plain && std::filesystem::exists(m_pictures / (userId + ".png")))
        return (m_pictures / (userId + ".png")).string();
    return (m_pictures / "placeholder.png").string();
}

// Returns false only when the file opens but cannot be parsed or converted. Posts, objects, the
// log and scripts are not touched by a load.
bool MemorySocialNetwork::load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return true; // no file yet: an empty network
    try {
        // Bounded: reading the lists below copies values, which recurses
        // once per level, so an absurdly deep file is refused first.
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        rt::JsonParseResult parsed = rt::parseJson(text, file.string());
        if (!parsed.ok()) throw std::runtime_error(parsed.error);
        const json& j = parsed.value;
        // Filled separately, so an exception halfway through the file leaves this network as it
        // was.
        MemorySocialNetwork next(m_now);
        for (const auto& u : j.value("users", json::array())) next.addUser(userFromJson(u));
        // Going through addFriendship restores the stored order, so a file may name the two
        // friends either way round. An entry with fewer than two ids throws and fails the load.
        for (const auto& f : j.value("friends", json::array()))
            next.addFriendship(f.at(0).get<std::string>(), f.at(1).get<std::string>());
        // Kept in a named variable because items only refers to its object; called on the
        // temporary that value returns, it could outlive it during the loop.
        const json likes = j.value("likes", json::object());
        for (const auto& [id, list] : likes.items())
            for (const auto& p : list) next.addLike(id, p.get<std::string>());
        const json subscriptions = j.value("subscriptions", json::object());
        for (const auto& [id, list] : subscriptions.items())
            for (const auto& p : list) next.addSubscription(id, p.get<std::string>());
        for (const auto& r : j.value("requests", json::array()))
            next.m_requests.push_back({r.at("id").get<std::string>(), r.value("from", ""), r.value("to", ""),
                                       r.value("app_id", ""), r.value("message", ""), r.value("data", "")});
        // A missing expiry is read as 0, which verifyToken treats as expired for any clock reading
        // from 0 up. Expired tokens are loaded all the same.
        for (const auto& t : j.value("tokens", json::array())) {
            AccessToken tok{t.at("token").get<std::string>(), t.at("user_id").get<std::string>(),
                            t.value("app_id", ""), t.value("expires_ms", std::int64_t{0})};
            next.m_tokens[tok.token] = tok;
        }
        // Carried on from the file so that new ids do not repeat the numbers of loaded requests
        // and test users.
        next.m_counter = j.value("counter", std::uint64_t{0});
        // Nothing can fail from parsing any more, so the new state is moved in here in one go,
        // replacing the old state and not merging with it.
        m_users = std::move(next.m_users);
        m_friendships = std::move(next.m_friendships);
        m_likes = std::move(next.m_likes);
        m_subscriptions = std::move(next.m_subscriptions);
        m_requests = std::move(next.m_requests);
        m_tokens = std::move(next.m_tokens);
        m_counter = next.m_counter;
        return true;
    } catch (const std::exception& e) {
        const std::string msg = "social: cannot read " + file.string() + ": " + e.what();
        rt::debugOut(msg);
        if (error) *error = msg;
        return false;
    }
}

bool MemorySocialNetwork::save(const std::filesystem::path& file, std::string* error) const {
    json j;
    // Set up front so that a list with no entries still appears in the file as [].
    j["users"] = json::array();
    for (const auto& [id, u] : m_users) j["users"].push_back(toJson(u));
    j["friends"] = json::array();
    for (const auto& [a, b] : m_friendships) j["friends"].push_back({a, b});
    j["likes"] = m_likes;
    j["subscriptions"] = m_subscriptions;
    j["requests"] = json::array();
    for (const auto& r : m_requests)
        j["requests"].push_back({{"id", r.id}, {"from", r.fromId}, {"to", r.toId}, {"app_id", r.appId},
                                 {"message", r.message}, {"data", r.data}});
    j["tokens"] = json::array();
    for (const auto& [k, t] : m_tokens)
        j["tokens"].push_back({{"token", t.token}, {"user_id", t.userId}, {"app_id", t.appId},
                               {"expires_ms", t.expiresAtMs}});
    j["counter"] = m_counter;
    // Write aside and rename, so a crash never leaves half a file.
    const auto tmp = file.string() + ".tmp";
    {
        // The block closes the stream before the rename, so buffered text reaches the temporary
        // file first.
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(1);
        if (!out) {
            if (error) *error = "social: cannot write " + tmp;
            rt::debugOut("social: cannot write " + tmp);
            return false;
        }
    }
    // With an error code, rename reports failure without throwing, and the previous file stays in
    // place.
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        if (error) *error = "social: cannot replace " + file.string() + ": " + ec.message();
        rt::debugOut("social: cannot replace " + file.string());
        return false;
    }
    return true;
}

} // namespace standin
