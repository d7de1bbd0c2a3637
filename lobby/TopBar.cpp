#include "lobby/TopBar.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "framework/display/ClipUtil.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "framework/display/GPUTools.h"
#include "framework/screens/TabletArtScale.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"
#include "lobby/TopBarText.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace lobby {

TopBar::TopBar(rt::Loop& loop, std::shared_ptr<rt::DisplayObjectContainer> parent, TopBarServices services)
    : m_loop(loop), m_parent(std::move(parent)), m_services(std::move(services)) {}

TopBar::~TopBar() {
    if (m_frameHandler) m_loop.removePhaseHandler(m_frameHandler);
    clearButtons();
    if (m_art && m_art->parent()) m_art->parent()->removeChild(*m_art);
}

std::shared_ptr<rt::DisplayObject> TopBar::part(const std::string& path) const {
    return fw::ClipUtil::childAtPath(m_art, path);
}

std::string TopBar::text(const std::string& path) const {
    auto field = std::dynamic_pointer_cast<rt::TextField>(part(path));
    return field ? field->text() : std::string();
}

void TopBar::setText(const std::string& path, const std::string& value) {
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(part(path))) field->setText(value);
}

std::shared_ptr<fw::Button> TopBar::button(const std::string& path, std::function<void()> onClick) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(part(path));
    if (!clip) return nullptr;
    auto made = fw::create<fw::Button>(fw::PropertySet::withContent(clip));
    made->addEventListener(rt::MouseEvent::CLICK, m_lifetime, [onClick](rt::Event&) {
        if (onClick) onClick();
    });
    m_buttons.push_back(made);
    return made;
}

void TopBar::clearButtons() {
    for (auto& b : m_buttons) b->destroy();
    m_buttons.clear();
    m_homeBtn.reset();
    m_buildButtons.clear();
    m_settingsOn.reset();
    m_settingsOff.reset();
}

void TopBar::changeRoom(std::int32_t room) {
    (void)room;
    // A rebuild comes by itself (a second after the lobby's entry popups): a
    // settings box the player just opened stays open on the new art, or
    // their click would seem to do nothing.
    const bool keepSettingsOpen = settingsOpen();
    // Under a team board opened over it, the new art takes the old one's
    // place among the layer's children, its buttons making way for the open
    // board as the old ones did.
    int place = -1;
    if (m_art && m_art->parent()) {
        if (m_boardOpen && m_art->parent() == m_parent.get()) place = m_parent->getChildIndex(*m_art);
        m_art->parent()->removeChild(*m_art);
    }
    clearButtons();
    m_art.reset();
    m_settingsBox.reset();
    try {
        m_art = std::dynamic_pointer_cast<rt::MovieClip>(fw::Assets::getLibraryClass("topBar_0", "topBar").create());
        if (!m_art) throw std::runtime_error("topBar is not a clip");
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error loading topbar: ") + e.what());
        m_art.reset();
        if (auto notice = AssetFail::make(std::string("Error loading TopBar"))) fw::UIManager::i()->addPopUpScreen(notice);
        return;
    }
    fw::GPUTools::replaceTextfields(m_art.get());
    fw::fitPhoneArtToTablet(*m_art);
    m_art->setX(m_art->x() + fw::widePhoneOffset());
    m_art->setMouseEnabled(false);
    const bool preloader = m_services.preloaderExists && m_services.preloaderExists();
    if (preloader && !m_canBeDisplayed) m_art->setVisible(false);
    wire();
    if (m_boardOpen) hideNoTeamButton(true);
    if (m_parent && place >= 0 && place <= m_parent->numChildren()) m_parent->addChildAt(m_art, place);
    else if (m_parent) m_parent->addChild(m_art);
    if (keepSettingsOpen) openSettings();
    for (const char* name : {"coinsArrow", "ticketsArrow"})
        if (auto arrow = std::dynamic_pointer_cast<rt::MovieClip>(part(name))) {
            arrow->stop();
            arrow->setVisible(false);
        }
}

