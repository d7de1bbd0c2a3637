#pragma once
// Ties check boxes together: single-select (checking one unchecks the
// others) or a plain multi-select list to query. Hold groups in a
// shared_ptr (CheckBoxGroup::make), since boxes refer back to their group.
#include <memory>
#include <vector>

#include "framework/controls/CheckBox.h"

namespace fw {

class CheckBoxGroup : public std::enable_shared_from_this<CheckBoxGroup> {
public:
    using Boxes = std::vector<std::shared_ptr<CheckBox>>;
    static std::shared_ptr<CheckBoxGroup> make(bool multiselect = false);

    // Appends without looking for the box already being there.
    void add(const std::shared_ptr<CheckBox>& box);
    // Takes out every occurrence; with destroy, destroys the box once per occurrence.
    void remove(const std::shared_ptr<CheckBox>& box, bool destroy = true);
    // Destroys every member, last first; their group stays as it was.
    void removeAll();
    bool isInGroup(const std::shared_ptr<CheckBox>& box) const;

    // New lists, from the last member to the first.
    Boxes allChecked() const;
    Boxes allUnChecked() const;
    Boxes allUnCheckedEnabled() const;

    // Told by a member that it was checked.
    void check(const CheckBox& box);
    void destroy();

    bool multiselect() const { return m_multiselect; }
    const Boxes& group() const { return m_group; }

private:
    explicit CheckBoxGroup(bool multiselect) : m_multiselect(multiselect) {}
    template <class Pred>
    Boxes collect(Pred pred) const;

    bool m_multiselect;
    Boxes m_group;
};

} // namespace fw
