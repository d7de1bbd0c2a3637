/*
 * Fills the surroundings of the purchase panel from the room, level and pay table that its hooks
 * report. The constructor finds the art, builds the buttons and ends in reset(), which is run
 * again to refresh the hostess, the prize and the state of the buttons. Hostess art goes through
 * fill() or swapHostessMobile(), both of which empty the holder first. optionsShown() keeps the
 * flag that the store and ad buttons consult, so a timer or an ad announcement cannot bring them
 * up while the options are hidden.
 */
#include "round/controls/PanelHostess.h"

#include "framework/assets/Assets.h"
#include "framework/controls/ToolTip.h"
#include "framework/display/GPUTools.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

namespace {

constexpr const char* TYPE_PUPPIES = "puppies";
constexpr const char* TYPE_PANDA = "pandaJam";

// A class that is not found and a library that throws both end as null, so fill() has a single
// failure case to log.
std::shared_ptr<rt::DisplayObject> makeClass(const std::string& library, const std::string& className) {
    try {
        if (auto found = fw::Assets::getLibraryClass(library, className, false)) return found.create();
    } catch (const fw::AssetsError&) {
    }
    return nullptr;
}

} // namespace

PanelHostess::PanelHostess(rt::DisplayObjectContainer& panel, rt::Loop& loop, PanelHostessHooks hooks, std::string library)
    : m_panel(panel), m_loop(loop), m_hooks(std::move(hooks)), m_library(std::move(library)) {
    m_frame = m_panel.getChildByNameAs<rt::DisplayObjectContainer>(FRAME);
    if (m_frame) m_holder = m_frame->getChildByNameAs<rt::DisplayObjectContainer>("holder");
    const HostessRoom room = m_hooks.room ? m_hooks.room() : HostessRoom{};
    // Remembering the room now keeps the reset() at the end of the constructor from filling the
    // holder a second time. A disco room is filled again all the same.
    m_lastRoomId = room.roomId;
    const bool tutorial = m_hooks.tutorialShowing && m_hooks.tutorialShowing();
    // Room 0 and a running tutorial show no hostess, and the frame leaves the panel with her. Auto
    // mode is switched off here at the build, not in reset().
    if (tutorial || room.roomId == 0) {
        takeFrameOff();
        if (m_hooks.disableAutoMode) m_hooks.disableAutoMode();
    } else {
        fill();
    }

    // Gives null when the art lacks the clip, so each button is tested before use.
    auto button = [this](const char* name, std::function<void()> onClick) -> std::shared_ptr<fw::BingoButton> {
        auto clip = m_panel.getChildByNameAs<rt::MovieClip>(name);
        if (!clip) return nullptr;
        // The panel leaves the stage while the cards show; its buttons stay.
        fw::ButtonOptions options;
        options.autoDestroy = false;
        auto made = fw::create<fw::BingoButton>(fw::PropertySet::withContent(clip), false, false, options);
        made->addEventListener(rt::MouseEvent::CLICK, m_life, [fn = std::move(onClick)](rt::Event&) { fn(); });
        return made;
    };
    m_store = button("storeBtn", [this] {
        if (m_hooks.openPowerUpStore) m_hooks.openPowerUpStore();
        // The callback is moved out and cleared before it runs, so it fires for one press only.
        // The explicit null is needed because a moved-from std::function has an unspecified value.
        if (auto once = std::move(m_hooks.storeCallback)) {
            m_hooks.storeCallback = nullptr;
            once();
        }
    });
    if (m_store) {
        if (!m_hooks.mobile) {
            m_store->clip()->gotoAndStop(1);
            m_store->clip()->setMouseChildren(false);
            if (auto tip = m_panel.getChildByNameAs<rt::DisplayObjectContainer>("tooltip1"))
                fw::ToolTip::registerToolTip(m_store->content(), tip, {.textId = STORE_TOOLTIP});
        } else {
            // Phones press the button's parts, not its label.
            m_store->clip()->setMouseChildren(true);
            if (auto label = m_store->clip()->getChildByNameAs<rt::InteractiveObject>("text")) label->setMouseEnabled(false);
        }
        // Shown a little after the panel, once the player has looked at the options.
        m_store->content()->setVisible(false);
        // Both conditions count: if the options are hidden when the delay ends, the button stays
        // hidden and optionsShown(true) brings it up later.
        m_loop.setTimeout(STORE_BUTTON_AFTER_MS, m_life.guard([this] {
            m_storeReady = true;
            if (m_store) m_store->content()->setVisible(m_optionsShown);
        }));
    }
    m_slots = button("playSlotsBtn", [this] {
        if (m_hooks.openSlotMachine) m_hooks.openSlotMachine();
    });
    // Below the slot room's level the button shows its disabled frame, yet a
    // press still asks for the machine, so the opener's lock rule tells the
    // player why it stays shut, as a locked door in the lobby does.
    if (m_slots)
        m_slots->clip()->addEventListener(rt::MouseEvent::CLICK, m_life, [this](rt::Event&) {
            // The enabled test keeps one press from opening the machine twice, since an enabled
            // button already does it through its own click handler.
            if (m_slots && !m_slots->enabled() && m_hooks.openSlotMachine) m_hooks.openSlotMachine();
        });
    m_help = button("howToPlay", [this] {
        // The room is read at the click, not captured at the build, because the panel can serve
        // another room by then.
        const HostessRoom r = m_hooks.room ? m_hooks.room() : HostessRoom{};
        if (r.type == TYPE_PUPPIES && m_hooks.openPuppiesHelp) m_hooks.openPuppiesHelp();
        if (r.type == TYPE_PANDA && m_hooks.openPandaTutorial) m_hooks.openPandaTutorial();
    });
    // A click asks the page for its ad once: the button waits for the next announcement.
    m_ad = button("incentiveAd", [this] {
        // Hidden before the request goes out; checkConditionsForAdIcon() decides when it returns.
        if (m_ad) m_ad->content()->setVisible(false);
        if (m_hooks.showIncentiveAd) m_hooks.showIncentiveAd();
    });
    // The thresholds are read once, here, and must be in place before the first updatePrize(). The
    // amounts are read from the table at each update.
    m_thresholds = thresholdsOf(m_hooks.payTable ? m_hooks.payTable().get() : nullptr);
    setVisible("guaranteedBaner", room.rareCollectibles);
    updatePrize();
    reset();

    if (m_hooks.mobile && !m_hooks.amazon && m_hooks.contentRequest) {
        // With 9 tickets the first placement is asked for, with 10 to 19 the second, with 20 or
        // more none. A missing tickets hook counts as 0.
        const long long tickets = m_hooks.tickets ? m_hooks.tickets() : 0;
        if (tickets < 10) m_hooks.contentRequest("tickets_lessthan10");
        else if (tickets < 20) m_hooks.contentRequest("tickets_lessthan20");
    }
}