void TopBar::wire() {
    using O = LobbyOpeners;
    const LobbyOpeners& o = m_services.openers;
    if (auto xp = std::dynamic_pointer_cast<rt::MovieClip>(part("xpBar"))) xp->gotoAndStop(1);
    setText("bingoBar.textTimer", "");
    button("moneyBar.plusCoinBtn", [&o] { O::open(o.store, "coin store"); });
    // The plus beside the bingo medals shows today's quest, which earns them.
    auto medalPlus = button("money_2Bar.plusCoinBtn", [&o] {
        if (o.surpriseQuest) o.surpriseQuest();
        else O::open(o.store, "medal store");
    });
    button("bingoBar.plusBingoBtn", [&o] { O::open(o.ticketStore, "ticket store"); });
    button("pupBar.plusCoinBtn", [&o] { O::open(o.powerUpStore, "power-up shop"); });
    button("spinBar.plusSpinBtn", [&o] { O::open(o.getSpins, "spin offer"); });
    button("xpBar.profileBtn", [&o] { O::open(o.profile, "profile"); });
    // While a switch to the lobby runs, the bar's store, mail and help do nothing.
    button("buttonBar.storeBtn", [this, &o] {
        if (!m_completeSwitch) return;
        hideButtonRooms();
        hideButtonSetting();
        O::open(o.powerUpStore, "store");
    });
    auto mail = button("buttonBar.mailBtn", [this, &o] { if (m_completeSwitch) O::open(o.inbox, "inbox"); });
    // The daily-spin button: the daily spinner on a device, the prize wheel on the web.
    m_dailySpinBtn = button("buttonBar.dailySpin", [this, &o] {
        if (m_services.mobile) O::open(o.dailySpinner, "daily spinner");
        else O::open(o.prizeWheel, "prize wheel");
    });
    auto dailyBonus = button("buttonBar.dailyResume", [&o] { O::open(o.dailyBonus, "daily bonus"); });
    auto surprise = button("buttonBar.surpriseRoom", [&o] { O::open(o.surpriseRoomButton, "surprise room quest"); });
    m_buildButtons.clear();
    for (const auto& b : {mail, dailyBonus, m_dailySpinBtn, surprise, medalPlus})
        if (b) m_buildButtons.push_back(b);
    button("tournamentRoom", [this] { gotoTournamentRoom(); });
    resetGlows();
    // Settings: the box starts closed.
    m_settingsBox = part("topSettings.settingsBox");
    if (m_settingsBox && m_settingsBox->parent()) m_settingsBox->parent()->removeChild(*m_settingsBox);
    m_settingsOn = button("topSettings.settingsOnBtn", [this] { openSettings(); });
    m_settingsOff = button("topSettings.settingsOffBtn", [this] { closeSettings(); });
    if (m_settingsOn) m_settingsOn->setVisible(true);
    if (m_settingsOff) m_settingsOff->setVisible(false);
    if (m_settingsOff) m_settingsOff->setEnabled(false);
    m_stageListener.reset();
    if (rt::Stage* stage = m_parent ? m_parent->stage() : nullptr)
        stage->addEventListener(rt::MouseEvent::CLICK, m_stageListener, [this](rt::Event& e) { onStageClick(e); });
    if (auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_settingsBox)) {
        // The box leaves the stage each time it closes: its buttons live as
        // long as the bar's art, not until the first close.
        auto boxButton = [this, box](const char* name, std::function<void()> fn) {
            auto clip = box->getChildByNameAs<rt::MovieClip>(name);
            if (!clip) return std::shared_ptr<fw::Button>();
            fw::ButtonOptions options;
            options.autoDestroy = false;
            auto made = fw::create<fw::Button>(fw::PropertySet::withContent(clip), options);
            made->addEventListener(rt::MouseEvent::CLICK, m_lifetime, [fn](rt::Event&) { fn(); });
            m_buttons.push_back(made);
            return made;
        };
        auto sound = [this](bool on) {
            if (m_services.setSound) m_services.setSound(on);
            showHideSoundButtons();
        };
        auto music = [this](bool on) {
            if (m_services.setMusic) m_services.setMusic(on);
            showHideSoundButtons();
        };
        boxButton("soundEnableBtn", [sound] { sound(true); });
        boxButton("soundDisableBtn", [sound] { sound(false); });
        boxButton("musicEnableBtn", [music] { music(true); });
        boxButton("musicDisableBtn", [music] { music(false); });
        boxButton("helpBtn", [this, &o] { if (m_completeSwitch) O::open(o.help, "help"); });
        boxButton("storeScreenBtn", [this, &o] { if (m_completeSwitch) O::open(o.fullStore, "store"); });
        // The social network's subscription is sold on the web only.
        if (auto subscribe = boxButton("subscriptionBtn", [this, &o] { if (m_completeSwitch) O::open(o.subscription, "subscription"); });
            subscribe && m_services.mobile)
            subscribe->setVisible(false);
        auto link = [this](const std::string& url) {
            if (!isWebAddress(url)) {
                fw::Dev::log("top bar: not a web address, not opened: " + url);
                return;
            }
            if (m_services.openUrl) m_services.openUrl(url);
        };
        boxButton("supportBtn", [link] { link(supportUrl); });
        boxButton("privacyBtn", [link] { link(privacyUrl); });
        // The lobby the player leaves for starts with the box closed, as each
        // new bar does; a rebuild keeps only a box opened over the lobby itself.
        m_homeBtn = boxButton("homeBtn", [this] {
            closeSettings();
            onPause();
        });
    }
    buildRoomButtons();
    wireGroups();
    wireAdButton();
    hidePause();
    updateMoney();
    updateXP();
    updatePowerUps();
    updateSpins();
    updateBingoMedals();
    showHideSoundButtons();
    enableByBuild();
}

