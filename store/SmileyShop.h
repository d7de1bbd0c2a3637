#pragma once
// The smiley shop ("SmiliesShop" of the "store" library): every smiley of
// the game data's shop in pages of twelve cells ("item_1".."item_12"), the
// arrows "leftBtn" and "rightBtn", "closeBtn" and the tab row. A cell shows
// the smiley, greyed until owned, and its buy button while not owned.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/Smilies.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/ui/Button.h"
#include "store/StoreTabs.h"

namespace store {

inline constexpr int kSmileyPage = 12;

// Whole pages only, as the shop counts them: 25 smileys give 2 (the third,
// partial page is still reached, the right arrow going by the list's size).
int smileyPageCount(std::size_t smileys);

struct SmileyShopHooks {
    std::vector<eco::SmileyRecord> smileys;  // read once, premium ones first
    bool web = true;
    std::function<bool(const std::string& key)> owned;
    // Buys one: false when the coins are short (or the smiley cannot be bought).
    std::function<bool(const std::string& key, std::function<void()> bought)> buy;
    std::function<void()> noMoney;
    std::function<std::string(const std::string& id)> text;
    std::function<void()> lobbyRefresh;
    std::function<void(const std::string& text)> assetFail;
    StoreTabActions tabs;
};

class SmileyShop : public fw::BingoUIScreen {
public:
    SmileyShop(fw::PropertySet props, SmileyShopHooks hooks) : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)) {}
    const char* className() const override { return "SmileyShop"; }
    static std::shared_ptr<SmileyShop> show(SmileyShopHooks hooks);

    void updateSmileys();
    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    // The cells on show and the arrows' state.
    int shownCells() const;
    bool leftEnabled() const { return m_left && m_left->enabled(); }
    bool rightEnabled() const { return m_right && m_right->enabled(); }
    void onClick(const std::string& buttonName);
    void destroy() override;

protected:
    void init() override;

private:
    struct Cell {
        std::shared_ptr<rt::MovieClip> clip;
        std::shared_ptr<fw::Button> buy;
        std::string key;
    };
    void showCell(Cell& cell, const eco::SmileyRecord& smiley);
    void close();

    SmileyShopHooks m_hooks;
    std::vector<Cell> m_cells;
    std::shared_ptr<fw::Button> m_left, m_right;
    int m_page = 0;
    int m_pageCount = 0;
    std::unique_ptr<StoreTabs> m_tabs;
};

} // namespace store
