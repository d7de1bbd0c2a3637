/*
 * Holds the friends as one list sorted by name and the selection as positions in that list, in the
 * order they were picked. setFriends rebuilds both, and nothing reorders the list afterwards, so
 * the positions stay good until the next reply. Each friend's selected flag mirrors the position
 * list, and select, check and toggle change the two together. The pre-selection and the toggles
 * pick only candidates, friends neither invited nor selected, and stop at LIMIT.
 */
#include "social/screens/InviteModel.h"

#include <algorithm>
#include <cctype>

#include "framework/util/StringUtil.h"

namespace social {

namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for a negative char, which a
    // byte of an accented UTF-8 letter can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string text(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

void InviteModel::setFriends(const nlohmann::json& reply, const std::function<bool(const std::string&)>& invited) {
    m_friends.clear();
    m_selected.clear();
    const nlohmann::json* data = reply.is_object() && reply.contains("data") ? &reply["data"] : nullptr;
    if (data && data->is_array())
        for (auto it = data->rbegin(); it != data->rend(); ++it) {
            if (!it->is_object() || it->empty()) continue;
            InviteFriend f;
            f.uid = text(*it, "id");
            f.name = text(*it, "name");
            if (it->contains("picture") && (*it)["picture"].is_object() && (*it)["picture"].contains("data") &&
                (*it)["picture"]["data"].is_object())
                f.pic = text((*it)["picture"]["data"], "url");
            // No id is empty past here; send relies on that to tell whether its joined string has
            // begun.
            if (f.uid.empty()) continue;
            f.invited = invited && invited(f.uid);
            m_friends.push_back(std::move(f));
        }
    // The sort is stable over a list read backwards, so friends of the same name stand in reverse
    // reply order. It must come before any selection, as m_selected holds positions.
    std::stable_sort(m_friends.begin(), m_friends.end(), [](const InviteFriend& a, const InviteFriend& b) {
        return fw::StringUtil::compareUtf16(a.name, b.name) < 0;
    });
    // The count includes invited friends: with 60 friends, 40 of them invited, the 20 candidates
    // go through the coin tosses instead of all being taken.
    if (m_friends.size() < LIMIT) {
        for (std::size_t i = 0; i < m_friends.size(); ++i)
            if (candidate(m_friends[i])) select(i);
    } else {
        walk(true);
    }
}

std::vector<std::string> InviteModel::selectedIds() const {
    std::vector<std::string> out;
    for (auto i : m_selected) out.push_back(m_friends[i].uid);
    return out;
}

std::size_t InviteModel::candidates() const {
    return static_cast<std::size_t>(std::count_if(m_friends.begin(), m_friends.end(), [this](const InviteFriend& f) { return candidate(f); }));
}

void InviteModel::select(std::size_t i) {
    m_friends[i].selected = true;
    m_selected.push_back(i);
}

// Coin tosses over the candidates until 50 are selected; a walk whose end
// friend was a candidate goes round again while it is short of 50. A walk
// with no candidates left stops.
void InviteModel::walk(bool forward) {
    const std::size_t n = m_friends.size();
    if (n == 0) return;
    while (true) {
        bool endWasCandidate = false;
        for (std::size_t step = 0; step < n; ++step) {
            const std::size_t i = forward ? step : n - 1 - step;
            // Read before the toss, so an end friend picked in this pass still allows one more
            // round. The end is the last friend going forward and the first going backward.
            const bool was = candidate(m_friends[i]);
            if (was && m_selected.size() < LIMIT && m_random() > 0.5) select(i);
            if (step == n - 1) endWasCandidate = was;
        }
        if (!endWasCandidate || m_selected.size() >= LIMIT || candidates() == 0) return;
    }
}

void InviteModel::toggle(bool wasChecked, bool forward) {
    if (wasChecked) {
        for (auto& f : m_friends) f.selected = false;
        m_selected.clear();
        return;
    }
    // With 30 friends checked and 40 candidates left, the first 20 candidates by name are taken
    // and the count stops at 50.
    if (candidates() < LIMIT) {
        // Friends checked one by one count too: the selection never passes the limit.
        for (std::size_t i = 0; i < m_friends.size() && m_selected.size() < LIMIT; ++i)
            if (candidate(m_friends[i])) select(i);
    } else {
        walk(forward);
    }
}

bool InviteModel::check(std::size_t index, bool on) {
    if (index >= m_friends.size()) return false;
    if (!on) {
        m_friends[index].selected = false;
        if (auto it = std::find(m_selected.begin(), m_selected.end(), index); it != m_selected.end()) m_selected.erase(it);
        return true;
    }
    if (m_selected.size() >= LIMIT) return false;
    if (!m_friends[index].selected) select(index);
    return true;
}

// Selected ids 7, 3, 7 give "7,3". Every entry sharing a sent id becomes invited, selected or not,
// and the selection itself is left as it was.
std::string InviteModel::send() {
    std::vector<std::string> ids;
    for (auto i : m_selected) {
        const std::string& uid = m_friends[i].uid;
        if (std::find(ids.begin(), ids.end(), uid) == ids.end()) ids.push_back(uid);
        for (auto& f : m_friends)
            if (f.uid == uid) f.invited = true;
    }
    std::string joined;
    for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

bool InviteModel::noneLeft() const {
    return m_selected.empty() && std::none_of(m_friends.begin(), m_friends.end(), [](const InviteFriend& f) { return !f.invited; });
}

// An empty query is found at position 0 of every name, so it returns all rows.
std::vector<std::size_t> InviteModel::search(const std::string& query) const {
    const std::string q = lower(query);
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < m_friends.size(); ++i)
        if (lower(m_friends[i].name).find(q) != std::string::npos) out.push_back(i);
    return out;
}

} // namespace social
