#pragma once
// The small notices the whole game shows, drawn in the "ui" library:
// - AssetFail ("serverRestart", overlay layer): a timed error notice, also
//   written to the game service's error log;
// - ServerRestart ("serverRestart", overlay layer): a message with an
//   optional timed close and a callback on closing;
// - ErrorScreen ("errorMessage", popup layer): its close button opens a link,
//   or reconnects the session and resends a coin change, or closes;
// - AddressNotice (the same art): an address the game could not open;
// - WaitingServer ("waitingServer", popup layer): the connecting notice;
// - RestartGame ("restartGame", popup layer): the game must be restarted.
// Each make() answers null (and logs) when the art is missing; the caller
// registers what it made with the screen manager.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/screens/BingoUIScreen.h"
#include "runtime/core/Loop.h"

namespace lobby {

// A notice that removes itself through the screen manager, after a time.
class TimedNotice : public fw::BingoUIScreen {
public:
    void closePopUpInMilliseconds(double ms);
    virtual void closePopUp();
    bool closed() const { return m_closed; }

protected:
    using fw::BingoUIScreen::BingoUIScreen;
    void destroy() override;
    void setText(const std::optional<std::string>& text);

private:
    std::optional<rt::TimerId> m_timer;
    bool m_closed = false;
};

class AssetFail : public TimedNotice {
public:
    const char* className() const override { return "AssetFail"; }
    static std::shared_ptr<AssetFail> make(std::optional<std::string> text = std::nullopt, double closeMs = 0);
    // "Error loading " followed by what failed, closing after 5000 ms, made and registered.
    static std::shared_ptr<AssetFail> showLoadError(const std::string& what);

protected:
    AssetFail(fw::PropertySet props, std::optional<std::string> text, double closeMs)
        : TimedNotice(std::move(props)), m_text(std::move(text)), m_closeMs(closeMs) {}
    void init() override;

private:
    std::optional<std::string> m_text;
    double m_closeMs;
};

class ServerRestart : public TimedNotice {
public:
    const char* className() const override { return "ServerRestart"; }
    static std::shared_ptr<ServerRestart> make(std::optional<std::string> text = std::nullopt,
                                               std::function<void()> onClose = {});
    // Runs the callback once, then removes the notice.
    void closePopUp() override;

protected:
    ServerRestart(fw::PropertySet props, std::optional<std::string> text, std::function<void()> onClose)
        : TimedNotice(std::move(props)), m_text(std::move(text)), m_onClose(std::move(onClose)) {}
    void init() override;
    void destroy() override;

private:
    std::optional<std::string> m_text;
    std::function<void()> m_onClose;
};

class ErrorScreen : public fw::BingoUIScreen {
public:
    // Ends the session room, starts a new one that sends the coin change
    // (encoded with its original stamp, so the service applies it once)
    // with its reason once joined, and then calls onJoined. The shell
    // installs it; without it the popup only logs and stays.
    using Reconnect = std::function<void(const std::string& encoded, const std::string& reason,
                                         std::function<void()> onJoined)>;
    static void setReconnect(Reconnect reconnect);

    const char* className() const override { return "ErrorScreen"; }
    static std::shared_ptr<ErrorScreen> make(std::optional<std::string> text = std::nullopt,
                                             std::optional<std::string> link = std::nullopt,
                                             std::optional<std::string> coinChange = std::nullopt,
                                             std::string reason = "");
    // The same notice drawn with other art of the "ui" library (a notice
    // that needs more than one line, such as a room's lock), closing only.
    static std::shared_ptr<ErrorScreen> makeFrom(const char* art, std::optional<std::string> text);
    // What a click on closeBtn does.
    void onCloseClick();
    const std::shared_ptr<fw::Button>& closeButton() const { return m_closeBtn; }

protected:
    ErrorScreen(fw::PropertySet props, std::optional<std::string> text, std::optional<std::string> link,
                std::optional<std::string> coinChange, std::string reason)
        : fw::BingoUIScreen(std::move(props)), m_text(std::move(text)), m_link(std::move(link)),
          m_coinChange(std::move(coinChange)), m_reason(std::move(reason)) {}
    void init() override;
    void destroy() override;

private:
    void close();
    std::optional<std::string> m_text, m_link, m_coinChange;
    std::string m_reason;
    std::shared_ptr<fw::Button> m_closeBtn;
};

class WaitingServer : public fw::BingoUIScreen {
public:
    const char* className() const override { return "WaitingServer"; }
    static std::shared_ptr<WaitingServer> make();

protected:
    using fw::BingoUIScreen::BingoUIScreen;
    void init() override;
};

class RestartGame : public fw::BingoUIScreen {
public:
    const char* className() const override { return "RestartGame"; }
    static std::shared_ptr<RestartGame> make();

protected:
    using fw::BingoUIScreen::BingoUIScreen;
};

// The notice of an address the game could not open stands for the browser
// window it would have opened: a window outside the game, not a question
// about the popup whose button asked for it. So the popups on show on its
// layer are hidden while it is up, one window at a time, and come back as
// they were when it closes (the help stays on the page the player left).
class AddressNotice : public ErrorScreen {
public:
    const char* className() const override { return "AddressNotice"; }

protected:
    using ErrorScreen::ErrorScreen;
    void init() override;
    void destroy() override;

private:
    std::vector<std::weak_ptr<rt::DisplayObject>> m_hidden;
};

// Shows an address the game could not open for the player: the error
// notice with a title, the address, and its close button (which the Back
// key clicks too). Null (logged) when the art is missing.
std::shared_ptr<ErrorScreen> showAddress(const std::string& url);

// Only http and https addresses are opened from the game.
bool isWebAddress(const std::string& url);

} // namespace lobby
