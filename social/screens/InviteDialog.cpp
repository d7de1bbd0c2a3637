/*
 * Runs the popup in which the player picks friends and sends them invitations. open() shows the
 * popup first and asks the network for the friends; the reply fills m_model and only then are rows
 * built. The model owns the selection: toggles and box clicks change it, syncBoxes() copies it
 * back to the check boxes, and updateLabel() follows the number left to invite. m_rows, m_boxes
 * and the model's friends share one index, while m_shown lists the indices the search lets
 * through. The onInviteScreen flag in Invites tells a late network answer whether it still
 * concerns an open dialog.
 */
#include "social/screens/InviteDialog.h"

#include <algorithm>
#include <cmath>

#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweener.h"
#include "social/Invites.h"
#include "social/screens/PopupPlace.h"

namespace social {

namespace {

constexpr const char* kSendLabel = "IDS_TAVI_SEND_INVITATIONS";
constexpr const char* kNoMoreLabel = "IDS_TAVI_SEND_NOMORE";
constexpr const char* kFailText = "Error loading Invites";
constexpr double kRowGap = 5;
constexpr double kColumnGap = 10;

// A text missing from the locale shows its id instead of an empty label.
std::string localeText(const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); }

} // namespace

// Covers just the slots named here; others, such as mobile and amazon, are plain settings with
// usable defaults or are checked where they are used.
std::vector<std::string> InviteHooks::missingSlots() const {
    return rt::unsetSlots("invite dialog", {RT_SLOT(*this, invites), RT_SLOT(*this, invitableFriends),
                                            RT_SLOT(*this, inviteNew), RT_SLOT(*this, postInviteStory),
                                            RT_SLOT(*this, openTab), RT_SLOT(*this, contentPlacement),
                                            RT_SLOT(*this, lobbyAnimations), RT_SLOT(*this, assetFail),
                                            RT_SLOT(*this, random)});
}

// Returns null both when the art fails and when the friends request is refused, reporting either
// through assetFail. A dialog that is returned may still be empty, as its rows wait for the reply.
std::shared_ptr<InviteDialog> InviteDialog::open(InviteHooks hooks, bool clicked) {
    // Taken before the hooks are moved into the dialog, since the failure paths need it
    // afterwards.
    const auto fail = hooks.assetFail;
    const auto failed = [&fail](const std::string& why) {
        fw::Dev::log(std::string(kFailText) + ": " + why);
        if (fail) fail(kFailText, 5000);
    };
    std::shared_ptr<InviteDialog> dialog;
    try {
        dialog = fw::create<InviteDialog>(fw::fromLibrary(LIBRARY, "invite", fw::UIManager::i()->popupContainer),
                                          std::move(hooks), clicked);
    } catch (const std::exception& e) {
        failed(e.what());
        return nullptr;
    }
    placePopup(*dialog);
    fw::UIManager::i()->addPopUpScreen(dialog);
    std::weak_ptr<fw::Component> alive = dialog;
    InviteDialog* self = dialog.get();
    // An unset invitableFriends counts as a refusal. The callback holds a raw pointer, so it tests
    // the weak one first and touches the dialog only if it still exists.
    const bool asked = dialog->m_hooks.invitableFriends &&
                       dialog->m_hooks.invitableFriends(dialog->lifetime(), [self, alive](nlohmann::json reply) {
                           if (!alive.expired() && !self->destroyed()) self->friendsArrived(reply);
                       });
    if (!asked) {
        // The popup is already on the screen manager's list and has to be taken off again; false
        // keeps the lobby's entry pass from running.
        dialog->closePopup(false);
        failed("the social network refused the friends request (no access token)");
        return nullptr;
    }
    return dialog;
}

// m_model reads m_hooks.random, so m_hooks must be declared before m_model in the class: members
// are initialised in declaration order, not in the order written here. Without a random hook the
// model gets a source that gives 0.0 each time.
InviteDialog::InviteDialog(fw::PropertySet props, InviteHooks hooks, bool clicked)
    : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)), m_clicked(clicked),
      m_model(m_hooks.random ? m_hooks.random : InviteModel::Random([] { return 0.0; })) {}

