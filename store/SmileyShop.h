#pragma once
// The smiley shop ("SmiliesShop" of the "store" library): every smiley of
// the game data's shop in pages of twelve cells ("item_1".."item_12"), the
// arrows "leftBtn" and "rightBtn", "closeBtn" and the tab row. Each cell is
// the profile's smiley cell on the shop's clip: the smiley, greyed until
// owned, and its buy button while not owned; the shop redraws its page once
// a purchase is the player's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/Smilies.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/ui/Button.h"
#include "profile/SmiliesEntry.h"
#include "store/StoreTabs.h"

namespace store {

inline constexpr int kSmileyPage = 12;

// Whole pages only, as the shop counts them: 25 smileys give 2 (the third,
// partial page is still reached, the right arrow going by the list's size).
int smileyPageCount(std::size_t smileys);

struct SmileyShopHooks {
    std::vector<eco::SmileyRecord> smileys;  // read once, premium ones first
    bool web = true;
    std::function<int(const std::string& key)> count;  // how many of it the player has
    // Buys one: false when the coins are short (or the smiley cannot be
    // bought); `bought` runs once it is the player's.
    std::function<bool(const std::string& key, std::function<void()> bought)> buy;
    std::function<void()> noMoney;
    // The smiley's picture (null when missing).
    std::function<std::shared_ptr<rt::DisplayObjectContainer>(const std::string& key)> picture;
    std::function<void()> lobbyRefresh;
    // The top bar's offer button, once the shop is gone from the lobby.
    std::function<void()> showOfferButton;
    std::function<void(const std::string& text)> assetFail;
    StoreTabActions tabs;
};

class SmileyShop : public fw::BingoUIScreen {
public:
    SmileyShop(fw::PropertySet props, SmileyShopHooks hooks);
    const char* className() const override { return "SmileyShop"; }
    static std::shared_ptr<SmileyShop> show(SmileyShopHooks hooks);

    void updateSmileys();
    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    // The cells on show and the arrows' state.
    int shownCells() const;
    const profile::SmiliesEntry* cell(std::size_t k) const { return k < m_cells.size() ? m_cells[k].get() : nullptr; }
    bool leftEnabled() const { return m_left && m_left->enabled(); }
    bool rightEnabled() const { return m_right && m_right->enabled(); }
    void onClick(const std::string& buttonName);
    void destroy() override;

protected:
    void init() override;

private:
    void close();

    SmileyShopHooks m_hooks;
    // The cells' services; they outlive the cells, which keep a reference.
    profile::SmileyCellHooks m_cellHooks;
    std::vector<std::unique_ptr<profile::SmiliesEntry>> m_cells;
    std::shared_ptr<fw::Button> m_left, m_right;
    int m_page = 0;
    int m_pageCount = 0;
    std::unique_ptr<StoreTabs> m_tabs;
};

} // namespace store
