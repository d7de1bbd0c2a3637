/*
 * Fills the two friend lists from cache hooks, from a paged network read or from a page's JSON
 * text. A paged read gathers into m_newFbFriends and m_newFriends between beginRead() and
 * finishRead(), so the public lists stay usable until they are replaced and the dispatcher tells
 * listeners. Entries and records are matched by bare uid, though a record's key carries "fb" in
 * front. callPlayerIOData() refreshes a single record in place, carrying over what the loaded
 * object must not overwrite.
 */
#include "service/FriendLists.h"

#include <algorithm>

#include "framework/util/StringUtil.h"
#include "runtime/core/DebugOut.h"
#include "runtime/data/Json.h"

namespace svc {

namespace {

// Integer ids become decimal text, so 42 and "42" give the same uid. Absent members and other
// types give empty text, which addPage() treats as no id.
std::string jsonText(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    return "";
}

// Only a JSON true counts; 1 and "true" give false.
bool jsonTrue(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

// Lays out the nested objects that the getters and readPortavaFriends() look into. For uid "42"
// the key is "fb42", and uid() gives "42" back.
Friend Friend::made(const std::string& uid, const std::string& name) {
    gs::DbObject userInfo;
    userInfo.set("name", name);
    gs::DbObject bonus;
    bonus.set("weeklyTime", 0);
    gs::DbObject data;
    data.set("xp", 0);
    data.set("userInfo", std::move(userInfo));
    data.set("bonus", std::move(bonus));
    gs::DbObject object;
    object.set("data", std::move(data));
    return Friend("fb" + uid, std::move(object));
}

std::int64_t Friend::xp() const {
    const gs::DbObject* data = m_object.getObject("data");
    return data ? data->getInt("xp") : 0;
}

bool Friend::hasName() const {
    const gs::DbObject* data = m_object.getObject("data");
    const gs::DbObject* info = data ? data->getObject("userInfo") : nullptr;
    return info && info->has("name");
}

std::string Friend::name() const {
    const gs::DbObject* data = m_object.getObject("data");
    const gs::DbObject* info = data ? data->getObject("userInfo") : nullptr;
    return info ? info->getString("name") : "";
}

std::string Friend::firstName() const {
    const std::string n = name();
    return n.substr(0, n.find(' '));
}

void FriendLists::sortByXp(std::vector<Friend>& records) {
    // Must stay a strict comparison, as stable_sort requires. Xp of 5, 9, 5 puts the 9 first and
    // keeps the two fives in their order.
    std::stable_sort(records.begin(), records.end(), [](const Friend& a, const Friend& b) { return a.xp() > b.xp(); });
}

// Also discards the pages of a read that was begun but not finished; the public lists are not
// touched.
void FriendLists::beginRead() {
    m_reading = true;
    m_newFbFriends.clear();
    m_newFriends.clear();
}

void FriendLists::addPage(const nlohmann::json& page, bool device) {
    // Pages that come in outside a read are ignored.
    if (!m_reading) return;
    const nlohmann::json* entries = &page;
    // Takes both an object with a "data" array and a bare array.
    if (page.is_object() && page.contains("data")) entries = &page["data"];
    if (!entries->is_array()) return;
    for (const auto& e : *entries) {
        if (!e.is_object()) continue;
        const std::string uid = jsonText(e, "id");
        if (uid.empty()) continue;
        const bool installed = jsonTrue(e, "installed");
        auto old = std::find_if(fbFriends.begin(), fbFriends.end(), [&](const FbFriend& f) { return f.uid == uid; });
        // A known friend keeps the old entry, including its name and invited flag; the page's name
        // is used only for a new uid. The installed flag is raised by the page but not lowered.
        FbFriend entry = old != fbFriends.end() ? *old : FbFriend{uid, jsonText(e, "name"), false, false, false};
        if (installed) entry.installed = true;
        entry.verified = true;
        // A uid repeated within or across pages keeps its first entry.
        if (std::none_of(m_newFbFriends.begin(), m_newFbFriends.end(), [&](const FbFriend& f) { return f.uid == uid; }))
            m_newFbFriends.push_back(entry);
        if (!installed) continue;
        if (std::any_of(m_newFriends.begin(), m_newFriends.end(), [&](const Friend& f) { return f.uid() == uid; }))
            continue;
        auto record = std::find_if(friends.begin(), friends.end(), [&](const Friend& f) { return f.uid() == uid; });
        // Copying the held record keeps its xp and bonus; a friend without one starts from the
        // zeros of Friend::made().
        m_newFriends.push_back(record != friends.end() ? *record : Friend::made(uid, entry.name));
    }
    m_readOnDevice = device;
    if (device) sortByXp(m_newFriends);
    std::stable_sort(m_newFbFriends.begin(), m_newFbFriends.end(), [](const FbFriend& a, const FbFriend& b) {
        return fw::StringUtil::compareUtf16(a.name, b.name) < 0;
    });
}

void FriendLists::finishRead() {
    // Without a beginRead() the lists stay as they are and nothing is dispatched.
    if (!m_reading) return;
    m_reading = false;
    // A record may have changed while the pages came in: the session room's
    // answer (the friends' weeks, asked for the list held then) lands in the
    // list as it stands, and must not be lost to the copy the page took.
    for (Friend& entry : m_newFriends) {
        auto now = std::find_if(friends.begin(), friends.end(), [&](const Friend& f) { return f.uid() == entry.uid(); });
        if (now != friends.end()) entry = *now;
    }
    // Sorted again because the records just refreshed may carry a different xp than the copies
    // addPage() sorted.
    if (m_readOnDevice) sortByXp(m_newFriends);
    // Lists and flag are set before the dispatch, so listeners already see the new state.
    fbFriends = std::move(m_newFbFriends);
    friends = std::move(m_newFriends);
    m_newFbFriends.clear();
    m_newFriends.clear();
    fbFriendsCompleted = true;
    fbFriendsDispatcher.dispatch(FB_FRIENDS_LOADED);
}

void FriendLists::doPlayerIOFriendsLoaded(bool device, const FriendCaches& caches) {
    // The caches are written only on devices and before the event goes out.
    if (device && caches.write) caches.write(fbFriends, friends);
    playerIOFriendsCompleted = true;
    m_canInitTeamBoard = true;
    playerIOFriendsDispatcher.dispatch(PLAYERIO_FRIENDS_LOADED);
}

void FriendLists::doLocalFriendsLoaded() {
    playerIOFriendsCompleted = true;
    localFriendsDispatcher.dispatch(LOCAL_FRIENDS_LOADED);
}

// A cached friend list replaces fbFriends, while cached records are appended to friends. The local
// event is dispatched even when neither hook gives anything.
void FriendLists::fillFromCaches(const FriendCaches& caches) {
    if (caches.readFriends)
        if (auto cached = caches.readFriends()) fbFriends = std::move(*cached);
    if (caches.readRecords)
        if (auto cached = caches.readRecords())
            for (auto& record : *cached) friends.push_back(std::move(record));
    doLocalFriendsLoaded();
}

namespace {

// A friend's week on the team board is what the session room told of it
// (the service's count and play time); the stored object read again for the
// profile carries the friend's own client's instead, so the told one stays.
void keepToldWeek(const Friend& old, Friend& fresh) {
    const gs::DbObject* oldData = old.object().getObject("data");
    const gs::DbObject* oldBonus = oldData ? oldData->getObject("bonus") : nullptr;
    // With no told week to keep, the loaded object stays as it was read.
    if (!oldBonus) return;
    gs::DbObject* data = fresh.object().getObject("data");
    if (!data) {
        fresh.object().set("data", gs::DbObject());
        data = fresh.object().getObject("data");
    }
    // Works on a copy that is set back at the end, so the other bonus members of the loaded object
    // survive.
    gs::DbObject bonus = data->getObject("bonus") ? *data->getObject("bonus") : gs::DbObject();
    // All loaded weeks go first, so none remains that the old record lacks. With old w_b = 4 and
    // loaded w_a = 7, w_b = 2, the result holds only w_b = 4.
    for (const std::string& name : bonus.names())
        if (name.rfind("w_", 0) == 0) bonus.remove(name);
    for (const std::string& name : oldBonus->names())
        if (name == "weeklyTime" || name.rfind("w_", 0) == 0) bonus.set(name, *oldBonus->find(name));
    data->set("bonus", std::move(bonus));
}

} // namespace

void FriendLists::callPlayerIOData(gs::Client& client, const std::string& key, std::function<void()> callback,
                                   std::function<void(const gs::Error&)> callbackError) {
    m_profileCallback = std::move(callback);
    client.objectDatabase().load(
        m_life, "PlayerObjects", "fb" + key, [this](gs::ObjectPtr object) {
            // The callback below runs even when no object was found or the friend is not in the
            // list; in the latter case the loaded object is dropped.
            if (object) {
                Friend fresh = Friend::fromObject(*object);
                auto it = std::find_if(friends.begin(), friends.end(),
                                       [&](const Friend& f) { return f.uid() == fresh.uid(); });
                if (it != friends.end()) {
                    // Has to run before the record is overwritten, since it reads the old one
                    // through the iterator.
                    keepToldWeek(*it, fresh);
                    if (!fresh.hasName()) {
                        // Keep the name the list knew the friend by.
                        gs::DbObject* data = fresh.object().getObject("data");
                        if (!data) {
                            fresh.object().set("data", gs::DbObject());
                            data = fresh.object().getObject("data");
                        }
                        gs::DbObject info;
                        if (const gs::DbObject* old = data->getObject("userInfo")) info = *old;
                        // Only the first word is carried over: "Ada Lovelace" becomes "Ada".
                        info.set("name", it->firstName());
                        data->set("userInfo", std::move(info));
                    }
                    *it = std::move(fresh);
                }
            }
            // Moved out and cleared before the call, so the callback may start another load
            // without its new callback being wiped afterwards.
            auto cb = std::move(m_profileCallback);
            m_profileCallback = nullptr;
            if (cb) cb();
        },
        [callbackError = std::move(callbackError)](const gs::Error& e) {
            if (callbackError) callbackError(e);
        });
}

void FriendLists::readPortavaFriends(const std::string& pageText) {
    // Read entry by entry so that the entries before a damaged one stay.
    auto parsed = rt::parseJson(pageText, "friends");
    if (!parsed.ok()) {
        rt::debugOut("login: the page's friend list is not valid JSON: " + parsed.error);
        return;
    }
    // A missing "users" member counts as an empty list; one of another type is caught by the check
    // below.
    const auto& users = parsed.value.is_object() ? parsed.value.value("users", nlohmann::json::array())
                                                 : nlohmann::json::array();
    if (!users.is_array()) return;
    for (const auto& u : users) {
        if (!u.is_object()) {
            rt::debugOut("login: a friend entry of the page is not a record; the rest is skipped");
            return;
        }
        const std::string uid = jsonText(u, "uid");
        const std::string friendName = jsonText(u, "name");
        const bool appUser = jsonTrue(u, "is_app_user");
        // Every friend is listed here, but only app users go on to get a record.
        fbFriends.push_back({uid, friendName, appUser, false, false});
        if (!appUser) continue;
        Friend record = Friend::made(uid, friendName);
        // The bare uid, without "fb"; FBManager::getPictureUrl() compares it before falling back
        // to uid().
        record.object().set("key", uid);
        gs::DbObject* data = record.object().getObject("data");
        // The dereference relies on Friend::made() having set both "data" and "userInfo". An
        // absent picture is stored as empty text, which getPictureUrl() turns into the default
        // avatar.
        gs::DbObject info = *data->getObject("userInfo");
        info.set("pic", jsonText(u, "pic_square"));
        data->set("userInfo", std::move(info));
        friends.push_back(std::move(record));
    }
}

} // namespace svc