PanelHostess::~PanelHostess() {
    // The listeners and the store timer go first, so none of them runs while the buttons are torn
    // down. The buttons were made with autoDestroy off and therefore have to be destroyed by hand,
    // after the tooltip has let go of the store's content.
    m_life.reset();
    if (m_store && m_store->content()) fw::ToolTip::unRegister(*m_store->content());
    for (auto* b : {&m_store, &m_slots, &m_help, &m_ad})
        if (*b) (*b)->destroy();
}

void PanelHostess::setVisible(const char* name, bool visible) const {
    if (auto child = m_panel.getChildByName(name)) child->setVisible(visible);
}

bool PanelHostess::frameShown() const {
    return m_frame && m_frame->parent() == &m_panel;
}

void PanelHostess::takeFrameOff() {
    if (frameShown()) m_panel.removeChild(*m_frame);
}

// m_frame keeps the frame alive while it is off the panel. It returns as the last child, above the
// others.
void PanelHostess::putFrameBack() {
    if (m_frame && !frameShown()) m_panel.addChild(m_frame);
}

std::shared_ptr<rt::DisplayObject> PanelHostess::hostess() const {
    if (!m_holder || m_holder->numChildren() == 0) return nullptr;
    return m_holder->getChildAt(0);
}

std::shared_ptr<rt::MovieClip> PanelHostess::getHostessWeb() const {
    return std::dynamic_pointer_cast<rt::MovieClip>(hostess());
}