bool TopBar::settingsOpen() const { return m_settingsBox && m_settingsBox->parent() != nullptr; }

void TopBar::openSettings() {
    auto panel = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(part("topSettings"));
    if (!panel || !m_settingsBox) return;
    if (m_settingsOn) {
        m_settingsOn->setVisible(false);
        m_settingsOn->setEnabled(false);
    }
    if (m_settingsOff) {
        m_settingsOff->setVisible(true);
        m_settingsOff->setEnabled(true);
    }
    if (!m_settingsBox->parent()) panel->addChild(m_settingsBox);
    // The open box covers the offer button; closing it brings the button back.
    if (auto offer = part("starterPackBtn"); offer && offer->visible()) {
        offer->setVisible(false);
        m_shouldEnablePromoBtnWhenClose = true;
    }
    // And the web's spin counter, below it.
    if (!m_services.mobile) setVisible("spinBar", false);
}

void TopBar::closeSettings() {
    if (m_settingsOn) {
        m_settingsOn->setVisible(true);
        m_settingsOn->setEnabled(true);
    }
    if (m_settingsOff) {
        m_settingsOff->setVisible(false);
        m_settingsOff->setEnabled(false);
    }
    if (m_settingsBox && m_settingsBox->parent()) m_settingsBox->parent()->removeChild(*m_settingsBox);
    if (!m_services.mobile) setVisible("spinBar", true);
    if (auto offer = part("starterPackBtn"); offer && m_shouldEnablePromoBtnWhenClose) {
        offer->setVisible(true);
        m_shouldEnablePromoBtnWhenClose = false;
        if (m_services.exit.track) m_services.exit.track("APP_ITEM_SHOWED", {});
    }
}

void TopBar::onStageClick(rt::Event& event) {
    if (!m_settingsOff || !m_settingsOff->enabled() || !settingsOpen()) return;
    // The toggles and the box keep it open: the toggles do their own work
    // (the open toggle sits where the close toggle shows).
    auto* target = dynamic_cast<rt::DisplayObject*>(event.target());
    const auto within = [target](const rt::DisplayObject* part) {
        auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(part);
        return target && part && (target == part || (container && container->contains(*target)));
    };
    if (within(m_settingsBox.get()) || within(m_settingsOff->clip()) || (m_settingsOn && within(m_settingsOn->clip())))
        return;
    if (auto* mouse = dynamic_cast<rt::MouseEvent*>(&event)) {
        const double x = mouse->stageX, y = mouse->stageY;
        if (m_settingsBox->hitTestPoint(x, y) || m_settingsOff->clip()->hitTestPoint(x, y)) return;
    }
    closeSettings();
}

