#pragma once
// The VIP popup: the class "cross_promo" of "ui", on the frame of its kind
// ("promovip3" a higher level, "promovip2" the first level, "promovip1" the
// reminder), with the player's first name and " !" (the mark alone for a
// player with none) in the kind's text field
// ("congrats_name_viplevel", "dear_name_vip", "welcome_name_vip"). Its
// continue button ("GreatToTheStore", the reminder's "selectFriendsBtn")
// opens the ticket shop and removes the popup; its close button removes it
// and lets the lobby go on with its entry popups. Its panel stands in the
// middle of any stage.
#include <functional>
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"
#include "store/VipsManager.h"

namespace store {

struct VipPopUpHooks {
    std::string firstName;
    std::function<void()> openTicketShop;
    // After the close button: the lobby's entry popups go on (when it is the screen).
    std::function<void()> lobbyContinue;
    std::function<void(const std::string& text)> assetFail;
};

class VipPopUp : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "ui";
    static constexpr const char* kClass = "cross_promo";

    VipPopUp(fw::PropertySet props, VipPopUpKind kind, VipPopUpHooks hooks)
        : fw::BingoUIScreen(std::move(props)), m_kind(kind), m_hooks(std::move(hooks)) {}
    const char* className() const override { return "VipPopUp"; }

    // Builds the popup into the popup layer; none when its art is missing
    // (the asset-failure notice says so).
    static std::shared_ptr<VipPopUp> show(VipPopUpKind kind, VipPopUpHooks hooks);
    static const char* frameOf(VipPopUpKind kind);
    static const char* nameFieldOf(VipPopUpKind kind);
    static const char* continueButtonOf(VipPopUpKind kind);

    VipPopUpKind kind() const { return m_kind; }
    void close();
    void toTheStore();

protected:
    void init() override;

private:
    void remove();
    VipPopUpKind m_kind;
    VipPopUpHooks m_hooks;
    bool m_removed = false;
};

} // namespace store
