#pragma once
// The two screens of the store family that no shop opens: the full-screen
// `Store`, which shows the power-up shop as its page over an empty screen
// of its own and gives the lobby back when that shop closes, and the
// `SuscriptionShop` popup ("Suscriptions" of the "store" library), whose
// "joinBtn" opens the social network's subscription dialog and whose
// "closeBtn" closes it. Their openers are the top bar's settings panel.
#include <functional>
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"

namespace fw {
class Button;
}
namespace rt {
class Sprite;
}

namespace store {

// What both screens do to the lobby and its top bar when they close.
struct StoreLobbySide {
    bool mobile = false;
    std::function<bool()> lobbyCurrent;
    // The top bar's pause (home) button shown or hidden.
    std::function<void(bool shown)> pauseButton;
    std::function<void()> restartLobbyAnimations;
    std::function<void()> showSettingsButton;
    std::function<void()> showRoomsButton;
};

struct StoreHooks {
    StoreLobbySide lobby;
    std::function<void()> hideStarterPackButton;
    std::function<void(bool shown)> loading;
    // The lobby's deferred libraries: done yet, run once done (at once when
    // they are), and drop what waits for them.
    std::function<bool()> deferredDone;
    std::function<void(std::function<void()>)> whenDeferredDone;
    std::function<void()> dropDeferredWaiters;
    // Opens the power-up shop as the store's page; closed: the store's close,
    // left: the page left for another shop. Throws when the shop cannot be built.
    std::function<void(std::function<void()> closed, std::function<void()> left)> openPowerUpShop;
    // The room doors and the lobby's jewel rooms, refreshed.
    std::function<void()> refreshDoors;
    std::function<void()> createTeamBoard;
    // The asset-failure notice, closing by itself after 5 s.
    std::function<void(const std::string& text)> assetFail;
};

class Store : public fw::BingoUIScreen {
public:
    Store(fw::PropertySet props, StoreHooks hooks) : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)) {}
    const char* className() const override { return "Store"; }

    // Opens the store as a popup over an empty screen of its own; null when
    // there is no screen manager.
    static std::shared_ptr<Store> show(StoreHooks hooks);

    // The power-up shop's close: the store goes and the lobby comes back.
    void close();
    // The page left for another shop: the store goes, the lobby waits for that shop.
    void leaveForShop();
    bool pageOpen() const { return m_pageOpen; }
    bool teamBoardOnClose() const { return m_teamBoardOnClose; }
    std::function<void()> itemsCallBack;  // optional: nothing sets it; cleared when the store is destroyed
    void destroy() override;

protected:
    void init() override;

private:
    void open();
    void openPage();

    StoreHooks m_hooks;
    std::shared_ptr<rt::Sprite> m_page;
    bool m_teamBoardOnClose = false;
    bool m_pageOpen = false;
    bool m_closed = false;
};

struct SuscriptionShopHooks {
    StoreLobbySide lobby;
    // The social network's subscription dialog.
    std::function<void()> subscribe;
};

class SuscriptionShop : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "store";
    static constexpr const char* kClass = "Suscriptions";

    SuscriptionShop(fw::PropertySet props, SuscriptionShopHooks hooks)
        : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)) {}
    const char* className() const override { return "SuscriptionShop"; }

    // Null (logged) when the art cannot be found.
    static std::shared_ptr<SuscriptionShop> show(SuscriptionShopHooks hooks);
    void join();
    void close();

protected:
    void init() override;

private:
    SuscriptionShopHooks m_hooks;
    bool m_closed = false;
};

} // namespace store