// Looks only among the direct children of invite2, and gives null until init() has set m_root.
std::shared_ptr<rt::DisplayObject> InviteDialog::part(const std::string& name) const {
    return m_root ? m_root->getChildByName(name) : nullptr;
}

// Null when the art lacks the clip or has another type under that name, so users of the stored
// buttons test them first.
std::shared_ptr<fw::Button> InviteDialog::button(const std::string& name, std::function<void()> fn) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(part(name));
    return clip ? addButtonInstance(clip, [fn = std::move(fn)](rt::Event&) { fn(); }) : nullptr;
}

void InviteDialog::init() {
    fw::BingoUIScreen::init();
    fw::ClipUtil::stopAllTimelines(content().get());
    m_root = content()->getChildByNameAs<rt::DisplayObjectContainer>("invite2");
    // Every other part is looked up beneath invite2, so without it there is nothing to set up; the
    // remaining parts are optional.
    if (!m_root) throw std::runtime_error("the invite art has no invite2");
    if (m_hooks.invites) m_hooks.invites->openDialog();
    if (auto notice = part("popUp")) notice->setVisible(false);
    if (auto panelClip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("panel_mc"))) {
        if (auto shadow = std::dynamic_pointer_cast<rt::InteractiveObject>(panelClip->getChildByName("shadow")))
            shadow->setMouseEnabled(false);
        fw::PanelOptions options;
        // destroy() ends the panel itself, after the check boxes whose clips lie in it.
        options.autoDestroy = false;
        options.swipe = m_hooks.mobile;
        m_panel = fw::create<fw::Panel>(fw::PropertySet::withContent(panelClip), options);
    }
    // Each toggle is a pair of buttons, one for the unchecked and one for the checked art, sharing
    // a handler. The pair for 50 starts hidden because friendsArrived() decides which pair the
    // player gets.
    m_send = button("selectFriendsBtn", [this] { pressSend(); });
    m_all = button("selectAll", [this] { pressSelectAll(); });
    m_allCheck = button("selectAllCheck", [this] { pressSelectAll(); });
    m_fifty = button("selectFriends", [this] { pressSelect50(); });
    m_fiftyCheck = button("selectFriendsCheck", [this] { pressSelect50(); });
    showAllToggle(false);
    if (m_fifty && m_fifty->content()) m_fifty->content()->setVisible(false);
    if (m_fiftyCheck && m_fiftyCheck->content()) m_fiftyCheck->content()->setVisible(false);
    if (auto field = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("inputSearch"))) {
        // The art's own text field only lends its size to the search field laid over it; an empty
        // container leaves the dialog without a search.
        auto text = field->numChildren() ? std::dynamic_pointer_cast<rt::TextField>(field->getChildAt(0)) : nullptr;
        if (text) {
            m_search = fw::TextSpecial::make(field, 0, 0, PLACEHOLDER, text->width(), text->height());
            m_search->textField()->addEventListener(rt::Event::CHANGE, lifetime(), [this](rt::Event&) {
                search(m_search->textField()->text());
            });
            m_search->addEventListener(rt::FocusEvent::FOCUS_OUT, lifetime(), [this](rt::Event&) { leaveSearch(); });
        }
    }
    if (auto close = std::dynamic_pointer_cast<rt::MovieClip>(part("closeBtn")))
        addButtonInstance(close, [this](rt::Event&) { pressClose(); });
    m_tabs = std::make_unique<SocialTabs>(
        *this, m_root, [this](const std::string&) { closePopup(false); }, SocialTabs::INVITE, m_hooks.openTab);
}

