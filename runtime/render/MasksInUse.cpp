#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/render/DisplayPainter.h"

namespace rt {

namespace {

// The masks used below a container, kept on it: every change below it (a
// mask set, a child shown, hidden, added or removed) grows its revision.
struct KeptMasks {
    std::uint64_t revision = 0;
    bool valid = false;
    std::vector<const DisplayObject*> masks;
};

void addMasks(const DisplayObject& o, std::vector<const DisplayObject*>& out) {
    if (o.mask()) out.push_back(o.mask().get());
    const auto* children = o.childList();
    if (!children || children->empty()) return;
    auto& kept = const_cast<DisplayObject&>(o).attached<KeptMasks>();
    if (!kept.valid || kept.revision != o.contentRevision()) {
        std::vector<const DisplayObject*> below;
        for (const auto& child : *children)
            if (child->visible()) addMasks(*child, below);
        kept = {o.contentRevision(), true, std::move(below)};
    }
    out.insert(out.end(), kept.masks.begin(), kept.masks.end());
}

} // namespace

std::vector<const DisplayObject*> masksInUse(const DisplayObject& root) {
    std::vector<const DisplayObject*> out;
    addMasks(root, out);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

} // namespace rt
