#pragma once
// The send-gifts popup: one of three free gifts (tickets, power-ups or
// coins, tickets chosen at first) for any number of team mates picked in the
// embedded friend picker, whose send closes the popup.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"
#include "social/screens/FriendPicker.h"
#include "social/screens/SocialTabs.h"

namespace social {

struct SelectGiftHooks {
    PickerHooks picker;
    bool amazon = false;
    // The ads service's placement content; done (when given) runs after it.
    std::function<void(const std::string& placement, std::function<void()> done)> contentPlacement;
    // When the popup closes over the lobby.
    std::function<void()> lobbyAnimations;
    // Hides the top bar's settings panel once the popup has closed.
    std::function<void()> closeTopSettings;
    std::function<void(const std::string& text, double ms)> assetFail;
    // The social tab bar opens the popup of another tab.
    SocialTabs::Open openTab;
};

class SelectGift : public fw::BingoUIScreen {
public:
    static constexpr const char* TAB_ID = "tabSendGifts";
    // The ads service's placement of the popup, asked for on devices as it opens and before it closes.
    static constexpr const char* PLACEMENT = "close_sendgifts";
    static std::shared_ptr<SelectGift> open(SelectGiftHooks hooks);

    SelectGift(fw::PropertySet props, SelectGiftHooks hooks);
    const char* className() const override { return "SelectGift"; }
    // A press on a choice button ("tickets", "power_ups", "coins").
    void choose(const std::string& kind);
    const std::string& chosen() const { return m_chosen; }
    SelectFriendContainer* picker() { return m_picker.get(); }
    void pressClose();
    void destroy() override;

protected:
    void init() override;

private:
    void closePopup();

    SelectGiftHooks m_hooks;
    std::string m_chosen;
    std::unique_ptr<SelectFriendContainer> m_picker;
    std::unique_ptr<SocialTabs> m_tabs;
    std::map<std::string, std::shared_ptr<fw::Button>> m_choices;
};

} // namespace social