// The rows must exist before the toggles and label are set, since buildRows() also brings the
// boxes in line with the model. Both kinds of toggle start out checked.
void InviteDialog::friendsArrived(const nlohmann::json& reply) {
    Invites* invites = m_hooks.invites;
    m_model.setFriends(reply, [invites](const std::string& id) { return invites && invites->checkUserInvited(id); });
    buildRows();
    if (!m_model.manyFriends()) {
        showAllToggle(true);
    } else {
        for (auto* b : {&m_all, &m_allCheck})
            if (*b && (*b)->content()) (*b)->content()->setVisible(false);
        show50Toggle(true);
    }
    // With nobody selected at the start the toggles have nothing to switch, so they are turned off
    // for the dialog's life.
    if (m_model.selectedCount() == 0) disableToggles();
    updateLabel();
}

// Adds one entry per friend to m_rows, m_boxes and m_shown, so position i means the same friend
// everywhere. The click handler keeps that i, which is why rows may be hidden or moved but never
// reordered in the vectors.
void InviteDialog::buildRows() {
    const double side = m_hooks.mobile ? 60 : 40;
    const auto& friends = m_model.friends();
    for (std::size_t i = 0; i < friends.size(); ++i) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(fw::fromLibrary(LIBRARY, "inviteCheckFriends").content.value_or(nullptr));
        if (!clip) throw std::runtime_error("the invite row is not a timeline clip");
        for (const char* name : {"image", "imageFrame"})
            if (auto p = clip->getChildByNameAs<rt::InteractiveObject>(name)) p->setMouseEnabled(false);
        if (auto image = clip->getChildByNameAs<rt::DisplayObjectContainer>("image"); image && !friends[i].pic.empty())
            m_pictures.push_back(std::make_shared<fw::LoadingImage>(friends[i].pic, image, side, side, false));
        if (m_panel) m_panel->addChild(clip);
        fw::CheckBoxOptions options;
        options.text = friends[i].name;
        auto box = fw::create<fw::CheckBox>(fw::PropertySet::withContent(clip), options);
        box->data = friends[i].uid;
        box->addEventListener(rt::Event::CHANGE, lifetime(), [this, i](rt::Event&) {
            // Changes made by the code itself are ignored; only a player's click goes to the
            // model.
            if (!m_syncing) boxChanged(i);
        });
        m_rows.push_back(clip);
        m_boxes.push_back(box);
        m_shown.push_back(i);
    }
    syncBoxes();
    layoutRows();
}

// The shown rows in two columns, left then right, closing the gaps the search left.
void InviteDialog::layoutRows() {
    // Hiding everything first means rows dropped by the latest search need no tracking.
    for (std::size_t k = 0; k < m_rows.size(); ++k) m_rows[k]->setVisible(false);
    for (std::size_t n = 0; n < m_shown.size(); ++n) {
        const auto& clip = m_rows[m_shown[n]];
        const double w = clip->width(), h = clip->height();
        clip->setVisible(true);
        clip->setX(static_cast<double>(n % 2) * (w + kColumnGap));
        clip->setY(static_cast<double>(n / 2) * (h + kRowGap));
    }
    if (m_panel) m_panel->updateScroll();
}

// Copies the model's selection to the boxes. m_syncing is up meanwhile, or each check() and
// uncheck() could come back through the CHANGE listener as a player's click.
void InviteDialog::syncBoxes() {
    m_syncing = true;
    const auto& friends = m_model.friends();
    for (std::size_t i = 0; i < m_boxes.size() && i < friends.size(); ++i) {
        auto& box = m_boxes[i];
        if (friends[i].selected != box->isChecked()) friends[i].selected ? box->check() : box->uncheck();
        // A friend invited before this dialog's sends stays out of reach; one sent from here stays checkable.
        box->setEnabled(!friends[i].invited || friends[i].selected);
    }
    m_syncing = false;
}

