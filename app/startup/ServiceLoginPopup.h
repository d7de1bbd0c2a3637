#pragma once
// The game service's social-network login popup of a web build, as this
// machine's service offers it: a panel on the root's stage that lists the
// social network's test players ("playerBtn0", "playerBtn1", ...), a
// "signInBtn" that signs a new player up, and a "closeLoginBtn". The chosen
// player gets a token for the game's app and the service connects with it;
// the login then hears of the client, the token and the player's id.
// A device build's social login shows the same panel as the network's own
// login page, and hands back only whom the player chose.
// On the web page the closed box leaves a "Log in to play" button
// ("openLoginBtn") at the foot of the stage that brings it back.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformTypes.h"
#include "runtime/core/Lifetime.h"

namespace rt {
class Stage;
class Sprite;
} // namespace rt

namespace standin {
class MemorySocialNetwork;
}

namespace bingo {

class ServiceLoginPopup {
public:
    static constexpr const char* kName = "serviceLoginPopup";
    static constexpr const char* kBoxName = "serviceLoginBox";
    static constexpr const char* kReopenName = "serviceLoginReopen";
    static constexpr const char* kReopenButtonName = "openLoginBtn";
    static constexpr std::uint32_t kBoxColour = 0x203060;
    static constexpr std::size_t kMaxPlayers = 5;
    static constexpr std::int64_t kTokenLifetimeMs = 24LL * 3600 * 1000;

    // (game id, access token, partner id, success(client), failure(error)).
    using TokenConnection = std::function<void(const std::string&, const std::string&, const std::string&,
                                               std::function<void(gs::ClientPtr)>, std::function<void(std::string)>)>;

    ServiceLoginPopup(rt::Stage& stage, standin::MemorySocialNetwork& network, std::string appId,
                      TokenConnection connect);
    ~ServiceLoginPopup();
    ServiceLoginPopup(const ServiceLoginPopup&) = delete;
    ServiceLoginPopup& operator=(const ServiceLoginPopup&) = delete;

    // Opens the popup (a second open replaces the first's callbacks).
    void open(const std::string& gameId, const std::vector<std::string>& perms, const std::string& partnerId,
              ConnectSuccess success, std::function<void(std::string)> failure);
    // The social network's login page of a device: chosen(the user id), or
    // chosen(none) when the player closes it.
    void pick(std::function<void(std::optional<std::string> userId)> chosen);
    bool showing() const { return m_panel != nullptr; }

private:
    void show(std::function<void(const std::string& userId)> choose, std::function<void()> closed);
    void choose(const std::string& userId);
    void close();
    void showReopen();
    void hideReopen();
    void addButton(rt::Sprite& parent, const std::string& name, const std::string& label, double y,
                   std::function<void()> onClick);

    rt::Stage& m_stage;
    standin::MemorySocialNetwork& m_network;
    std::string m_appId;
    TokenConnection m_connect;
    std::string m_gameId;
    std::string m_partnerId;
    ConnectSuccess m_success;
    std::function<void(std::string)> m_failure;
    // The whole stage, dimmed (it takes the clicks meant for what lies
    // under it), with the opaque box of the choices in its middle.
    std::shared_ptr<rt::Sprite> m_panel;
    std::shared_ptr<rt::Sprite> m_box;
    // What the box shown last does with a choice and with its close, for
    // the button that brings it back.
    std::function<void(const std::string&)> m_choose;
    std::function<void()> m_closed;
    std::shared_ptr<rt::Sprite> m_reopen;
    rt::Lifetime m_life;
};

} // namespace bingo