// With an empty holder nothing changes, not even the frame.
void PanelHostess::hostessVisibility(bool visible) {
    auto h = hostess();
    if (!h) return;
    h->setVisible(visible);
    // Her frame goes with her: an empty disc where she stood reads as a
    // picture that failed to load while a guide speaks in her place.
    if (m_frame) m_frame->setVisible(visible);
}

void PanelHostess::fill() {
    // Dropping the loader cancels a picture still on its way, which could otherwise land in the
    // holder beside the new hostess.
    m_loader.reset();
    m_className.clear();
    m_picturePath.clear();
    if (!m_holder) return;
    m_holder->removeChildren();
    // A new hostess shows, as does her frame, whoever hid the last one.
    if (m_frame) m_frame->setVisible(true);
    const HostessRoom room = m_hooks.room ? m_hooks.room() : HostessRoom{};
    if (room.downloaded) {
        m_picturePath = "mobile/hostess/hostess_" + room.artId + ".png";
        if (m_hooks.loadImage) m_loader = m_hooks.loadImage(m_picturePath, m_holder, m_holder->width(), m_holder->height());
        return;
    }
    // Art id "12" gives "hostess_12", in the disco room on a weekday kind "week"
    // "hostess_12_week". A stand-alone room gives "hostess_SA_12" and looks in a library of its
    // own, "ingameUI_12" with the default name.
    std::string className = "hostess_" + std::string(room.standAlone ? "SA_" : "") + room.artId;
    if (room.disco) className += "_" + room.discoDayKind;
    const std::string library = room.standAlone ? m_library + "_" + room.artId : m_library;
    m_className = className;
    auto made = makeClass(library, className);
    if (!made) {
        // The holder stays empty and m_className keeps the name that could not be made.
        if (m_hooks.log) m_hooks.log(LOG_MISSING + className);
        return;
    }
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(made)) {
        // The panda clip waits on its first frame, while other hostesses play from the start.
        if (room.panda) clip->gotoAndStop(1);
        else clip->play();
    }
    m_holder->addChild(made);
}

void PanelHostess::swapHostessMobile(int variant) {
    if (!m_holder) return;
    m_loader.reset();
    m_holder->removeChildren();
    const HostessRoom room = m_hooks.room ? m_hooks.room() : HostessRoom{};
    m_className.clear();
    // Room 7 gives "hostess_7.png" for variant 1 and "hostess_7_2.png" for variant 2.
    m_picturePath = "mobile/hostess/hostess_" + std::to_string(room.roomId) +
                    (variant > 1 ? "_" + std::to_string(variant) : std::string()) + ".png";
    if (m_hooks.loadImage) m_loader = m_hooks.loadImage(m_picturePath, m_holder, m_holder->width(), m_holder->height());
}

void PanelHostess::reset() {
    const HostessRoom room = m_hooks.room ? m_hooks.room() : HostessRoom{};
    const bool changed = !m_lastRoomId || *m_lastRoomId != room.roomId;
    m_lastRoomId = room.roomId;
    // The same room keeps its hostess, so her clip is not restarted at each reset. The disco room
    // is refilled every time because its class name also depends on the kind of day.
    if (changed || room.disco) {
        const bool tutorial = m_hooks.tutorialShowing && m_hooks.tutorialShowing();
        if (tutorial || room.roomId == 0) {
            takeFrameOff();
        } else {
            putFrameBack();
            fill();
        }
    }
    updatePrize();
    if (m_slots) {
        const int level = m_hooks.level ? m_hooks.level() : 1;
        // A level equal to the slot room's is enough. Without the level hook the button is
        // enabled.
        m_slots->setEnabled(!m_hooks.slotRoomLevel || level >= m_hooks.slotRoomLevel());
    }
    if (m_help) {
        const bool pandaTutorial = m_hooks.pandaTutorialShowing && m_hooks.pandaTutorialShowing();
        m_help->content()->setVisible((room.type == TYPE_PUPPIES || room.type == TYPE_PANDA) && !pandaTutorial);
    }
    checkConditionsForAdIcon();
}