// The box has already changed when this runs. If the model refuses the tick, the box is unticked
// again under m_syncing so that the correction is not reported to the model as another change.
void InviteDialog::boxChanged(std::size_t index) {
    auto& box = m_boxes[index];
    if (!m_model.check(index, box->isChecked())) {
        showLimitNotice();
        m_syncing = true;
        box->uncheck();
        m_syncing = false;
    }
    updateLabel();
}

void InviteDialog::showLimitNotice() {
    auto notice = part("popUp");
    if (!notice) return;
    notice->setVisible(true);
    // Drops the hiding still due from an earlier refusal, so the notice stays for the full
    // LIMIT_NOTICE after the latest one.
    m_limitTimer.reset();
    // Held weakly, so the delayed call neither keeps the clip alive nor touches one that is gone.
    std::weak_ptr<rt::DisplayObject> held = notice;
    fw::AppContext::current("the invite dialog").tweener().delayedCall(
        LIMIT_NOTICE, [held] {
            if (auto n = held.lock()) n->setVisible(false);
        },
        rt::TweenTarget(m_limitTimer));
}

bool InviteDialog::limitNoticeShown() const {
    auto notice = part("popUp");
    return notice && notice->visible();
}

// With both arts present, false shows m_all and hides m_allCheck. With m_all missing, m_allCheck
// stays visible either way and m_allChecked alone carries the state.
void InviteDialog::showAllToggle(bool checked) {
    m_allChecked = checked;
    // Without its own unchecked art the toggle shows the checked art for both.
    const bool separate = m_all != nullptr;
    if (m_all && m_all->content()) m_all->content()->setVisible(!checked);
    if (m_allCheck && m_allCheck->content()) m_allCheck->content()->setVisible(checked || !separate);
}

void InviteDialog::show50Toggle(bool checked) {
    m_fiftyChecked = checked;
    if (m_fifty && m_fifty->content()) m_fifty->content()->setVisible(!checked);
    if (m_fiftyCheck && m_fiftyCheck->content()) m_fiftyCheck->content()->setVisible(checked);
}

// The order is fixed: all, all checked, 50, 50 checked. After a short friend list arrives, with
// all four arts present, the result is {false, true, false, false}. A missing button counts as not
// shown.
std::vector<bool> InviteDialog::togglesShown() const {
    std::vector<bool> out;
    for (const auto* b : {&m_all, &m_allCheck, &m_fifty, &m_fiftyCheck})
        out.push_back(*b && (*b)->content() && (*b)->content()->visible());
    return out;
}

void InviteDialog::disableToggles() {
    m_togglesOff = true;
    for (auto* b : {&m_all, &m_allCheck, &m_fifty, &m_fiftyCheck})
        if (*b) (*b)->setEnabled(false);
}

// The model receives the state from before the press, so it must be read before showAllToggle()
// overwrites it. The boxes are synced only after the model has changed.
void InviteDialog::pressSelectAll() {
    if (m_togglesOff) return;
    const bool was = m_allChecked;
    showAllToggle(!was);
    m_model.toggleAll(was);
    syncBoxes();
    updateLabel();
}

void InviteDialog::pressSelect50() {
    if (m_togglesOff) return;
    const bool was = m_fiftyChecked;
    show50Toggle(!was);
    m_model.toggle50(was);
    syncBoxes();
    updateLabel();
}

// Once nobody is left to invite, m_sendOff latches: the button is disabled and later calls return
// before they can restore the send label.
void InviteDialog::updateLabel() {
    if (m_sendOff) return;
    if (m_model.noneLeft()) {
        m_sendOff = true;
        m_label = kNoMoreLabel;
        if (m_send) {
            m_send->setText(localeText(kNoMoreLabel));
            m_send->setEnabled(false);
        }
        return;
    }
    m_label = kSendLabel;
    if (m_send) m_send->setText(localeText(kSendLabel));
}

// Without a button in the art the latch alone decides.
bool InviteDialog::sendEnabled() const { return !m_sendOff && (!m_send || m_send->enabled()); }

