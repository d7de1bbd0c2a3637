/*
 * Builds one pet's row entirely in the constructor: it works out which items are owned, loads the
 * pictures through load(), then shows either the tick or the reward with a partly greyed bar. The
 * row keeps its image loaders until destroy(), which ends them before letting go of the clip they
 * draw into.
 */
#include "profile/ProfileEntryPuppy.h"

#include "economy/collections/Collections.h"
#include "framework/dev/Dev.h"
#include "profile/CollectionRules.h"
#include "profile/ProfileArt.h"
#include "profile/ProfileServices.h"

namespace profile {

namespace {

// The picture of an item not owned yet: a flat light grey.
void tintGrey(rt::DisplayObject& object) {
    rt::ColorMatrixFilter grey;
    // The colour rows ignore the source and give a constant 0xCC, while the last row passes alpha
    // through, so only the picture's outline remains.
    grey.matrix = {0, 0, 0, 0, 0xCC, 0, 0, 0, 0, 0xCC, 0, 0, 0, 0, 0xCC, 0, 0, 0, 1, 0};
    object.setFilters({grey});
}

} // namespace

// Items beyond the end of the list count as not owned. With only item 0 owned the result is 3, 2,
// 1; with only item 1 owned it is 3, 2, so segment 0 stays lit although its item is missing.
std::vector<int> greyedSegments(const std::vector<bool>& owned) {
    std::vector<int> grey{3};
    for (int i = 2; i >= 0; --i) {
        if (i < static_cast<int>(owned.size()) && owned[static_cast<std::size_t>(i)]) break;
        grey.push_back(i);
    }
    return grey;
}

// "a,b,c" gives "b", and "a,b" gives "b" as well, since a missing second comma means the field
// runs to the end.
std::string petReward(const std::string& reward) {
    const std::size_t comma = reward.find(',');
    if (comma == std::string::npos) return {};
    const std::size_t end = reward.find(',', comma + 1);
    return reward.substr(comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1);
}

ProfileEntryPuppy::ProfileEntryPuppy(int index, std::vector<eco::CollectionItemPtr> items,
                                     const nlohmann::json* friendCollections, const ProfileServices& services)
    : m_services(services) {
    m_content = makeArt("profileEntryPuppy");
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(m_content)) {
        try {
            clip->gotoAndStop("grass100tickets");
        } catch (const std::invalid_argument& e) {
            fw::Dev::log(std::string("profileEntryPuppy: ") + e.what());
        }
    }
    eco::Collections* collections = services.collections ? services.collections() : nullptr;
    std::vector<bool> owned;
    // A null item is recorded as not owned, which keeps owned and items at matching indexes.
    for (const auto& item : items)
        owned.push_back(item && collections && collections->count(item->key, friendCollections) > 0);
    // Fewer than four items can never be complete. The fourth counts here although only the first
    // three have pictures.
    m_complete = owned.size() >= 4 && owned[0] && owned[1] && owned[2] && owned[3];
    for (std::size_t i = 0; i < 3 && i < items.size(); ++i)
        if (items[i]) load(items[i]->path, "item" + std::to_string(i), 42, !owned[i]);
    // Kittens and puppies alternate and share a number in pairs: indexes 0 and 1 are kitten1 and
    // puppie1, indexes 4 and 5 are kitten3 and puppie3.
    m_kitten = index % 2 == 0;
    m_kind = m_kitten ? "kitten" : "puppie";
    const int number = index / 2 + 1;
    // The house stays grey until the pet is complete, while the pet itself is always in colour.
    // The puppies' house is moved up by 10.
    load(std::string("mobile/pets/") + (m_kitten ? "cama_gato" : "cucha") + ".png", "houseMc", 0, !m_complete,
         m_kitten ? 0 : -10);
    load("mobile/pets/" + m_kind + std::to_string(number) + ".png", "puppyMc", 0, false);
    if (m_complete) {
        show(m_content.get(), "ticketsMc", false);
        show(m_content.get(), "tick", true);
    } else {
        show(m_content.get(), "tick", false);
        setText(m_content.get(), "ticketsMc.ticketsComplete", petReward(items.empty() || !items[0] ? std::string() : items[0]->reward));
        for (int segment : greyedSegments(owned))
            if (auto bar = childAt(m_content.get(), "barMC" + std::to_string(segment))) tintGrey(*bar);
    }
    m_content->setMouseEnabled(false);
    m_content->setMouseChildren(false);
}

ProfileEntryPuppy::~ProfileEntryPuppy() { destroy(); }

// The shift is applied before the address is checked, so the holder moves even when its picture is
// refused. The tint goes on the holder, not on the image.
void ProfileEntryPuppy::load(const std::string& path, const std::string& holder, double side, bool grey, double dy) {
    auto into = childAs<rt::DisplayObjectContainer>(m_content.get(), holder);
    if (!into) return;
    if (dy != 0) into->setY(into->y() + dy);
    const std::string address = contentAddress(path, m_services.assetUrl);
    if (address.empty()) return;
    auto image = std::make_unique<fw::LoadingImage>(address, into, side, side, side > 0, true);
    if (grey) tintGrey(*into);
    m_loaders.push_back(std::move(image));
}

// Does nothing on a second call, because m_content is already null; the destructor relies on this.
void ProfileEntryPuppy::destroy() {
    if (!m_content) return;
    m_life.reset();
    for (auto& loader : m_loaders) loader->destroy();
    m_loaders.clear();
    if (auto* parent = m_content->parent()) parent->removeChild(*m_content);
    m_content.reset();
}

} // namespace profile
