// Devices: the profile's jewel board and its fly-in show the jewel room's
// downloaded jewel pictures. The profile's library batch brings them in,
// and the jewel room's manager places the copies.
#include "app/profile/ShellProfile.h"

#include "content/FilesManager.h"
#include "rooms/patterns/JewelsManager.h"

namespace bingo {

profile::JewelPictures deviceJewelPictures() {
    profile::JewelPictures pictures;
    pictures.addJewelTo = [](rt::DisplayObjectContainer& container, int jewel, int childIndex) {
        return std::static_pointer_cast<rt::DisplayObject>(
            rooms::patterns::JewelsManager::addJewelTo(container, jewel, childIndex));
    };
    pictures.addJewelAnimTo = [](rt::DisplayObjectContainer& container, int jewel) {
        return std::static_pointer_cast<rt::DisplayObject>(rooms::patterns::JewelsManager::addJewelAnimTo(container, jewel));
    };
    return pictures;
}

void addDeviceJewelLoads(std::vector<rt::LoadRequest>& items, const ProfileNeighbours& neighbours) {
    std::vector<rooms::patterns::JewelPicture> pictures;
    rooms::patterns::JewelsManager::addAssetsToLoader(pictures);
    for (const auto& picture : pictures) {
        const std::string source = neighbours.paths   ? neighbours.paths->resolve(picture.path)
                                   : neighbours.files ? neighbours.files->getURL(picture.path)
                                                      : picture.path;
        items.push_back({.name = picture.name, .source = source, .kind = rt::LoadKind::Image});
    }
}

} // namespace bingo
