#include "bonus/SpinGameManager.h"

#include <algorithm>
#include <cmath>

#include "bonus/DailyBonus.h"
#include "bonus/EventManager.h"
#include "bonus/draws/RandomSource.h"
#include "bonus/Spins.h"
#include "bonus/draws/WheelDraw.h"
#include "framework/dev/Dev.h"
#include "runtime/core/EmptyHook.h"
#include "service/Save.h"

namespace bonus {

namespace {
const std::vector<std::int64_t> kNoBounds{0};
const std::vector<WheelPrize> kNoPrizes;

// The app fills every grant: an empty one is a wiring fault.
void logUnset(const std::string& grant) { rt::emptyHook("prize wheel: grants." + grant); }
} // namespace

SpinGameManager::SpinGameManager(WheelContext context) : m_ctx(std::move(context)) {}

bool SpinGameManager::init(const rt::XmlNode& rewards, const rt::XmlNode& gameData) {
    const rt::XmlNode settings = gameData ? gameData.child("wheel_settings") : rt::XmlNode();
    const std::string room = settings ? settings.attribute("wheel_collectibles_room_number") : "";
    try {
        std::size_t used = 0;
        const unsigned long id = room.empty() ? 0 : std::stoul(room, &used);
        m_collectibleRoom = room.empty() || used != room.size() || id > UINT32_MAX ? 0 : static_cast<std::uint32_t>(id);
    } catch (const std::exception&) {
        m_collectibleRoom = 0;
    }
    if (m_ctx.save) {
        nlohmann::json& paid = m_ctx.save->getAttribute("isfreeSpinPaidOut", nullptr);
        if (paid.is_null()) m_ctx.save->setAttribute("isfreeSpinPaidOut", 0);
    }
    std::string reason;
    m_rewards = WheelRewards::read(rewards, &reason);
    if (!m_rewards) fw::Dev::log("wheelRewards refused, the wheel offers no turn: " + reason);
    return ready();
}

void SpinGameManager::topBarReady() {
    if (!m_ctx.addPageCallback) return;
    auto button = [this, alive = m_life.token()](bool show, const char* line) {
        return [this, alive, show, line](const nlohmann::json&) {
            if (!rt::alive(alive)) return nlohmann::json();
            fw::Dev::log(line);
            setCanShowIAButton(show);
            return nlohmann::json();
        };
    };
    if (!m_ctx.addPageCallback("showIAButton", button(true, "showIAButton"))) return;
    fw::Dev::log("topBarReady");
    m_ctx.addPageCallback("hideIAButton", button(false, "hideIAButton"));
    m_ctx.addPageCallback("adIncomplete", [](const nlohmann::json&) {
        fw::Dev::log("adInComplete");
        return nlohmann::json();
    });
}

void SpinGameManager::setCanShowIAButton(bool on) {
    m_canShowIAButton = on;
    if (m_ctx.adButtonChanged) m_ctx.adButtonChanged();
}

bool SpinGameManager::hasWheelCollectionExpired() const {
    return !m_ctx.isRoomExpired || m_ctx.isRoomExpired(static_cast<std::int32_t>(m_collectibleRoom));
}

const std::vector<std::int64_t>& SpinGameManager::rangeOfNumbers() const {
    return m_rewards ? m_rewards->bounds : kNoBounds;
}

std::optional<std::size_t> SpinGameManager::getIndex(std::int64_t r) const {
    return m_rewards ? m_rewards->index(r) : std::nullopt;
}

const std::vector<WheelPrize>& SpinGameManager::getRandomPrizes() {
    m_shortListed.clear();
    if (!m_rewards || !m_ctx.random) return kNoPrizes;
    RandomSource* random = m_ctx.random;
    const auto turn = WheelDraw::draw(*m_rewards, hasWheelCollectionExpired(),
                                      [random](std::int64_t min, std::int64_t max) { return random->between(min, max); });
    if (!turn) return kNoPrizes;  // cannot happen: a read document always draws
    m_shortListed = turn->prizes(*m_rewards);
    m_selected = m_shortListed.back();
    return m_shortListed;
}

void SpinGameManager::takeTurn(const rt::Lifetime& owner, std::function<void(std::optional<WheelTurn>)> done) {
    const std::function<void(std::optional<WheelTurn>)> answer = owner.guard(std::move(done));
    if (!m_rewards || !m_ctx.spins) {
        fw::Dev::log("prize wheel: no turn without its rewards document");
        return answer(std::nullopt);
    }
    if (m_ctx.spins->count() <= 0) return answer(std::nullopt);
    const std::uint64_t number = ++m_turnsAsked;
    const bool asked = m_ctx.askTurn && m_ctx.askTurn(m_life.guard([this, answer, number](const WheelAnswer& told) {
        if (m_givenUp.erase(number) > 0) return lateTurn(number, told);
        if (told.balance && m_ctx.serviceBalance) m_ctx.serviceBalance(*told.balance);
        std::optional<WheelTurn> turn = mirrorTurn(told);
        followServiceSpins(told);
        answer(std::move(turn));
    }));
    if (asked) return;
    fw::Dev::log("prize wheel: no game service to draw the turn");
    answer(std::nullopt);
}

// Given up on: the wheel no longer waits for the turn, so nothing of it is
// shown. Its answer is still the service's latest word (one session answers
// in the order it draws): its balance is taken, the spin it spent and the
// prize it paid are mirrored, and the spin count follows what it still owes;
// kept out, the tickets, power-up or spins it recorded would never reach the
// player.
void SpinGameManager::lateTurn(std::uint64_t number, const WheelAnswer& answer) {
    fw::Dev::log("prize wheel: the answer to turn " + std::to_string(number) +
                 " came after the wheel gave it up; not shown, its prize credited");
    if (answer.balance && m_ctx.serviceBalance) m_ctx.serviceBalance(*answer.balance);
    mirrorTurn(answer);
    followServiceSpins(answer);
    if (m_ctx.bus) m_ctx.bus->dispatchChangeInSpinCount();
}

void SpinGameManager::giveUpTurn() {
    m_givenUp.insert(m_turnsAsked);
    rt::callHook(m_ctx.turnGivenUp, "prize wheel: turnGivenUp");
}

// A daily free spin credited is taken by the first turn the service pays
// after it, shown or not: the next one is due a day from here, and none is
// held back waiting for a turn the player may never see.
void SpinGameManager::freeSpinTurned() {
    if (!m_ctx.save) return;
    const nlohmann::json& paid = m_ctx.save->getAttribute("isfreeSpinPaidOut", nullptr);
    if (!(paid.is_number() && paid.get<double>() != 0) && !(paid.is_boolean() && paid.get<bool>())) return;
    if (m_ctx.daily) m_ctx.daily->saveLastReceivedSpin();
    m_ctx.save->setAttribute("isfreeSpinPaidOut", 0);
}

void SpinGameManager::followServiceSpins(const WheelAnswer& answer) {
    if (!answer.spinsLeft || *answer.spinsLeft < 0) return;
    const std::int32_t mine = m_ctx.spins->count();
    if (*answer.spinsLeft >= mine) return;
    // Spins the service would not turn are none: counting them would leave a
    // spin button that is refused at every click.
    fw::Dev::log("prize wheel: the service owes " + std::to_string(*answer.spinsLeft) + " turns, not " + std::to_string(mine));
    m_ctx.spins->setCount(*answer.spinsLeft);
}

std::optional<WheelTurn> SpinGameManager::mirrorTurn(const WheelAnswer& answer) {
    const std::string& slots = answer.slots;
    if (slots.empty()) {
        fw::Dev::log("prize wheel: the service refused the turn");
        return std::nullopt;
    }
    const auto told = WheelDraw::parse(slots, *m_rewards);
    if (!told) {
        // The service spent the spin, but its slots are not this wheel's: the
        // next load of the record brings the counts the service kept.
        fw::Dev::log("prize wheel: the service's turn \"" + slots + "\" is not one of this wheel's");
        return std::nullopt;
    }
    if (!m_ctx.spins->spend()) fw::Dev::log("prize wheel: the service spent a spin this client did not count");
    freeSpinTurned();
    WheelTurn turn;
    turn.id = m_nextTurn++;
    turn.slots = told->prizes(*m_rewards);
    turn.reward = turn.slots.back();
    m_selected = turn.reward;
    rewardPlayer(turn.reward);
    return turn;
}

void SpinGameManager::rewardPlayer(const WheelPrize& prize) {
    const WheelGrants& g = m_ctx.grants;
    if (prize.type == REWARD_TYPE_COINS) {
        if (g.coins) g.coins(prize.quantity);
        else logUnset("coins");
    } else if (prize.type == REWARD_TYPE_POWER_UPS) {
        if (g.powerUp) g.powerUp(prize.rewardItem);
        else logUnset("powerUp");
    } else if (prize.type == REWARD_TYPE_TICKETS) {
        if (g.tickets) g.tickets(prize.quantity);
        else logUnset("tickets");
    } else if (prize.type == REWARD_TYPE_COLLECTIBLE) {
        if (g.collectible) g.collectible(prize.key);
        else logUnset("collectible");
    } else if (prize.type == REWARD_TYPE_SPINS) {
        if (m_ctx.spins) m_ctx.spins->add(prize.quantity);
    }
}

bool SpinGameManager::creditIncentiveAd(const std::string& adId) {
    if (adId.empty() || !m_creditedAds.insert(adId).second) {
        fw::Dev::log("incentive ad \"" + adId + "\": already rewarded");
        return false;
    }
    if (!m_ctx.spins || !m_ctx.spins->add(1)) return false;
    if (m_ctx.bus) m_ctx.bus->dispatchChangeInSpinCount();
    return true;
}

std::string SpinGameManager::getRewardIconPath(const WheelPrize& prize) const {
    const std::string folder = "content/facebook/incentiveAdRewards/";
    if (prize.type == REWARD_TYPE_COLLECTIBLE) {
        const std::string file = m_ctx.itemFile ? m_ctx.itemFile(prize.key) : "";
        return "content/facebook/collection/room_" + std::to_string(m_collectibleRoom) + "/" + file;
    }
    if (prize.type == REWARD_TYPE_COINS) return folder + "coin.png";
    if (prize.type == REWARD_TYPE_POWER_UPS) return folder + prize.rewardItem + ".png";
    if (prize.type == REWARD_TYPE_TICKETS) return folder + "tickets.png";
    if (prize.type == REWARD_TYPE_SPINS) return folder + "spin.png";
    return "sss";
}

std::string SpinGameManager::getRewardShortName(const std::string& type) {
    if (type == REWARD_TYPE_COINS) return "CN";
    if (type == REWARD_TYPE_POWER_UPS) return "PW";
    if (type == REWARD_TYPE_TICKETS) return "TK";
    if (type == REWARD_TYPE_COLLECTIBLE) return "CI";
    if (type == REWARD_TYPE_SPINS) return "SP";
    return "";
}

} // namespace bonus
