// The phone's swipe tutorial (its intro and its demo cards) and its Back
// key, as the play world offers them.
#include <algorithm>
#include <array>
#include <memory>
#include <numeric>

#include "framework/context/AppContext.h"
#include "round/cards/PatternDescription.h"
#include "round/world/BingoWorld.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"

namespace bingo::round {

void BingoWorld::tryToDisplaySwipeTutorial(bool force) {
    BingoWorld* world = s_current;
    if (!world) return;
    const WorldServices& s = world->m_services;
    if (!s.mobile || s.ipad) return;
    const SwipeTutorialHooks& t = s.swipeTutorial;
    const bool allowed = force || !t.canDisplay || t.canDisplay();
    // Without the tutorial's stored flag the tutorial counts as done.
    const bool done = !t.done || t.done();
    if (!allowed || done || s_swipeHostessDisplayed || !t.openIntro) return;
    s_swipeHostessDisplayed = true;
    t.openIntro();
}

bool BingoWorld::swipeTutorialShowing() const {
    if (!m_services.mobile) return false;
    // The room reads the same flag when it decides on the extra-balls offer.
    if (m_room.host().tutorial().swipeTutorial) return true;
    return m_services.swipeTutorial.showing && m_services.swipeTutorial.showing();
}

std::vector<std::string> BingoWorld::swipeNumbers(std::mt19937_64& random) {
    std::vector<std::string> out;
    for (int card = 0; card < 4; ++card) {
        std::string text;
        for (int c = 1; c <= 5; ++c) {
            std::array<int, 15> column{};
            std::iota(column.begin(), column.end(), (c - 1) * 15 + 1);
            std::shuffle(column.begin(), column.end(), random);
            for (int r = 0; r < 5; ++r) {
                if (!text.empty()) text += ',';
                text += std::to_string(column[static_cast<std::size_t>(r)]);
            }
        }
        out.push_back(std::move(text));
    }
    return out;
}

void BingoWorld::addFourCardsSwipe(int cards) {
    cards = std::clamp(cards, 1, 4);
    removeFourCards();
    // Demo cards: nothing they do reaches the room or the player's collections.
    FourCardsSetup s;
    s.device = m_services.device;
    s.avoidCollectibles = true;
    s.room.cell.type = m_room.type;
    s.room.cell.roomId = m_room.roomId;
    s.room.cell.cardsBought = cards;
    const std::string description = m_services.patternDescription ? m_services.patternDescription() : "";
    s.patterns = PatternDescription::parse(description);
    s.checkDescription = m_services.patternDescription;
    s.playSound = m_services.playSound;
    s.later = [this](double ms, std::function<void()> f) { m_loop.setTimeout(ms, m_life.guard(std::move(f))); };
    s.hooks.later = s.later;
    s.hooks.cell.playSound = m_services.playSound;
    s.hooks.now = [this] { return m_loop.nowMs(); };
    m_swipeCollectibles = {};
    m_fourCards = std::make_unique<FourCards>(cards, swipeNumbers(m_random), std::move(s), m_swipeCollectibles, m_random);

    resetWinnersBoard();
    if (m_powerUpPanel) m_powerUpPanel->reset();
    add(WINNERS);
    add(POWER_UP_PANEL);
    auto holderLayer = layer(FOUR_CARDS);
    holderLayer->setAlpha(1);
    add(FOUR_CARDS);
    if (m_services.drawsPanels) makeCardsView(*holderLayer);
    remove(BUY_CARDS);
    if (m_hostess) m_hostess->optionsShown(false);
    raise(SETTINGS_BOX);
    notify();
}

void BingoWorld::removeFourCardsSwipe() {
    removeFourCards();
    m_options.removeSwipe();
    putPanelBack();
    remove(POWER_UP_PANEL);
    remove(WINNERS);
    checkDepth();
    notify();
}

void BingoWorld::installBackKey() {
    if (!fw::AppContext::exists()) return;
    rt::Stage& stage = fw::AppContext::current().stage();
    if (stage.hasEventListener(rt::KeyboardEvent::KEY_DOWN)) return;
    // The handler serves every later world too: it holds the hooks of the
    // world that installed it, never the world itself, and lives as long as
    // the application.
    static rt::Lifetime forTheRun;
    stage.addEventListener(rt::KeyboardEvent::KEY_DOWN, forTheRun, [hooks = m_services.backKey](rt::Event& e) {
        auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
        if (!key || key->keyCode != BACK_KEY_CODE) return;
        if (hooks.mainMenuShown && hooks.mainMenuShown()) return;
        e.preventDefault();
        if (hooks.lobbyAction) hooks.lobbyAction();
    });
}

} // namespace bingo::round
