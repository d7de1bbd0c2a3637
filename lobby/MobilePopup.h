#pragma once
// The operators' announcement: the game data's first `popup` element shown
// over the lobby ("MobilePopup" of "ui_extras"): a picture from the content
// server, an optional title and an optional button that leads into the game
// (a room, a shop, the profile, the gift or invite dialogs, a list of the
// door carousel) or to a web page. The lobby's entry chain decides when it
// shows; shouldOpen is the frequency rule over the player's "mobilePopup"
// record.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/screens/BingoUIScreen.h"
#include "runtime/data/XmlNode.h"

namespace rt {
class DisplayObjectContainer;
}

namespace lobby {

namespace MobilePopupButtonActionType {
inline constexpr const char* kPrefix = "MobilePopupButtonActionType::";
inline const std::string ENTER_ROOM = std::string(kPrefix) + "enter_room";
inline const std::string SHOW_SPECIAL_ROOMS_IN_CAROUSEL = std::string(kPrefix) + "show_special_rooms_in_carousel";
inline const std::string SHOW_JEWEL_ROOMS_IN_CAROUSEL = std::string(kPrefix) + "show_jewel_rooms_in_carousel";
inline const std::string ENTER_TOURNAMENT_ROOM = std::string(kPrefix) + "enter_tournament_room";
inline const std::string SHOW_COINS_IN_STORE = std::string(kPrefix) + "show_coins_in_store";
inline const std::string SHOW_TICKETS_IN_STORE = std::string(kPrefix) + "show_tickets_in_store";
inline const std::string SHOW_POWERUPS_IN_STORE = std::string(kPrefix) + "show_powerups_in_store";
inline const std::string SHOW_PROFILE = std::string(kPrefix) + "show_profile";
inline const std::string SHOW_PRIZE_WHEEL = std::string(kPrefix) + "show_prize_wheel";
inline const std::string SHOW_INVITE_POPUP = std::string(kPrefix) + "show_invite_popup";
inline const std::string SHOW_GIFTING_POPUP = std::string(kPrefix) + "show_gifting_popup";
inline const std::string OPEN_URL = std::string(kPrefix) + "open_url";
} // namespace MobilePopupButtonActionType

struct MobilePopupServices {
    // The game data's first `popup` element (invalid: none).
    std::function<rt::XmlNode()> announcement;
    // Loads a content path from the content server into the holder.
    std::function<void(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                       std::function<void()> loaded, std::function<void(const std::string& error)> failed)>
        loadAsset;
    std::function<void(std::int32_t room)> playRoom;
    std::function<void()> showTopBar, hideTopSettings;
    std::function<void()> gotoSpecialRooms, gotoJewelRooms, gotoTournamentRoom;
    std::function<void()> openCoins, openTickets, openPowerUps, openProfile, openInvite, openGifting;
    // Only http(s) addresses reach it.
    std::function<void(const std::string& url)> openUrl;
    // The lobby goes on with its entry popups once this one is left (by its
    // button, its back button or the Back key), as every other one of them
    // does: without it the popups after it would wait for some other close.
    std::function<void()> lobbyContinue;
};

class MobilePopup : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "ui_extras";
    static constexpr const char* kClass = "MobilePopup";
    static constexpr double kArtNoticeMs = 3000, kAssetNoticeMs = 5000;
    const char* className() const override { return "MobilePopup"; }

    // The frequency rule: "always" (any case) shows in every run, "once" once
    // per player; the id joins the record (a list of numbers) when shown and
    // is never listed twice. Anything else never shows and records nothing.
    static bool shouldOpen(std::int64_t id, const std::string& frequency, nlohmann::json& record);

    // Builds it on the popup layer at once and lists it as open; null,
    // with a timed notice, when the art is missing.
    static std::shared_ptr<MobilePopup> open(MobilePopupServices services);

    MobilePopup(fw::PropertySet props, MobilePopupServices services)
        : fw::BingoUIScreen(std::move(props)), m_services(std::move(services)) {}

    void close();
    // The button: closes, then runs the action.
    void press();
    const std::string& action() const { return m_action; }
    bool closed() const { return m_closed; }

protected:
    void init() override;
    void onBackClick() override { close(); }

private:
    void runAction();
    // Off the screen, without the lobby's next step.
    void takeDown();

    MobilePopupServices m_services;
    std::string m_action, m_link, m_assetPath;
    std::int32_t m_room = 0;
    bool m_closed = false;
};

} // namespace lobby