void InviteDialog::pressSend() {
    if (m_sendOff) return;
    // The friends count as invited from the send on, whatever the network's
    // dialog answers (on devices it never answers).
    if (m_hooks.invites) m_hooks.invites->saveLastInvite();
    const std::string to = m_model.send();
    // Read after send(), so the ids are those the model still holds selected at that point; each
    // is then recorded in Invites before the network is asked.
    m_lastSent = m_model.selectedIds();
    if (m_hooks.invites)
        for (const auto& id : m_lastSent) m_hooks.invites->add(id);
    try {
        if (m_hooks.postInviteStory) m_hooks.postInviteStory();
    } catch (const std::exception& e) {
        // The invitations go out whatever became of the story.
        fw::Dev::log(std::string("invite: the story was not posted: ") + e.what());
    }
    std::weak_ptr<fw::Component> alive = shared_from_this();
    if (m_hooks.inviteNew)
        m_hooks.inviteNew(to, [this, alive](bool) {
            if (!alive.expired() && !destroyed()) answered();
        });
    // The visible toggle goes back to unchecked after a send, on whichever pair this list size
    // uses.
    if (!m_model.manyFriends()) showAllToggle(false);
    else show50Toggle(false);
    syncBoxes();
}

// Does nothing once closePopup() or destroy() has cleared onInviteScreen.
void InviteDialog::answered() {
    if (!m_hooks.invites || !m_hooks.invites->onInviteScreen) return;
    m_lastSent.clear();
    syncBoxes();
    updateLabel();
}

void InviteDialog::search(const std::string& query) {
    // The field holds its placeholder as ordinary text, so that text has to be read as an empty
    // query or it would filter the names.
    m_shown = m_model.search(query == PLACEHOLDER ? std::string() : query);
    m_searched = true;
    m_anyShown = !m_shown.empty();
    layoutRows();
}

// A search that found somebody stays in effect when the field loses focus. One that matched
// nobody, or no search at all, is replaced by an empty query and the field gets its original text
// back.
void InviteDialog::leaveSearch() {
    if (m_searched && m_anyShown) return;
    search("");
    if (m_search) m_search->setOriginalText();
}

std::size_t InviteDialog::rowsShown() const { return m_shown.size(); }

void InviteDialog::pressClose() {
    if (m_closed) return;
    if (m_hooks.mobile && !m_hooks.amazon && m_hooks.contentPlacement) {
        std::weak_ptr<fw::Component> alive = shared_from_this();
        // The dialog stays open while the placement shows and closes from its done callback,
        // provided it still exists by then.
        m_hooks.contentPlacement("close_invitefriends", [this, alive] {
            if (!alive.expired() && !destroyed()) closePopup(true);
        });
        return;
    }
    closePopup(true);
}

// resumeLobby is true only when the player closes the dialog; a change of tab or a refused request
// passes false. The lobby hook is copied before the removal, which may destroy this object, and
// runs after it.
void InviteDialog::closePopup(bool resumeLobby) {
    if (m_closed) return;
    m_closed = true;
    if (m_hooks.invites) m_hooks.invites->onInviteScreen = false;
    auto lobbyAnimations = resumeLobby ? m_hooks.lobbyAnimations : std::function<void()>{};
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    if (lobbyAnimations) lobbyAnimations();
}

void InviteDialog::destroy() {
    // However the dialog went, a later answer of the network is not this dialog's.
    if (m_hooks.invites) m_hooks.invites->onInviteScreen = false;
    // Ends the pending hiding of the limit notice along with the dialog.
    m_limitTimer.reset();
    if (m_tabs) m_tabs->destroy();
    m_tabs.reset();
    for (auto& p : m_pictures) p->destroy();
    m_pictures.clear();
    for (auto& b : m_boxes)
        if (!b->destroyed()) b->destroy();
    m_boxes.clear();
    m_rows.clear();
    if (m_panel && !m_panel->destroyed()) m_panel->destroy();
    m_panel.reset();
    m_search.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace social
