#pragma once
// The gift box popup: one prize per gift box found in the round, credited on
// construction; then the boxes open one after another, 0.7 s apart, each
// with its prize. The prizes are the ones the room drew for the round's gift
// boxes and told (the service pays exactly those), in the order it told
// them. Told nothing (an older service), the popup draws them itself from
// the game data's weighted gift table, and gives no more power-ups than it
// was told of, each of the kind it was told.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bonus/draws/GiftBoxDraw.h"
#include "economy/popups/PopupKit.h"
#include "runtime/data/XmlNode.h"

namespace eco {

using bonus::drawGifts;
using bonus::GiftDraw;
using bonus::GiftPrize;
using bonus::GiftRules;
using bonus::giftPool;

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
    // `powerUps`: the power-ups the room drew for the round's gift boxes;
    // `told`: every box the room drew, in order (a smiley's key is the
    // popup's pick among the player's own).
    GiftScreen(int gifts, std::function<void()> callback, bool showLevelUp = false, bool goToMenu = false,
               std::vector<std::string> powerUps = {}, std::vector<GiftPrize> told = {});
    void init() override;

private:
    struct Drawn {
        std::vector<std::string> pool;
        GiftDraw draw;
        std::string artError;
    };
    GiftScreen(int gifts, Drawn drawn, std::function<void()> callback);
    static Drawn drawAndCredit(int gifts, const std::vector<std::string>& powerUps, const std::vector<GiftPrize>& told);
    static void credit(const GiftDraw& draw);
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
