// What a notification gift's popup redeems and credits through: the
// service's redemption over the session room, the record's list of the
// gifts already credited, and the reward in the wallet with the top bar's
// counter drawn again.
#include <memory>
#include <string>
#include <vector>

#include "app/WiredNeighbours.h"
#include "app/lobby/CreditedGifts.h"
#include "app/lobby/EntryChainNeighbours.h"
#include "app/lobby/LobbyModule.h"
#include "framework/dev/Dev.h"
#include "framework/time/TimeStamp.h"
#include "lobby/NotificationGiftPopup.h"
#include "runtime/data/TextSplit.h"
#include "service/Session.h"

namespace bingo {

namespace {

// The record's list of the notification gifts credited to the player.
constexpr const char* kCreditedGifts = "notificationGiftsCredited";

} // namespace

std::shared_ptr<const lobby::GiftServices> LobbyModule::giftServices() {
    auto g = std::make_shared<lobby::GiftServices>();
    const auto n = m_entryNeighbours;
    // A power-up gift's ids, as the service drew them with the redemption.
    auto toldPowerUps = std::make_shared<std::vector<std::string>>();
    // The gifts this player's record says were credited: a gift the service
    // tells again (its first answer lost) is credited only if it is not one.
    // The list keeps the weeks the service may tell a gift again (see
    // CreditedGifts), and is written shorter whenever it is read longer.
    const auto credited = [n](const std::string& giftId, bool mark) {
        if (!n || !n->startup || !n->startup->hasRecord()) return false;
        const double now = fw::TimeStamp::utcTime();
        const nlohmann::json stored = n->startup->attribute(kCreditedGifts, nlohmann::json::array());
        nlohmann::json list = keptCreditedGifts(stored, now);
        const bool listed = creditedGiftListed(list, giftId);
        if (mark && !listed) list = withCreditedGift(list, giftId, now);
        if (list != stored) n->startup->setAttribute(kCreditedGifts, list, false);
        return listed;
    };
    g->redeem = [toldPowerUps, credited](const std::string& giftId, std::function<void(bool, int, long long)> done) {
        svc::Session* session = svc::Session::instance();
        if (!session || !session->connected()) {
            fw::Dev::log("gift notification: no session room; the gift " + giftId + " is not redeemed");
            return done(false, -1, 0);
        }
        session->ask(gs::Message("redeemGiftNotification").addString(giftId), "giftNotificationRedeemed", giftId,
                     [done, toldPowerUps, credited, giftId](const gs::Message& answer) {
                         const std::string told = answer.stringAt(4).value_or("");
                         *toldPowerUps = told.empty() ? std::vector<std::string>{} : rt::splitText(told, ",");
                         const bool granted = answer.boolAt(1).value_or(false);
                         const bool again = answer.boolAt(5).value_or(false);
                         if (granted && again && credited(giftId, false)) {
                             fw::Dev::log("gift notification: the gift " + giftId + " was credited before");
                             return done(false, -1, 0);
                         }
                         if (granted) credited(giftId, true);
                         done(granted, answer.intAt(2).value_or(-1), answer.intAt(3).value_or(0));
                     });
    };
    g->credit = [n, toldPowerUps](int type, long long amount) {
        if (!n || !n->economy || !n->economy->hasWallet() || amount <= 0)
            return fw::Dev::log("gift notification: no wallet; the gift is not credited");
        const std::string counter = n->economy->creditGift(type, amount, *toldPowerUps);
        if (!counter.empty() && n->lobby) n->lobby->refreshTopBar(counter);
    };
    g->lobbyContinue = [this] { continueLobbyPopups(); };
    return g;
}

} // namespace bingo
