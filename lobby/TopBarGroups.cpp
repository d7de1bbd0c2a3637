// The top bar's groups as the lobby, the store and the team board show and
// hide them, the slot-machine button and the offer button (the starter pack
// or, when none is active, the promotion pack, with its countdown and
// picture).
#include <algorithm>

#include "framework/dev/Dev.h"
#include "lobby/ImageButtons.h"
#include "lobby/TopBar.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace lobby {

namespace {

constexpr const char* kOffer = "starterPackBtn";
constexpr const char* kSlots = "slots_btn";
constexpr const char* kSpins = "spinBar";
constexpr const char* kRoomGroups[] = {"jewelRooms", "specialRooms", "seasonalRooms", "secondBlackOutRoom",
                                       "btnArrowSelected", "tournamentRoom"};

} // namespace

bool TopBar::onBar(const std::string& name) const { return m_offBar.find(name) == m_offBar.end() && part(name); }

void TopBar::takeOffBar(const std::string& name) {
    auto at = part(name);
    if (!at || !at->parent()) return;
    auto parent = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(at->parent()->shared_from_this());
    m_offBar[name] = {at, parent};
    at->parent()->removeChild(*at);
}

void TopBar::putOnBar(const std::string& name) {
    auto it = m_offBar.find(name);
    if (it == m_offBar.end()) return;
    if (auto parent = it->second.parent.lock()) parent->addChild(it->second.part);
    m_offBar.erase(it);
}

void TopBar::setVisible(const std::string& name, bool visible) {
    if (auto at = part(name)) at->setVisible(visible);
}

// At each rebuild: the slot button and the offer button of the new art.
void TopBar::wireGroups() {
    m_offBar.clear();
    m_offerBtn.reset();
    m_promo.reset();
    m_shouldEnablePromoBtnWhenClose = false;
    const LobbyOpeners& o = m_services.openers;
    button(kSlots, [&o] { LobbyOpeners::open(o.slotMachine, "slot machine"); });
    if (m_services.slotMachineAllowed && !m_services.slotMachineAllowed()) takeOffBar(kSlots);
    if (auto time = part(std::string(kOffer) + ".txt_timeLeft")) {
        m_timeLeftScale = time->scaleX();
        time->setScaleX(0);
    }
    m_offerBtn = button(kOffer, [this] { openOffer(); });
    // Art drawn as a plain sprite takes the click itself.
    if (auto art = part(kOffer); art && !m_offerBtn)
        art->addEventListener(rt::MouseEvent::CLICK, m_lifetime, [this](rt::Event&) { openOffer(); });
    if (auto art = std::dynamic_pointer_cast<rt::MovieClip>(part(kOffer))) {
        art->stop();
        art->setVisible(false);
    }
    showStarterPackButton();
    if (m_starterPackHidden) hideSlotStarterPackButton();
}

void TopBar::showTopBar() {
    if (m_services.mobile)
        showButtonRooms();
    else if (m_art)
        m_art->setVisible(true);
}

void TopBar::hideTopBar() {
    m_boardOpen = false; // the room takes the bar; the lobby after it starts with the board closed
    if (!m_services.mobile) {
        hideButtonRooms();
    } else if (m_art && m_art->parent()) {
        // It comes back with the next rebuild.
        m_art->parent()->removeChild(*m_art);
    }
}

void TopBar::hideButtonRooms() {
    hideSlotStarterPackButton();
    for (const char* name : kRoomGroups) takeOffBar(name);
    hideIAButton();
    if (inLobby() && m_services.teamBoardVisible) m_services.teamBoardVisible(false);
}

void TopBar::showButtonRooms(bool force) {
    if (inRoom()) return;
    if (inLobby() && m_services.teamBoardVisible) m_services.teamBoardVisible(true);
    if (storeOpen() && !force) return;
    showSlotStarterPackButton();
    for (const char* name : kRoomGroups) putOnBar(name);
    // The page announces an ad once: the button the room buttons took away
    // comes back with them while the ad is still there.
    checkConditionsForAdIcon();
}

