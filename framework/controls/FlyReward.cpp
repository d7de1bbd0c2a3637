/*
 * Plays the clips of the rewards that have an amount and hands control back through a callback
 * that runs once. Construction only stores the amounts; init looks up the clips, constructed
 * starts or removes them, and the first to end leads through onAnimationDone to finish. Without
 * content, finish is posted to the loop instead, so the callback never runs inside construction.
 */
#include "framework/controls/FlyReward.h"

#include "framework/context/AppContext.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/screens/UIManager.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"

namespace fw {

FlyReward::FlyReward(int coins, int tickets, int powerUps, Callback callBack)
    : BingoUIScreen(contentProps()), m_callBack(std::move(callBack)), m_coins(coins), m_tickets(tickets),
      m_powerUps(powerUps) {}

PropertySet FlyReward::contentProps() {
    // An error while fetching the art ends here as an empty set, so the object is still made and
    // constructed takes its path without content.
    try {
        return fromLibrary("ui", "flyReward", UIManager::i()->popupContainer);
    } catch (const std::exception& e) {
        rt::debugOut(std::string("FlyReward: ") + e.what());
        return {};
    }
}

void FlyReward::init() {
    BingoUIScreen::init();
    if (!m_content) return;
    ClipUtil::stopAllTimelines(m_content.get());
    m_gettingCoin = m_content->getChildByNameAs<rt::MovieClip>("gettingCoin");
    m_gettingTicket = m_content->getChildByNameAs<rt::MovieClip>("gettingTicket");
    m_gettingPowerUp = m_content->getChildByNameAs<rt::MovieClip>("gettingPowerUp");
}

void FlyReward::constructed() {
    BingoUIScreen::constructed();
    if (!m_content) {
        // Nothing to show: hand control back so the owner's popup closes.
        AppContext::current("FlyReward").loop().post(lifetime().guard([this] { finish(); }));
        return;
    }
    const std::pair<std::shared_ptr<rt::MovieClip>*, int> plays[] = {
        {&m_gettingCoin, m_coins}, {&m_gettingTicket, m_tickets}, {&m_gettingPowerUp, m_powerUps}};
    for (auto [clip, amount] : plays) {
        if (!*clip) continue;
        if (amount > 0) {
            ClipUtil::playOnce(*clip, lifetime().guard([this](rt::MovieClip&) { onAnimationDone(); }));
        } else {
            // A reward without an amount must not show its art; clearing the pointer also makes
            // onAnimationDone pass over it.
            m_content->removeChild(**clip);
            clip->reset();
        }
    }
}

void FlyReward::onAnimationDone() {
    if (!m_content) return;
    for (auto* clip : {&m_gettingCoin, &m_gettingTicket, &m_gettingPowerUp}) {
        if (!*clip) continue;
        // The handler comes off every remaining clip, so a slower one cannot report a second end.
        ClipUtil::removePlayOnceEvent(**clip);
        if ((*clip)->parent() == m_content.get()) m_content->removeChild(**clip);
    }
    finish();
}

void FlyReward::finish() {
    if (!m_callBack) return;
    // Emptying the member before the call makes a repeated or nested finish return at the check
    // above.
    Callback callBack = std::move(m_callBack);
    m_callBack = {};
    // Keeps this object alive if the callback drops the last other reference to it, as it is still
    // needed below.
    auto self = std::static_pointer_cast<BaseUIScreen>(shared_from_this());
    callBack();
    // The fly-in leaves the popup layer whether or not it was listed as a
    // popup (it sits there from its making on); a listed one also leaves
    // the list.
    UIManager* manager = UIManager::i();
    const auto* listed = manager ? &manager->popupScreens() : nullptr;
    if (listed && *listed && std::find((*listed)->begin(), (*listed)->end(), self) != (*listed)->end()) {
        manager->removePopupScreen(self);
    } else {
        self->removeFromParent();
        self->destroy();
    }
}

void FlyReward::destroy() {
    if (m_content) {
        m_gettingCoin.reset();
        m_gettingTicket.reset();
        m_gettingPowerUp.reset();
        m_coins = m_tickets = m_powerUps = 0;
        m_callBack = {};
    }
    BingoUIScreen::destroy();
}

} // namespace fw