void PanelHostess::optionsShown(bool shown) {
    const HostessRoom room = m_hooks.room ? m_hooks.room() : HostessRoom{};
    setVisible("pandaGuaranteed", shown && room.type == TYPE_PANDA);
    m_optionsShown = shown;
    if (m_store) m_store->content()->setVisible(shown && m_storeReady);
    if (m_slots) m_slots->content()->setVisible(shown);
    // The web panda hostess goes back to her first frame whenever the options come up.
    if (shown && !m_hooks.mobile && room.panda)
        if (auto clip = getHostessWeb()) clip->gotoAndStop(1);
    checkConditionsForAdIcon();
}

void PanelHostess::checkConditionsForAdIcon() {
    if (m_ad) m_ad->content()->setVisible(m_optionsShown && m_hooks.adAvailable && m_hooks.adAvailable());
}

bool PanelHostess::adButtonShown() const { return m_ad && m_ad->content()->visible(); }

std::array<int, 5> PanelHostess::thresholdsOf(const rt::XmlDocument* payTable) {
    std::array<int, 5> out{};
    if (!payTable) return out;
    // The element is searched for at any depth first, then directly under the root. A missing
    // element or attribute leaves 0, a threshold that no level of 1 or more meets.
    const auto found = payTable->root().descendants("levels");
    const rt::XmlNode levels = !found.empty() ? found.front() : payTable->root().child("levels");
    if (!levels.valid()) return out;
    for (int k = 1; k <= 5; ++k)
        out[static_cast<std::size_t>(k - 1)] = static_cast<int>(levels.attributeDouble("level" + std::to_string(k), 0));
    return out;
}

int PanelHostess::prizeFor(int level, const std::array<int, 5>& thresholds, const rt::XmlDocument* payTable) {
    int prize = DEFAULT_PRIZE;
    if (!payTable) return prize;
    rt::XmlNode icon;
    for (const auto& node : payTable->root().descendants("icon"))
        if (node.attribute("symbol") == "coins4") {
            icon = node;
            break;
        }
    if (!icon.valid()) return prize;
    // Running from 5 down to 1 lets the lowest matching threshold win. With thresholds 10, 20, 30,
    // 40, 50 and level 25, steps 5, 4 and 3 match and "amount3" is the result; level 60 matches
    // none and keeps DEFAULT_PRIZE. A missing amount leaves the prize found so far.
    for (int k = 5; k >= 1; --k)
        if (level <= thresholds[static_cast<std::size_t>(k - 1)])
            prize = static_cast<int>(icon.attributeDouble("amount" + std::to_string(k), prize));
    return prize;
}

std::string PanelHostess::prizeText(int prize) {
    std::string digits = std::to_string(prize);
    // The minus sign is not counted as a digit: -500 stays "-500", while -1500 becomes "-1,500".
    const std::size_t start = digits.front() == '-' ? 1 : 0;
    if (digits.size() - start >= 4) digits.insert(digits.size() - 3, ",");
    return digits;
}

void PanelHostess::updatePrize() {
    const int level = m_hooks.level ? m_hooks.level() : 1;
    // The local pointer keeps the table alive while prizeFor() reads it.
    auto table = m_hooks.payTable ? m_hooks.payTable() : nullptr;
    m_prize = prizeFor(level, m_thresholds, table.get());
    m_prizeText = prizeText(m_prize);
    if (m_slots) m_slots->setFieldText(m_prizeText, "value");
}

} // namespace bingo::round
