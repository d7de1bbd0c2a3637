#pragma once
// The invite dialog's choice of friends, without the screen: the invitable
// friends sorted by name, the pre-selection of up to 50, the random walks
// of the select-all and select-50 toggles, checking with the limit, the
// search and the send label.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace social {

struct InviteFriend {
    std::string uid, name, pic;
    bool selected = false;
    bool invited = false;
};

class InviteModel {
public:
    static constexpr std::size_t LIMIT = 50;
    // A uniform number in [0, 1).
    using Random = std::function<double()>;

    explicit InviteModel(Random random) : m_random(std::move(random)) {}

    // The Graph reply's "data" list, read last to first, sorted by name;
    // `invited` says whether an id is in the saved invited list. Then the
    // pre-selection.
    void setFriends(const nlohmann::json& reply, const std::function<bool(const std::string&)>& invited);
    const std::vector<InviteFriend>& friends() const { return m_friends; }
    std::size_t selectedCount() const { return m_selected.size(); }
    std::vector<std::string> selectedIds() const;
    bool manyFriends() const { return m_friends.size() >= LIMIT; }

    // The select-all toggle (backward walk) and the select-50 toggle (forward walk).
    void toggleAll(bool wasChecked) { toggle(wasChecked, false); }
    void toggle50(bool wasChecked) { toggle(wasChecked, true); }
    // The player checks or unchecks a friend; false when the limit refuses the check.
    bool check(std::size_t index, bool on);
    // Sends: every selected friend becomes invited; the recipients in selection order, once each.
    std::string send();
    bool noneLeft() const;
    // The rows the query shows (lower-cased, literal).
    std::vector<std::size_t> search(const std::string& query) const;

private:
    std::size_t candidates() const;
    bool candidate(const InviteFriend& f) const { return !f.invited && !f.selected; }
    void select(std::size_t i);
    void walk(bool forward);
    void toggle(bool wasChecked, bool forward);

    Random m_random;
    std::vector<InviteFriend> m_friends;
    std::vector<std::size_t> m_selected;
};

} // namespace social
