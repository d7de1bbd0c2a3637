#pragma once
// The display objects of one loop that need the frame step while they are
// off the stage: those listening for "enterFrame", "activate" or
// "deactivate", and timeline clips that play. An object joins when it
// starts to need frames (a listener added, a clip set playing, or made so
// by rt::make) and leaves at the first frame step that finds it no longer
// needing them. The stage walks its own tree for the objects on it; this
// list saves it from scanning every object there is to find the others.
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class DisplayObject;
class Loop;

class FrameList {
public:
    // The list of loop.
    static std::shared_ptr<FrameList> of(Loop& loop);

    // Adds an object held by a shared_ptr; the object keeps the membership.
    void join(DisplayObject& object);
    // The members still alive and still needing frames, in the order they
    // joined; the others leave the list. Members for which passOver is true
    // are neither listed nor asked whether they still need frames (the
    // stage passes over those its own walk reached).
    template <class PassOver>
    std::vector<std::shared_ptr<DisplayObject>> members(PassOver passOver);
    std::vector<std::shared_ptr<DisplayObject>> members() {
        return members([](const DisplayObject&) { return false; });
    }
    std::size_t size() const { return m_members.size(); }
    // Grows whenever an object may have started to need frames: one joined,
    // or a member took another listener of those kinds. Together with a
    // tree's revision it tells that a walk made for the frame step still
    // holds.
    std::uint64_t changes() const { return m_changes; }
    void noteChange() { ++m_changes; }

private:
    bool keeps(DisplayObject& object);

    std::vector<std::weak_ptr<DisplayObject>> m_members;
    std::uint64_t m_changes = 0;
};

template <class PassOver>
std::vector<std::shared_ptr<DisplayObject>> FrameList::members(PassOver passOver) {
    std::vector<std::shared_ptr<DisplayObject>> out;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        auto object = m_members[i].lock();
        if (!object) continue;
        const bool passed = passOver(*object);
        if (!passed && !keeps(*object)) continue;
        if (kept != i) m_members[kept] = std::move(m_members[i]);
        ++kept;
        if (!passed) out.push_back(std::move(object));
    }
    m_members.resize(kept);
    return out;
}

} // namespace rt