void TopBar::hideNoTeamButton(bool teamBoard) {
    if (teamBoard) m_boardOpen = true;
    if (m_services.mobile) {
        for (const char* name : {"jewelRooms", "specialRooms", "btnArrowSelected", "tournamentRoom", "secondBlackOutRoom"})
            setVisible(name, false);
    } else {
        const bool both = m_withBlackout && m_hasSecondBlackout;
        const bool none = !m_withBlackout && !m_hasSecondBlackout;
        setVisible("specialRooms", !both);
        setVisible("jewelRooms", none);
        setVisible("btnArrowSelected", none);
    }
    setVisible("buttonBar", false);
    setVisible("topSettings", true);
    if (!teamBoard) hideStarterPackButton();
}

void TopBar::showNoTeamButton(bool force) {
    m_boardOpen = false;
    const bool store = storeOpen() && !force;
    if (m_services.mobile) {
        for (const char* name : {"jewelRooms", "specialRooms", "btnArrowSelected"}) setVisible(name, !store);
        setVisible("tournamentRoom", true);
        setVisible("secondBlackOutRoom", true);
    } else {
        setVisible("specialRooms", true);
        setVisible("jewelRooms", !store);
        setVisible("btnArrowSelected", !store);
    }
    if (!store) setVisible("buttonBar", true);
    if (!storeOpen()) setVisible("topSettings", true);
    showStarterPackButton();
}

void TopBar::showButtonSetting() {
    if (!storeOpen()) setVisible("topSettings", true);
}

void TopBar::hiddenTopSettings() {
    if (!storeOpen()) setVisible("topSettings", false);
}

// The spin counter stands in the slot button's row, below the bar's band:
// it goes and comes with it, so a room's own controls have that row.
void TopBar::hideSlotStarterPackButton() {
    takeOffBar(kSlots);
    takeOffBar(kSpins);
    takeOffBar(kOffer);
    m_starterPackHidden = true;
}

void TopBar::showSlotStarterPackButton() {
    if (!m_services.slotMachineAllowed || m_services.slotMachineAllowed()) putOnBar(kSlots);
    putOnBar(kSpins);
    updateSpins();  // a count that changed while it was off the bar
    if (!storeOpen()) putOnBar(kOffer);
    m_starterPackHidden = false;
}

void TopBar::hideStarterPackButton() {
    auto it = m_offBar.find(kOffer);
    if (auto art = it != m_offBar.end() ? it->second.part : part(kOffer)) art->setVisible(false);
}

// Shown only in the lobby, never while the store is open, never to a guest
// of the standalone web page; a timed promotion shows its countdown.
void TopBar::showStarterPackButton() {
    const TopBarOffer& offer = m_services.offer;
    auto it = m_offBar.find(kOffer);
    const std::shared_ptr<rt::DisplayObject> art = it != m_offBar.end() ? it->second.part : part(kOffer);
    if (!art) return;
    const bool exists = offer.exists && offer.exists();
    const bool guest = m_services.webGuest && m_services.webGuest();
    art->setVisible(false);
    if (!exists || guest || storeOpen() || !inLobby()) return;
    const bool shown = offer.shown && offer.shown();
    if (!shown) {
        if (!m_starterPackHidden) takeOffBar(kOffer);
        return;
    }
    if (!m_starterPackHidden) putOnBar(kOffer);
    auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(art);
    auto mc = holder ? holder->getChildByNameAs<rt::DisplayObjectContainer>("mcText") : nullptr;
    if (auto label = mc ? mc->getChildByNameAs<rt::TextField>("text") : nullptr)
        label->setText(offer.label ? offer.label() : std::string());
    const bool timed = offer.timed && offer.timed();
    if (auto time = holder ? holder->getChildByName("txt_timeLeft") : nullptr) time->setScaleX(timed ? m_timeLeftScale : 0);
    const std::string picture = offer.picture ? offer.picture() : std::string();
    auto bg = holder ? holder->getChildByNameAs<rt::Sprite>("bgImage") : nullptr;
    if (!picture.empty() && bg && !m_promo) {
        // The downloaded picture takes the built-in one's place.
        if (bg->numChildren() > 0) bg->getChildAt(0)->setVisible(false);
        m_promo = std::make_shared<PromoButton>(bg, picture);
    }
    art->setVisible(true);
}

void TopBar::openOffer() {
    const TopBarOffer& offer = m_services.offer;
    const bool guest = m_services.webGuest && m_services.webGuest();
    const bool idle = !m_services.noPopupOpen || m_services.noPopupOpen();
    if (guest || !idle || !(offer.exists && offer.exists())) return;
    LobbyOpeners::open(offer.open, "offer");
}

} // namespace lobby
