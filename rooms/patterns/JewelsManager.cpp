/*
 * Turns pictures from the load registry into sized bitmaps inside a container. The get functions
 * check the number and copyOf looks up the name, so the registry must be filled under the names
 * from addAssetsToLoader before copies are asked for. The add functions set the size first and
 * call place last, because centring works with the final size. A null copy ends an add function
 * early and leaves the container as it was.
 */
#include "rooms/patterns/JewelsManager.h"

#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "runtime/loader/LoadItem.h"

namespace rooms::patterns {

namespace {

// One zero side already counts as no size: taking it over would squash the copy to nothing.
bool hasSize(const rt::DisplayObjectContainer& c) { return c.width() > 0 && c.height() > 0; }

} // namespace

void JewelsManager::addAssetsToLoader(std::vector<JewelPicture>& loads) {
    for (int n = 1; n <= NUM_JEWELS; ++n) {
        loads.push_back({jewelName(n), jewelPath(n)});
        loads.push_back({daubName(n), daubPath(n)});
    }
    // There is one daub more than there are jewels, so the loop ends at daub 12 and the last one
    // is queued here.
    loads.push_back({daubName(NUM_DAUBS), daubPath(NUM_DAUBS)});
}

// Makes a new bitmap on each call, since a display object can sit in only one parent at a time.
std::shared_ptr<rt::Bitmap> JewelsManager::copyOf(const std::string& name) {
    const auto item = fw::Assets::getLibraryContent(name);
    if (!item || !item->image()) {
        fw::Dev::log("jewels: \"" + name + "\" is not loaded");
        return nullptr;
    }
    return std::make_shared<rt::Bitmap>(item->image(), rt::PixelSnapping::Auto, true);
}

std::shared_ptr<rt::Bitmap> JewelsManager::getJewel(int n) {
    if (n < 1 || n > NUM_JEWELS) {
        fw::Dev::log("jewels: no jewel " + std::to_string(n));
        return nullptr;
    }
    return copyOf(jewelName(n));
}

std::shared_ptr<rt::Bitmap> JewelsManager::getDaub(int n) {
    if (n < 1 || n > NUM_DAUBS) {
        fw::Dev::log("jewels: no daub " + std::to_string(n));
        return nullptr;
    }
    return copyOf(daubName(n));
}

void JewelsManager::place(rt::DisplayObjectContainer& container, const std::shared_ptr<rt::Bitmap>& copy,
                          int childIndex, bool centre) {
    // Moves the copy back by half its size: 36 x 38 at the origin goes to -18, -19.
    if (centre) {
        copy->setX(copy->x() - copy->width() / 2);
        copy->setY(copy->y() - copy->height() / 2);
    }
    // An index equal to the child count still inserts, at the top. A negative or larger one falls
    // back to addChild, so addChildAt is never given a position out of range.
    if (childIndex >= 0 && childIndex <= container.numChildren()) container.addChildAt(copy, childIndex);
    else container.addChild(copy);
}

std::shared_ptr<rt::Bitmap> JewelsManager::addJewelTo(rt::DisplayObjectContainer& container, int n, int childIndex,
                                                      bool centre) {
    auto copy = getJewel(n);
    if (!copy) return nullptr;
    // Read before the copy goes in, as the copy itself would give an empty container a size.
    const bool sized = hasSize(container);
    copy->setWidth(sized ? container.width() : DEFAULT_WIDTH);
    copy->setHeight(sized ? container.height() : DEFAULT_HEIGHT);
    place(container, copy, childIndex, centre);
    return copy;
}

std::shared_ptr<rt::Bitmap> JewelsManager::addJewelAnimTo(rt::DisplayObjectContainer& container, int n,
                                                          int childIndex, bool centre) {
    auto copy = getJewel(n);
    if (!copy) return nullptr;
    // The child count guards getChildAt(0). The first child is measured because further children
    // can make the container larger than it.
    if (hasSize(container) && container.numChildren() > 0) {
        const auto first = container.getChildAt(0);
        copy->setWidth(first->width());
        copy->setHeight(first->height());
    }
    place(container, copy, childIndex, centre);
    return copy;
}

void JewelsManager::addDaubTo(rt::DisplayObjectContainer& container, int n, int childIndex) {
    auto copy = getDaub(n);
    if (!copy) return;
    if (hasSize(container)) {
        copy->setWidth(container.width());
        copy->setHeight(container.height());
    } else {
        copy->setWidth(s_ipadWithoutRetina ? IPAD_DAUB_SIZE : DEFAULT_WIDTH);
        copy->setHeight(s_ipadWithoutRetina ? IPAD_DAUB_SIZE : DEFAULT_HEIGHT);
    }
    // Not centred: the daub's top left corner stays on the origin, which patternDaubArt relies on
    // when it moves the holder to a cell.
    place(container, copy, childIndex, false);
}

} // namespace rooms::patterns
