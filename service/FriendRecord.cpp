// What a friend's stored player object tells: the getters of Friend beyond
// its name and xp. Every getter falls back to its default when a part of
// the path is missing.
#include "service/FriendLists.h"
#include "framework/util/StringUtil.h"
#include "service/StoredCounter.h"

namespace svc {

namespace {

// Null when the stored object has no "data"; the getters here test for that before going one level
// deeper.
const gs::DbObject* dataOf(const gs::DbObject& object) { return object.getObject("data"); }

// Stored counters are held raised by kStoredCounterBias, so a stored bias + 12 reads as 12.
std::int64_t unbiased(const gs::DbObject* holder, const std::string& name) {
    // A missing counter has to leave here: subtracting the bias from an absent value's 0 would
    // give a large negative count.
    if (!holder || !holder->has(name)) return 0;
    return holder->getInt(name) - kStoredCounterBias;
}

} // namespace

std::string Friend::pic() const {
    const gs::DbObject* data = dataOf(m_object);
    const gs::DbObject* info = data ? data->getObject("userInfo") : nullptr;
    return info && info->has("name") ? info->getString("pic") : "";
}

std::int64_t Friend::bingos() const { return unbiased(dataOf(m_object), "bingos"); }

std::int64_t Friend::weeklyBingos(const std::string& weekKey) const {
    const gs::DbObject* data = dataOf(m_object);
    return unbiased(data ? data->getObject("bonus") : nullptr, weekKey);
}

double Friend::weeklyTime() const {
    const gs::DbObject* data = dataOf(m_object);
    const gs::DbObject* bonus = data ? data->getObject("bonus") : nullptr;
    return bonus ? bonus->getNumber("weeklyTime") : 0;
}

// An absent map and an empty one look the same to the caller: both give an empty result.
std::map<std::string, std::int64_t> Friend::counts(const std::string& map) const {
    std::map<std::string, std::int64_t> out;
    const gs::DbObject* data = dataOf(m_object);
    const gs::DbObject* held = data ? data->getObject(map) : nullptr;
    if (held)
        for (const auto& name : held->names()) out[name] = held->getInt(name);
    return out;
}

// Entries that are not objects are skipped, so the result can be shorter than the stored list. Ids
// keep the stored order and duplicates stay.
std::vector<std::string> Friend::requestIds(const std::string& list) const {
    std::vector<std::string> out;
    const gs::DbObject* data = dataOf(m_object);
    const gs::Value* value = data ? data->find(list) : nullptr;
    const gs::DbArray* entries = value ? value->array() : nullptr;
    if (!entries) return out;
    for (const gs::Value& entry : *entries)
        if (const gs::DbObject* e = entry.object()) out.push_back(e->getString("id"));
    return out;
}

// Lengths are counted in bytes, so a single non-ASCII letter in UTF-8 already passes as a name.
bool Friend::isOk() const { return dataOf(m_object) && uid().size() >= 2 && name().size() >= 2; }

// Searches from the back, so when a uid occurs twice the later entry wins. The pointer leads into
// the friends list itself and must not be kept across a change to it.
const Friend* FriendLists::getFriend(const std::string& uid) const {
    for (auto it = friends.rbegin(); it != friends.rend(); ++it)
        if (it->uid() == uid) return &*it;
    return nullptr;
}

// Puts the higher xp first: 900 against 300 gives -1, equal values 0. Comparing instead of
// subtracting avoids squeezing a wide difference into an int.
int Friend::xpCompare(const Friend& a, const Friend& b) {
    const auto x = a.xp(), y = b.xp();
    return x < y ? 1 : x > y ? -1 : 0;
}

int Friend::nameCompare(const Friend& a, const Friend& b) {
    return fw::StringUtil::compareUtf16(a.name(), b.name());
}

} // namespace svc
