#pragma once
// The smileys as the chat sees them: the entries of the smiley manager (it
// lives above the round, so the chat asks for it through SmileySource), the
// panel's grid order and cell positions, the looks of a smiley clip in each
// of its places, and the buy tooltip's price text.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::round {

struct SmileyEntry {
    std::string key, name;
    int price = 0; // coins, or ten times the price in US dollars when premium
    std::string symbol;
    bool premium = false;
};

// What the chat needs of the smiley manager and the store.
class SmileySource {
public:
    virtual ~SmileySource() = default;
    // Every smiley of the shop, premium ones first.
    virtual std::vector<SmileyEntry> allSmilies() = 0;
    virtual int count(const std::string& key) = 0;
    // Starts a purchase; false (nothing changed) when the coins do not reach.
    // onBought receives the key of a finished real-money purchase ("" when
    // it did not finish) and nothing for a coin purchase.
    virtual bool buy(const std::string& key, std::function<void(const std::string& key)> onBought) = 0;
    virtual void add(const std::string& key) = 0;
    virtual void openSmileyShop() = 0;
    virtual void openNoMoney(const std::string& whatToBuy) = 0;
    virtual void playSound(const std::string& id) = 0;
};

// Owned smileys first, then the others, each group in the manager's order.
std::vector<SmileyEntry> smileyGridOrder(const std::vector<SmileyEntry>& all,
                                         const std::function<int(const std::string&)>& count);

struct SmileyCell {
    int column = 0, row = 0;
    double x = 0, y = 0;
};
// Grid index n: three to a row, cells 35 px wide and 40 px high.
SmileyCell smileyCell(int index);

// The places a smiley clip shows in, and how it looks and reacts there.
struct ChatSmileMode {
    static constexpr const char* PANEL = "";
    static constexpr const char* TOOLTIP_IMPUT = "tooltip_imput";
    static constexpr const char* TOOLTIP_CELL = "tooltip_cell";
    static constexpr const char* TOOLTIP_PANEL = "tooltip_panel";
    static constexpr const char* TOOLTIP_PROFILE = "tooltip_profile";
};
struct SmileLook {
    double scale = 0.5;
    double alpha = 1.0;
    bool clickIntoInput = false; // a click puts it into the chat input
    bool hoverShowsTooltip = false;
    bool hoverHidesTooltip = false;
    bool handCursor = true;
};
SmileLook smileLook(std::string_view mode);

// "1,500": digits grouped by three with commas.
std::string groupedNumber(long long value);
// The buy tooltip's value: "$ 2" (premium, standalone web page), "2 USD"
// (premium, other builds) or the coin price.
std::string smileyPriceText(const SmileyEntry& entry, bool standaloneWeb);

} // namespace bingo::round
