#pragma once
// The game's help: the "helpScreen" clip of the "help" library, loaded the
// first time help is asked for, whose frame labels are its pages, turned
// with the back and next buttons. Pages about a room the player cannot
// reach, or about earning collection items when no collection is sold, are
// left out. The credits page shows the version; on devices the help shows
// the player's id and, on its first page, the privacy policy button. In the
// development and QA environments it can schedule three test notifications.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/screens/BingoUIScreen.h"
#include "runtime/core/Wiring.h"

namespace lobby {

// What decides which pages stay.
struct HelpPageRules {
    bool web = true;
    // The rooms document marks the room `enabled` "false".
    std::function<bool(std::int32_t roomId)> disabledInDocument;
    // The downloadable-room list's `active` of the room; none when the list has no such room.
    std::function<std::optional<int>(std::int32_t roomId)> downloadableActive;
    // Every enabled room's collection is one without prices.
    std::function<bool()> allNoPriceCollections;
};

// The labels kept, in frame order.
std::vector<std::string> keptHelpPages(const std::vector<std::string>& labels, const HelpPageRules& rules);

struct HelpServices {
    bool mobile = false;
    HelpPageRules rules;
    std::function<void()> showLoading;
    std::function<void()> hideLoading;
    // The "help" library: whether its loader exists, and its load.
    std::function<bool()> libraryRequested;
    std::function<void(std::function<void()> loaded, std::function<void(const std::string& error)> failed)> loadLibrary;
    // "mb" + the device id, or "fb" + the social-network user id.
    std::function<std::string()> playerId;
    std::function<std::string()> version;
    std::function<std::string()> privacyUrl;
    std::function<void(const std::string& url)> openUrl;
    // The development or QA environment with the player's "notificationCheat" on.
    std::function<bool()> testNotifications;
    std::function<double()> nowMs;
    std::function<void(double atMs, const std::string& text)> sendNotification;
    // The days left of the current blackout room, and its name.
    std::function<int()> blackoutDaysLeft;
    std::function<std::string()> blackoutName;

    std::vector<std::string> missingSlots() const;
};

class HelpScreen : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "help";
    static constexpr const char* kClass = "helpScreen";
    const char* className() const override { return "HelpScreen"; }

    // The opening steps: the library when needed, then the popup, registered
    // with the screen manager.
    static void open(std::shared_ptr<const HelpServices> services);

    explicit HelpScreen(fw::PropertySet props, std::shared_ptr<const HelpServices> services)
        : fw::BingoUIScreen(std::move(props)), m_services(std::move(services)) {}
    void destroy() override;

    const std::vector<std::string>& pages() const { return m_pages; }
    int page() const { return m_page; }
    void back();
    void next();

protected:
    void init() override;
    // The framework wires the standard "backBtn": here it turns a page back.
    void onBackClick() override { back(); }

private:
    static void build(const std::shared_ptr<const HelpServices>& services);
    void showPage();
    void scheduleTestNotifications();
    std::shared_ptr<rt::DisplayObject> part(const char* name) const;

    std::shared_ptr<const HelpServices> m_services;
    std::vector<std::string> m_pages;
    int m_page = 0;
};

} // namespace lobby
