#pragma once
// One collection item of a list, paged with arrows ("itemPopup" of the
// "profile" library): its name, rarity, premium mark, owned count and
// picture, and three actions that each close the popup: buy for coins,
// send copies to friends, ask friends for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/collections/WrpCollectionItem.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/ui/Button.h"

namespace store {

struct BuyItemHooks {
    bool mobile = false;
    bool standaloneWeb = false;  // send and request are hidden there
    std::function<std::int64_t()> coins;
    std::function<std::int64_t(const std::string& key)> count;
    // Buys one for coins (debited first, taken back on a refusal): false
    // when it cannot be bought now; bought runs once the purchase is saved.
    std::function<bool(const std::string& key, std::function<void()> bought)> buy;
    std::function<void()> noMoney;
    std::function<void(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder)> picture;
    std::function<std::string(const std::string& id)> text;
    std::function<void(const std::string& event, nlohmann::json fields)> track;
    std::function<std::int32_t()> playerLevel;
    std::function<std::int32_t()> trackedRoomId;
    // After a saved purchase: the lobby's team board and door counts follow.
    std::function<void()> lobbyCollectionsChanged;
    // The friend picker for a gift type, as a gift or a request (none: not here yet).
    std::function<void(const std::string& giftType, bool request)> selectFriend;
    std::function<bool()> socialConnected;  // a phone without it is offered the sign-up for gifts
    std::function<void()> guestGift;
    std::function<void(const std::string& text)> assetFail;
};

class BuyItemPopup : public fw::BingoUIScreen {
public:
    using Bought = std::function<void()>;
    BuyItemPopup(fw::PropertySet props, std::vector<eco::CollectionItemPtr> items, std::size_t index, Bought bought,
                 BuyItemHooks hooks)
        : fw::BingoUIScreen(std::move(props)), m_items(std::move(items)), m_index(index), m_bought(std::move(bought)),
          m_hooks(std::move(hooks)) {}
    const char* className() const override { return "BuyItemPopup"; }
    static std::shared_ptr<BuyItemPopup> show(std::vector<eco::CollectionItemPtr> items, std::size_t index, Bought bought,
                                              BuyItemHooks hooks);

    void update(std::size_t index);
    std::size_t index() const { return m_index; }
    const eco::CollectionItemPtr& item() const { return m_items[m_index]; }
    void buy();
    void send(bool request);
    void close();
    void destroy() override;

protected:
    void init() override;

private:
    std::string text(const std::string& id) const;

    std::vector<eco::CollectionItemPtr> m_items;
    std::size_t m_index;
    Bought m_bought;
    BuyItemHooks m_hooks;
    std::shared_ptr<fw::Button> m_send, m_buy, m_request, m_left, m_right;
};

} // namespace store
