#pragma once
// One item of a room's collection over the profile: its name, picture and
// count, its award conditions with the player's progress, its rarity and
// premium lines; arrows step through the page's other items; the buy
// buttons buy it with coins (medals for a rare item) through the
// collection store, and send and request pass it to the friend picker.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/collections/WrpCollectionItem.h"
#include "framework/controls/LoadingImage.h"
#include "framework/screens/BingoUIScreen.h"
#include "profile/ItemDescription.h"
#include "profile/ProfileServices.h"

namespace fw {
class Button;
}

namespace profile {

// What the popup reads of a page's tile, taken when it opens.
struct ItemTileFacts {
    eco::CollectionItemPtr item;
    bool lock = false;
    std::int64_t count = 0;
};

struct ItemPopupOptions {
    std::function<void()> update;    // run once after a purchase (the page's reload)
    std::function<void()> purchased; // optional: run once a purchase is stored; the profile's pages pass none
    bool mystery = false;
    bool tutorial = false;
};

class ItemPopup : public fw::BingoUIScreen {
public:
    const char* className() const override { return "ItemPopup"; }

    void updateInfo();
    std::string getProgress(std::size_t condition) const;
    void pressBuy();
    void pressClose();
    void pressSend(bool request);
    void previous();
    void next();
    void tutorialAchievement();

    std::size_t index() const { return m_index; }
    const eco::CollectionItemPtr& item() const { return m_item; }
    std::int64_t price() const { return m_price; }
    const ItemButtons& buttons() const { return m_buttons; }
    const fw::LoadingImage* picture() const { return m_picture.get(); }
    void destroy() override;

protected:
    ItemPopup(const ProfileServices& services, bool mobile, std::vector<ItemTileFacts> tiles, std::size_t index,
              ItemPopupOptions options);
    void init() override;

private:
    DescriptionInput descriptionInput() const;
    ButtonInput buttonInput(std::int64_t owned) const;
    void setArrows();
    void setButtons(std::int64_t owned);
    void afterPurchase();
    void close();
    std::int64_t ownCount() const;

    const ProfileServices& m_services;
    bool m_mobile;
    std::vector<ItemTileFacts> m_tiles;
    std::size_t m_index;
    ItemPopupOptions m_options;
    eco::CollectionItemPtr m_item;
    bool m_available = false;
    std::int64_t m_price = 0;
    ItemButtons m_buttons;
    std::shared_ptr<fw::Button> m_buy, m_buyToken, m_send, m_request, m_left, m_right;
    std::unique_ptr<fw::LoadingImage> m_picture;
    bool m_closed = false;
};

} // namespace profile
