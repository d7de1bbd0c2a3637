/*
 * Keeps member boxes in the order they were added and walks them from last to first. In a
 * single-select group, a box that becomes checked calls check() here, which unchecks the rest. The
 * group owns its boxes through shared pointers, while a box refers back weakly, so the two don't
 * keep each other alive.
 */
#include "framework/controls/CheckBoxGroup.h"

#include <algorithm>

namespace fw {

std::shared_ptr<CheckBoxGroup> CheckBoxGroup::make(bool multiselect) {
    return std::shared_ptr<CheckBoxGroup>(new CheckBoxGroup(multiselect));
}

void CheckBoxGroup::add(const std::shared_ptr<CheckBox>& box) {
    // Needs the group to be held by a shared_ptr already, which make() ensures.
    box->setGroup(shared_from_this());
    m_group.push_back(box);
}

void CheckBoxGroup::remove(const std::shared_ptr<CheckBox>& box, bool destroy) {
    // A box that has since joined another group keeps that link.
    if (box->group().get() == this) box->setGroup(nullptr);
    auto occurrences = std::count(m_group.begin(), m_group.end(), box);
    std::erase(m_group, box);
    if (destroy)
        for (long i = 0; i < occurrences; ++i) box->destroy();
}

void CheckBoxGroup::removeAll() {
    // Moved out first, so the group is already empty while the boxes are destroyed, and the local
    // list keeps them alive meanwhile.
    Boxes members = std::move(m_group);
    m_group.clear();
    for (auto it = members.rbegin(); it != members.rend(); ++it) (*it)->destroy();
}

bool CheckBoxGroup::isInGroup(const std::shared_ptr<CheckBox>& box) const {
    return std::find(m_group.begin(), m_group.end(), box) != m_group.end();
}

template <class Pred>
CheckBoxGroup::Boxes CheckBoxGroup::collect(Pred pred) const {
    Boxes out;
    for (auto it = m_group.rbegin(); it != m_group.rend(); ++it)
        if (pred(**it)) out.push_back(*it);
    return out;
}

CheckBoxGroup::Boxes CheckBoxGroup::allChecked() const {
    return collect([](const CheckBox& b) { return b.isChecked(); });
}

CheckBoxGroup::Boxes CheckBoxGroup::allUnChecked() const {
    return collect([](const CheckBox& b) { return !b.isChecked(); });
}

CheckBoxGroup::Boxes CheckBoxGroup::allUnCheckedEnabled() const {
    return collect([](const CheckBox& b) { return !b.isChecked() && b.enabled(); });
}

void CheckBoxGroup::check(const CheckBox& box) {
    if (m_multiselect) return;
    Boxes members = m_group; // unchecking never changes membership, but stay safe
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->get() != &box) (*it)->uncheck();
}

void CheckBoxGroup::destroy() {
    removeAll();
    m_group.clear();
}

} // namespace fw
