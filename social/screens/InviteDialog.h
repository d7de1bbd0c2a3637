#pragma once
// The invite dialog: the friends the social network lets the player invite,
// up to 50 of them pre-selected, searched, checked and unchecked, chosen
// all at once or 50 at random, and sent the social network's invitation.
// Friends are kept as invited only once the network says the invitations
// went out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/controls/CheckBox.h"
#include "framework/controls/LoadingImage.h"
#include "framework/controls/Panel.h"
#include "framework/controls/TextSpecial.h"
#include "framework/screens/BingoUIScreen.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Wiring.h"
#include "social/screens/InviteModel.h"
#include "social/screens/SocialTabs.h"

namespace social {

class Invites;

struct InviteHooks {
    bool mobile = false;
    bool amazon = false;
    Invites* invites = nullptr;
    // The graph's "/me/invitable_friends"; false when the network refuses the
    // call (no access token). A failed call never answers.
    std::function<bool(const rt::Lifetime& owner, std::function<void(nlohmann::json)> done)> invitableFriends;
    // The network's invitation dialog for the recipients (ids joined by ",");
    // `answered` runs with whether they went out, when it answers (the
    // friends were marked invited at the send either way).
    std::function<void(const std::string& to, std::function<void(bool sent)> answered)> inviteNew;
    // The invite story post.
    std::function<void()> postInviteStory;
    SocialTabs::Open openTab;
    // The placement content shown when the dialog closes on devices; done runs after it.
    std::function<void(const std::string& placement, std::function<void()> done)> contentPlacement;
    // The lobby's entry pass when the dialog closes over the lobby.
    std::function<void()> lobbyAnimations;
    std::function<void(const std::string& text, double ms)> assetFail;
    InviteModel::Random random;

    std::vector<std::string> missingSlots() const;
};

class InviteDialog : public fw::BingoUIScreen {
public:
    static constexpr const char* LIBRARY = "ui";
    static constexpr double LIMIT_NOTICE = 1.0;
    static constexpr const char* PLACEHOLDER = "Type here to search";

    // Builds and opens the dialog and asks for the friends; none, and the
    // asset-failure notice, when it cannot be built or the network refuses.
    static std::shared_ptr<InviteDialog> open(InviteHooks hooks, bool clicked = false);

    InviteDialog(fw::PropertySet props, InviteHooks hooks, bool clicked);
    const char* className() const override { return "InviteDialog"; }

    // The Graph reply: rows, pre-selection, toggles and the send label.
    void friendsArrived(const nlohmann::json& reply);
    void pressSend();
    void pressSelectAll();
    void pressSelect50();
    void pressClose();
    // The player typed in the search field / left it.
    void search(const std::string& query);
    void leaveSearch();

    const InviteModel& model() const { return m_model; }
    const std::vector<std::shared_ptr<fw::CheckBox>>& boxes() const { return m_boxes; }
    // The rows' pictures of the friends the network has one of.
    const std::vector<std::shared_ptr<fw::LoadingImage>>& pictures() const { return m_pictures; }
    bool clicked() const { return m_clicked; }
    bool sendEnabled() const;
    // The send button's locale id; empty while it shows its art's own label.
    const std::string& sendLabel() const { return m_label; }
    bool limitNoticeShown() const;
    // Which toggle variants show: select-all unchecked / checked, select-50 unchecked / checked.
    std::vector<bool> togglesShown() const;
    bool togglesEnabled() const { return !m_togglesOff; }
    // The rows the search leaves shown.
    std::size_t rowsShown() const;

    void destroy() override;

protected:
    void init() override;

private:
    std::shared_ptr<rt::DisplayObject> part(const std::string& name) const;
    std::shared_ptr<fw::Button> button(const std::string& name, std::function<void()> fn);
    void buildRows();
    void layoutRows();
    void syncBoxes();
    void boxChanged(std::size_t index);
    void showAllToggle(bool checked);
    void show50Toggle(bool checked);
    void disableToggles();
    void updateLabel();
    void showLimitNotice();
    void answered();
    void closePopup(bool resumeLobby);

    InviteHooks m_hooks;
    bool m_clicked;
    InviteModel m_model;
    std::shared_ptr<rt::DisplayObjectContainer> m_root;
    std::shared_ptr<fw::Panel> m_panel;
    std::shared_ptr<fw::Button> m_send, m_all, m_allCheck, m_fifty, m_fiftyCheck;
    std::shared_ptr<fw::TextSpecial> m_search;
    std::unique_ptr<SocialTabs> m_tabs;
    std::vector<std::shared_ptr<fw::CheckBox>> m_boxes;
    std::vector<std::shared_ptr<rt::MovieClip>> m_rows;
    std::vector<std::shared_ptr<fw::LoadingImage>> m_pictures;
    std::vector<std::size_t> m_shown;
    std::vector<std::string> m_lastSent;
    std::string m_label;
    bool m_allChecked = false, m_fiftyChecked = false;
    bool m_togglesOff = false, m_sendOff = false;
    bool m_searched = false, m_anyShown = false;
    bool m_syncing = false;
    bool m_closed = false;
    rt::Lifetime m_limitTimer;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_hooks.missingSlots(); });
};

} // namespace social
