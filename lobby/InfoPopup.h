#pragma once
// The room info popup ("roomInfoPopup" of the "leaderBoard" library): card
// prices, payouts, the room's bingo patterns with a looping preview, and
// the collection progress with a strip of three items paged by arrows.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/RoomData.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/controls/LoadingImage.h"
#include "lobby/LobbyServices.h"
#include "lobby/MainMenuEntry.h"
#include "runtime/tween/Tweener.h"

namespace lobby {

struct InfoRoom {
    content::RoomData room;
    std::string rankDoorCoins;  // the rooms document's rankDoor coins, as written ("25-800")
    RoomKind kind = RoomKind::Ordinary;  // how the collection is counted and paged
};

// The name as shown: past 15 characters it loses its first "Room", then its first "room".
std::string infoRoomName(std::string name);
// The pattern description id and the preview's frame labels of a room kind.
struct PatternPreview {
    std::string descriptionId;
    std::vector<std::string> labels;
};
PatternPreview patternPreview(const std::string& type, std::int32_t roomId);

class InfoPopup : public fw::BingoUIScreen {
public:
    const char* className() const override { return "InfoPopup"; }
    // Made in the popup layer and registered; null (logged) when the art is missing.
    static std::shared_ptr<InfoPopup> show(InfoRoom room, std::function<void()> closed,
                                           const CollectionCounts* collections = nullptr,
                                           std::function<void(std::int32_t)> profileCall = {});
    void close();
    void pageLeft();
    void pageRight();
    int page() const { return m_page; }
    int lastPage() const;
    // The strip's entries: items, or in the pets room pets of four items.
    int entries() const;
    // What slot n (1 to 3) shows on the current page: -1 for an empty slot.
    std::int64_t slotValue(int n) const;
    // The content path of an entry's picture: a pet's own picture in the
    // pets room, else the item's; "" past the last entry.
    std::string entryPicture(int entry) const;
    // The held/total text of the collection.
    std::string collectionsCount() const;
    const std::string& previewLabel() const { return m_labels.empty() ? m_none : m_labels[m_label]; }
    void destroy() override;

protected:
    InfoPopup(fw::PropertySet props, InfoRoom room, std::function<void()> closed, const CollectionCounts* collections,
              std::function<void(std::int32_t)> profileCall)
        : fw::BingoUIScreen(std::move(props)), m_room(std::move(room)), m_closed(std::move(closed)),
          m_collections(collections), m_profileCall(std::move(profileCall)) {}
    void init() override;

private:
    void checkArrows();
    void advancePreview();
    void tintSlot(int n, double to);
    void loadPicture(rt::MovieClip& slot, int n);
    void setField(const char* name, const std::string& text);

    InfoRoom m_room;
    std::function<void()> m_closed;
    const CollectionCounts* m_collections;
    std::function<void(std::int32_t)> m_profileCall;
    std::vector<CollectionItem> m_items;
    std::vector<std::string> m_labels;
    std::size_t m_label = 0;
    int m_page = 0;
    std::shared_ptr<fw::Button> m_left, m_rightBtn;
    std::unique_ptr<fw::LoadingImage> m_pictures[3];  // each slot's picture, loading or shown
    double m_tint[3] = {0, 0, 0};  // grey of each slot, 0 (normal) to 1
    std::string m_none;
};

} // namespace lobby