void TopBar::showHideSoundButtons() {
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_settingsBox);
    if (!box) return;
    const bool sound = m_services.soundOn ? m_services.soundOn() : true;
    const bool music = m_services.musicOn ? m_services.musicOn() : true;
    auto show = [&box](const char* name, bool on) {
        if (auto c = box->getChildByName(name)) c->setVisible(on);
    };
    show("soundEnableBtn", !sound);
    show("soundDisableBtn", sound);
    show("musicEnableBtn", !music);
    show("musicDisableBtn", music);
}

void TopBar::showPause() {
    if (!m_homeBtn) return;
    m_homeBtn->setEnabled(true);
    m_homeBtn->setVisible(true);
}

void TopBar::hidePause() {
    if (!m_homeBtn) return;
    m_homeBtn->setEnabled(false);
    m_homeBtn->setVisible(false);
}

void TopBar::hideButtonSetting() {
    if (auto bar = part("buttonBar")) bar->setVisible(false);
    if (auto settings = part("topSettings")) settings->setVisible(true);
}

void TopBar::makeVisible() {
    m_canBeDisplayed = true;
    if (m_art) m_art->setVisible(true);
}

void TopBar::updateMoney() {
    if (!m_art || !m_services.counters) return;
    const std::int64_t coins = m_services.counters->coins();
    setText("moneyBar.textCoin", counterText(coins));
    if (coins > 100)
        if (auto arrow = std::dynamic_pointer_cast<rt::MovieClip>(part("coinsArrow"))) {
            arrow->stop();
            arrow->setVisible(false);
        }
}

void TopBar::updateTickets() {
    if (!m_art || !m_services.counters) return;
    setText("bingoBar.textBingo", counterText(m_services.counters->tickets()));
}

void TopBar::updateXP() {
    if (!m_art || !m_services.counters) return;
    const XpView view = xpView(m_services.counters->level(), m_services.counters->xp(), m_services.levelStarts);
    setText("xpBar.textXp", view.text);
    if (auto bar = std::dynamic_pointer_cast<rt::MovieClip>(part("xpBar"))) bar->gotoAndStop(view.frame);
    setText("xpBar.textLevel", std::to_string(m_services.counters->level()));
    updateTickets();
}

void TopBar::updatePowerUps() {
    if (m_art && m_services.counters) setText("pupBar.textBingo", counterText(m_services.counters->powerUps()));
}

void TopBar::updateSpins() {
    if (m_art && m_services.counters) setText("spinBar.textBingo", counterText(m_services.counters->spins()));
}

void TopBar::updateBingoMedals() {
    if (m_art && m_services.counters) setText("money_2Bar.textCoin", counterText(m_services.counters->bingoMedals()));
}

void TopBar::startTimers() {
    promotionStep();
    if (!m_frameHandler) m_frameHandler = m_loop.addPhaseHandler(rt::Phase::EnterFrame, [this] { onFrame(); });
}

