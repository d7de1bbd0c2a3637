#pragma once
// The gift box popup: one prize per gift box found in the round, drawn from
// the game data's weighted gift table and credited on construction; then
// the boxes open one after another, 0.7 s apart, each with its prize. A
// power-up prize is one the room drew for the round's gift boxes (the
// service pays that id only), so the popup gives no more power-ups than it
// was told of, each of the kind it was told.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/popups/PopupKit.h"
#include "runtime/data/XmlNode.h"

namespace eco {

struct GiftPrize {
    std::string kind;  // "tickets", "coins", "smiley" or "powerup"
    int amount = 0;
    std::string key;  // the smiley's or the power-up's key
};

struct GiftRules {
    int giftPowerUp = 0;          // the most power-ups one popup gives
    std::string roomType;
    int lastRowTickets = 0, lastRowCoins = 0;
    bool ownsSmiley = true;       // a smiley prize needs one the player owns
};

struct GiftDraw {
    std::vector<GiftPrize> prizes;
    int coins = 0, tickets = 0, powerUps = 0, smileys = 0;
};

// The pool: each id of the table repeated by its chances, in file order.
std::vector<std::string> giftPool(const rt::XmlNode& giftBox);
// Draws n prizes from the shuffled pool. A kind that is no longer allowed
// (a second smiley, a smiley with none owned, a power-up past the limit,
// tickets where the room's lowest row gives none) is replaced by a uniform
// pick among the pool's allowed entries, tickets when none is left (coins
// where tickets would give nothing). `pick(n)` gives an index below n.
GiftDraw drawGifts(int n, const std::vector<std::string>& pool, const GiftRules& rules,
                   const std::function<std::size_t(std::size_t)>& pick,
                   const std::function<std::string()>& randomSmiley, const std::function<std::string()>& randomPowerUp);
// The frame of the layout for n boxes.
std::string giftFrame(int n);

class GiftScreen : public RewardPopup {
public:
    const char* className() const override { return "GiftScreen"; }
    static constexpr double OPEN_STEP_S = 0.7;
    // The game data's giftBox element and the shuffle of its pool; set at start.
    static void setTable(rt::XmlNode giftBox, std::function<void(std::vector<std::string>&)> shuffle = {},
                         std::function<std::size_t(std::size_t)> pick = {});

    const GiftDraw& draw() const { return m_draw; }
    const std::vector<std::string>& pool() const { return m_pool; }
    int boxes() const { return m_boxes; }
    void close();

protected:
    // `powerUps`: the power-ups the room drew for the round's gift boxes.
    GiftScreen(int gifts, std::function<void()> callback, bool showLevelUp = false, bool goToMenu = false,
               std::vector<std::string> powerUps = {});
    void init() override;

private:
    struct Drawn {
        std::vector<std::string> pool;
        GiftDraw draw;
        std::string artError;
    };
    GiftScreen(int gifts, Drawn drawn, std::function<void()> callback);
    static Drawn drawAndCredit(int gifts, const std::vector<std::string>& powerUps);
    void showPrize(int slot, const GiftPrize& prize);
    void closeSteps();

    int m_boxes;
    std::vector<std::string> m_pool;
    GiftDraw m_draw;
    std::function<void()> m_callBack;
    std::string m_artError;
    std::optional<std::string> m_entry;
    bool m_closing = false;
};

} // namespace eco
