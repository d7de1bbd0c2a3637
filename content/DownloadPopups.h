#pragma once
// The two popups of the room content download, drawn in the "ui" library:
// "storageComplete" (not enough free space; its button closes it) and
// "downloadComplete" (its button runs the continue action, which lets the
// downloaded rooms into the lobby and closes the popup).
#include <functional>
#include <memory>

#include "framework/screens/BingoUIScreen.h"

namespace content {

class StorageComplete : public fw::BingoUIScreen {
public:
    const char* className() const override { return "StorageComplete"; }
    // Shows the popup in the manager's popup layer; a missing clip is
    // logged and nothing is shown.
    static std::shared_ptr<StorageComplete> show();
    void destroy() override;
    std::shared_ptr<fw::Button> m_continueBtn;

protected:
    explicit StorageComplete(fw::PropertySet props) : fw::BingoUIScreen(std::move(props)) {}
    void init() override;
};

class DownloadComplete : public fw::BingoUIScreen {
public:
    using ContinueAction = std::function<void(std::function<void()> closePopup)>;
    const char* className() const override { return "DownloadComplete"; }
    // Shows the popup; when its clip cannot be made the continue action
    // runs at once, so the rooms still come into the lobby.
    static std::shared_ptr<DownloadComplete> show(ContinueAction onContinue);
    void destroy() override;
    std::shared_ptr<fw::Button> m_continueBtn;

protected:
    DownloadComplete(fw::PropertySet props, ContinueAction onContinue);
    void init() override;

private:
    void closeSelf();
    ContinueAction m_onContinue;
    bool m_continued = false;
};

} // namespace content