namespace {
// Whether one shown part lies over another on the stage.
bool liesOver(const rt::DisplayObject& top, const rt::DisplayObject& under) {
    const rt::Stage* stage = top.stage();
    if (!stage) return false;
    const rt::Rect a = top.getBounds(stage);
    const rt::Rect b = under.getBounds(stage);
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

void TopBar::onFrame() {
    promotionStep();
    hintArrows();
    offerCountdown();
    freeSpinCountdown();
    adCollectionText();
    // The tournament button belongs to the lobby; it steps aside only where
    // the open settings box lies over it.
    if (auto tournament = part("tournamentRoom")) {
        const bool lobby = m_services.inLobby && m_services.inLobby();
        tournament->setVisible(lobby && !(settingsOpen() && liesOver(*m_settingsBox, *tournament)));
    }
}

// At each rebuild the button bar's glows stand still, but for the daily-spin
// glow while the free spin is on offer.
void TopBar::resetGlows() {
    for (const char* name : {"buttonBar.dailyBonusGlow", "buttonBar.surpriseroom_Glow"})
        if (auto glow = std::dynamic_pointer_cast<rt::MovieClip>(part(name))) glow->stop();
    if (m_dailySpinGlowPlaying) {
        showWheelAndGlow();
        return;
    }
    if (auto glow = std::dynamic_pointer_cast<rt::MovieClip>(part("buttonBar.dailySpinGlow"))) glow->stop();
    hideWheelArrow();
}

void TopBar::showWheelAndGlow() {
    if (auto glow = std::dynamic_pointer_cast<rt::MovieClip>(part("buttonBar.dailySpinGlow"))) {
        glow->setVisible(true);
        glow->play();
    }
    m_dailySpinGlowPlaying = true;
    showWheelArrow();
}

void TopBar::hideWheelAndGlow() {
    if (auto glow = std::dynamic_pointer_cast<rt::MovieClip>(part("buttonBar.dailySpinGlow"))) glow->gotoAndStop(1);
    m_dailySpinGlowPlaying = false;
    hideWheelArrow();
}

void TopBar::showWheelArrow() {
    auto arrow = std::dynamic_pointer_cast<rt::MovieClip>(part("buttonBar.wheelArrow"));
    if (!arrow) return;
    arrow->setVisible(true);
    arrow->play();
}

void TopBar::hideWheelArrow() {
    auto arrow = std::dynamic_pointer_cast<rt::MovieClip>(part("buttonBar.wheelArrow"));
    if (!arrow) return;
    arrow->stop();
    arrow->setVisible(false);
}

void TopBar::takeDailyFreeSpin() {
    m_dailyFreeSpinAvailable = false;
    hideWheelAndGlow();
}

// Every frame, where the button bar shows the wheel's free-spin time: a day
// after the last free spin was paid out it is on offer, with the glow and
// the arrow, until the wheel credits it.
void TopBar::freeSpinCountdown() {
    auto field = std::dynamic_pointer_cast<rt::TextField>(part("buttonBar.dailySpinText"));
    if (!field) return;
    const bool paidOut = m_services.freeSpinPaidOut && m_services.freeSpinPaidOut();
    if (paidOut || !m_dailySpinBtn || !m_dailySpinBtn->enabled()) {
        field->setVisible(false);
        if (m_dailySpinGlowPlaying) hideWheelAndGlow();
        return;
    }
    field->setVisible(true);
    const double now = m_services.now ? m_services.now() : 0;
    const double last = m_services.lastReceivedSpin ? m_services.lastReceivedSpin() : 0;
    // Whole seconds: the text and the offer agree on when the wait is over.
    const double left = std::floor(std::max(0.0, last + BONUS_DAILY_FREE_SPIN - now));
    if (left == 0) {
        m_dailyFreeSpinAvailable = true;
        if (!m_dailySpinGlowPlaying) showWheelAndGlow();
    }
    setText("buttonBar.dailySpinText", freeSpinText(left));
}

// Each arrow shows once a run, from the 101st to the 350th lobby frame spent
// below its threshold, and is gone for good on the 351st.
void TopBar::hintArrow(const char* name, bool below, int& counter) {
    auto arrow = std::dynamic_pointer_cast<rt::MovieClip>(part(name));
    if (below && counter != -1) ++counter;
    if (!arrow) return;
    const bool allowed = !m_services.hintsAllowed || m_services.hintsAllowed();
    // Above the threshold the arrow has nothing to point at (updateMoney
    // hides the coin arrow then; the counter keeps its place).
    if (counter > 350 || !below) {
        if (counter > 350) counter = -1;
        arrow->stop();
        arrow->setVisible(false);
    } else if (counter > 100 && allowed && !arrow->visible()) {
        arrow->setVisible(true);
        arrow->play();
    }
}

void TopBar::hintArrows() {
    if (!m_art) return;
    const bool lobby = m_services.inLobby && m_services.inLobby();
    if (m_services.mobile || !lobby || !m_services.counters) {
        for (const char* name : {"coinsArrow", "ticketsArrow"})
            if (auto arrow = std::dynamic_pointer_cast<rt::MovieClip>(part(name))) {
                arrow->stop();
                arrow->setVisible(false);
            }
        return;
    }
    hintArrow("coinsArrow", m_services.counters->coins() < 100, m_coinArrowCounter);
    hintArrow("ticketsArrow", m_services.counters->tickets() < 2, m_ticketArrowCounter);
}

// Every 17th frame while the offer button shows its time left.
void TopBar::offerCountdown() {
    auto field = std::dynamic_pointer_cast<rt::TextField>(part("starterPackBtn.txt_timeLeft"));
    if (!field || field->scaleX() == 0 || !m_services.offer.timeLeft) return;
    if (m_offerCounter <= 15) {
        ++m_offerCounter;
        return;
    }
    m_offerCounter = 0;
    field->setText(offerText(m_services.offer.timeLeft()));
}

// Every 16th frame: the CRM campaign request and the daily-bonus countdown
// (the tutorial retry and the starter-pack checks of this step belong to
// subsystems not built here).
void TopBar::promotionStep() {
    if (++m_promotionCounter <= 15) return;
    m_promotionCounter = 0;
    if (!m_art) return;
    if (m_services.inLobby && m_services.inLobby()) {
        if (m_services.crmRequest) {
            m_services.crmRequest("GAME_LOAD");
        } else if (!m_crmLogged) {
            m_crmLogged = true;
            rt::emptyHook("top bar: crmRequest");
        }
    }
    const double now = m_services.now ? m_services.now() : 0;
    const double last = m_services.lastReceivedBonus ? m_services.lastReceivedBonus() : 0;
    setText("bingoBar.textTimer", dailyBonusText(last + BONUS_TIME - now));
}

void TopBar::onPause() {
    RoomExit& x = m_services.exit;
    if (x.canAddCallbacks) x.canAddCallbacks(true);
    // No replay of the journal here: what it holds now is this run's own
    // changes, which their owners confirm (a replay would count them
    // twice), or the player's earlier runs' ones, which the start's replay
    // took up and whose restores end by their saves' retries and the
    // session room's resend. (A device that went on as a social player
    // starts as that player from then on, so a player switched to in a run
    // has no earlier entries on it.)
    const bool world = x.hasWorld && x.hasWorld();
    if (world && !(x.roundStarted && x.roundStarted())) {
        if (x.track) x.track("ROUND_ABANDONPRE", {});
        const std::int64_t paid = x.boughtPrice ? x.boughtPrice() : 0;
        if (paid > 0 && x.refundTickets) x.refundTickets(paid);
    } else if (world) {
        if (x.tournament && x.tournament() && x.saveTournamentZero) x.saveTournamentZero();
        if (x.track) x.track("game_result", {{"subtype3", "abort"}});
        if (x.track) x.track("ROUND_ABANDON", {});
    }
    m_completeSwitch = false;
    if (x.destroyWorld) x.destroyWorld();
    if (m_services.showLoading) m_services.showLoading("", true);
    if (m_services.onMenuRendered) {
        auto hide = m_services.hideLoading;
        m_services.onMenuRendered([hide] {
            if (hide) hide(true);
        });
    }
    const bool inRoom = x.roomId && x.roomId() > 0;
    if (!inRoom && x.closeAllPopups) x.closeAllPopups();
    auto completed = rt::owned(m_lifetime, std::function<void()>([this] { m_completeSwitch = true; }));
    if (x.switchToLobby)
        x.switchToLobby(completed);
    else
        completed();
    updateMoney();
    updateXP();
    if (x.clearPendingRefunds) x.clearPendingRefunds();
    updateTickets();
    updatePowerUps();
    updateBingoMedals();
}

} // namespace lobby
