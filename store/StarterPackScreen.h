#pragma once
// The starter-pack offer popup ("starter_pack" of "ui_extras"): the pack's
// coins, tickets and power-ups, its price beside the regular total of its
// three rows and the discount; the buy button sells it on the build's
// store, the close button lets the lobby go on. What it grants is granted
// by the purchase itself (which also marks the pack bought); the popup
// shows the result and reports it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/screens/BingoUIScreen.h"
#include "runtime/data/XmlNode.h"
#include "store/StarterPackManager.h"

namespace store {

// One row of the game data a pack stands on.
struct OfferRow {
    std::string id;
    std::int64_t amount = 0;
    double priceFbc = 0;  // the regular price, in tenths of a US dollar
};

struct StarterPackRows {
    OfferRow coins;    // the coin row ("tokens/token") of the pack's coin amount
    OfferRow tickets;  // the ticket row ("tickets/ticket") of its id
    OfferRow powerUps; // the power-up package ("powerUpPackages/powerUpPackage") of its id
};

// The pack's three rows of the game document's root; none (logged) when
// one of them is missing, and then the pack is neither shown nor sold.
std::optional<StarterPackRows> findStarterRows(const rt::XmlNode& gameRoot, const WrpStarterPack& pack);

// The texts the popup shows.
struct StarterPackTexts {
    std::string coins, tickets, powerUps;  // the rows' amounts (coins with "," between thousands)
    std::string price, regular;            // "$4.99", "$15.00"
    std::string discount;                  // "67%"
};
StarterPackTexts starterPackTexts(const WrpStarterPack& pack, const StarterPackRows& rows);

struct StarterPackScreenHooks {
    bool mobile = false;
    bool amazon = false;
    std::string source;  // "mainmenu", "topbar", "teamboard", "nomoney_close"
    // Starts the purchase; webDone runs once a web purchase was granted.
    std::function<void(std::function<void(const std::string& paymentId)> webDone)> buy;
    // The ad placement shown before a close without a purchase (devices
    // other than Amazon); the popup goes on once it is done.
    std::function<void(const std::string& placement, std::function<void()> then)> adPlacement;
    // After it closed from its close button (the lobby's continuation, the
    // offer button, the next campaign).
    std::function<void()> closed;
    std::function<void()> hideOfferButton;   // on build, when the offer is active in the lobby
    std::function<void()> purchaseShown;     // the counters redrawn after a purchase
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
};

class StarterPackScreen : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "ui_extras";
    static constexpr const char* kClass = "starter_pack";

    StarterPackScreen(fw::PropertySet props, WrpStarterPack pack, StarterPackRows rows, StarterPackScreenHooks hooks)
        : fw::BingoUIScreen(std::move(props)), m_pack(std::move(pack)), m_rows(std::move(rows)),
          m_hooks(std::move(hooks)) {}
    const char* className() const override { return "StarterPackScreen"; }

    // Opened as a popup; null (logged) without its art.
    static std::shared_ptr<StarterPackScreen> show(WrpStarterPack pack, StarterPackRows rows,
                                                   StarterPackScreenHooks hooks);

    void onBuyClick();
    void onCloseClick();
    // The device store's grant of the pack, while this popup is open.
    void onBuySuccesMobile();
    const WrpStarterPack& pack() const { return m_pack; }
    const StarterPackTexts& texts() const { return m_texts; }
    bool closeWithoutBuy() const { return m_closeWithoutBuy; }
    void destroy() override;

protected:
    void init() override;

private:
    void webCompletion(const std::string& paymentId);
    void rewardAnimation();
    void endPurchase();
    void finishClose();
    void remove();

    WrpStarterPack m_pack;
    StarterPackRows m_rows;
    StarterPackScreenHooks m_hooks;
    StarterPackTexts m_texts;
    std::shared_ptr<rt::MovieClip> m_gettinCoins, m_gettinTickets;
    bool m_closeWithoutBuy = true;
    bool m_destroyed = false;
};

} // namespace store
