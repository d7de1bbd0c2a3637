#include "standins/gameservice/service/SessionRoom.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "standins/gameservice/service/GiftBoxes.h"
#include "standins/gameservice/service/GiftRecords.h"
#include "standins/gameservice/service/GiftRedemptions.h"

#include "runtime/data/TextSplit.h"
#include "standins/gameservice/client/HashHexa.h"
#include "standins/gameservice/service/CoinCauses.h"
#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/CollectionPurchases.h"
#include "standins/gameservice/service/DailyBonusClaims.h"
#include "standins/gameservice/service/DailySpinnerSpins.h"
#include "standins/gameservice/service/GiftedCopies.h"
#include "standins/gameservice/service/ShareRecords.h"
#include "standins/gameservice/service/CampaignRewards.h"
#include "standins/gameservice/service/WelcomePowerUps.h"
#include "standins/gameservice/service/PaidCoinCauses.h"
#include "standins/gameservice/service/PowerUpPacks.h"
#include "standins/gameservice/service/PrizeWheelTurns.h"
#include "standins/gameservice/service/ServiceError.h"
#include "standins/gameservice/service/SlotMachineSpins.h"
#include "standins/gameservice/service/StorePromotion.h"
#include "standins/gameservice/service/VipLevels.h"
#include "standins/gameservice/service/WeeklyBingos.h"
#include "standins/gameservice/service/WeeklyRewards.h"

namespace gs {

namespace {

constexpr std::size_t kFriendsPerMessage = 100;

// The ids of a comma-separated list; none for an empty text.
std::vector<std::string> idList(const std::string& text) {
    return text.empty() ? std::vector<std::string>{} : rt::splitText(text, ",");
}

std::string join(const std::vector<std::string>& parts, const char* sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
    return out;
}

bool allText(const Message& m) {
    for (const MessageField& f : m.fields())
        if (!std::holds_alternative<std::string>(f)) return false;
    return true;
}

// A stored counter as a whole non-negative number, 0 when it is not one.
std::uint64_t counter(const Value* v) {
    if (!v) return 0;
    auto n = v->asNumber();
    return n && *n > 0 ? static_cast<std::uint64_t>(*n) : 0;
}

} // namespace

std::optional<std::string> SessionRoom::refuseJoin(const std::string& userId, const TextMap&) {
    const std::string& id = m_host.roomId();
    if (id.rfind("ss_", 0) != 0) return "A session room is named \"ss_\" and the session name";
    std::string name = id.substr(3);
    if (!name.empty() && (userId == name || userId == "fb" + name || userId == "mb" + name)) return std::nullopt;
    return "This session belongs to another player";
}

void SessionRoom::reject(const RoomMember& member, const Message& message, const std::string& why) {
    if (!m_host.mayLog(member.id)) return;
    m_context.errorLog.write({member.userId, "SessionMessageRejected", "\"" + message.type() + "\": " + why,
                              m_host.roomId(), {}},
                             m_context.nowMs());
}

void SessionRoom::onMessage(const RoomMember& member, const Message& message) {
    const std::string& type = message.type();
    std::size_t n = message.size();
    auto expect = [&](bool ok) {
        if (!ok) reject(member, message, "wrong field count or type");
        return ok;
    };
    try {
        if (type == "keepAlive") {
            // Nothing to answer: the message keeps the connection in use.
        } else if (type == "changeCoins") {
            if (expect((n == 2 || n == 3) && allText(message))) changeCoins(member, message);
        } else if (type == "getFriendsData") {
            if (expect(n == 1 && allText(message))) friendsData(member, message);
        } else if (type == "getRoomsData" || type == "getRoomsDataWeb") {
            if (expect(n == 2 && allText(message))) roomsData(member, message);
        } else if (type == "getPushNotificationsInfo") {
            if (expect(n == 0))
                m_host.send(member.id, Message("getPushNotificationsInfo").addString(m_context.settings.giftNotifications));
        } else if (type == "buyedPromotion") {
            if (expect(n == 0))
                m_context.db.prepare("INSERT INTO promotion_purchases(user, time_ms) VALUES(?, ?)")
                    .bind(1, member.userId)
                    .bind(2, m_context.nowMs())
                    .run();
        } else if (type == "initHalvex") {
            if (expect(n == 0)) initHalvex(member);
        } else if (type == "halvexReward") {
            if (expect(n == 0)) halvexReward(member, message);
        } else if (type == "confirmCustomGift") {
            if (expect(n == 1 && allText(message))) confirmCustomGift(member, message);
        } else if (type == "redeemGiftNotification") {
            if (expect(n == 1 && allText(message))) redeemGiftNotification(member, message);
        } else if (type == "claimStorePromotion") {
            if (expect(n == 0)) claimStorePromotion(member);
        } else if (type == "giftSent") {
            if (expect(n == 3 && allText(message))) giftSent(member, message);
        } else if (type == "claimGift") {
            if (expect(n == 1 && allText(message))) claimGift(member, message);
        } else if (type == "spinSlotMachine") {
            if (expect((n == 2 || (n == 3 && message.boolAt(2))) && message.stringAt(0) && message.intAt(1)))
                spinSlotMachine(member, message);
        } else if (type == "slotMachineFreeSpins") {
            if (expect(n == 1 && allText(message))) slotMachineFreeSpins(member, message);
        } else if (type == "turnWheel") {
            if (expect(n == 1 && allText(message))) turnWheel(member, message);
        } else if (type == "spinDailySpinner") {
            if (expect(n == 1 && allText(message))) spinDailySpinner(member, message);
        } else if (type == "collectDailyBonus") {
            if (expect(n == 5 && message.stringAt(0) && message.stringAt(1) && message.boolAt(2) && message.intAt(3) &&
                       message.stringAt(4)))
                collectDailyBonus(member, message);
        } else if (type == "collectWeeklyReward") {
            if (expect((n == 2 || n == 3) && allText(message))) collectWeeklyReward(member, message);
        } else if (type == "buyCollectionItem") {
            // A third field "bingoMedals" buys a rare item with the player's medals.
            if (expect((n == 2 || (n == 3 && message.stringAt(2) == "bingoMedals")) && allText(message))) {
                const std::string request = *message.stringAt(0), key = *message.stringAt(1);
                const CollectionPurchase bought = n == 3 ? buyRareCollectionItem(m_context, member.userId, request, key)
                                                         : buyCollectionItem(m_context, member.userId, request, key);
                if (!bought.paid) reject(member, message, bought.refusal);
                m_host.send(member.id, collectionPurchaseAnswer(request, key, bought));
            }
        } else if (type == "claimSharePowerUps") {
            if (expect(n == 2 && allText(message))) claimSharePowerUps(member, message);
        } else if (type == "claimWelcomePowerUps") {
            if (expect(n == 2 && allText(message))) claimWelcomePowerUps(member, message);
        } else if (type == "claimCampaignReward") {
            if (expect(n == 2 && allText(message))) claimCampaignReward(member, message);
        } else if (type == "evaluateVip") {
            if (expect(n == 1 && allText(message)))
                m_host.send(member.id, Message("vipLevel")
                                           .addString(*message.stringAt(0))
                                           .addInt(static_cast<std::int32_t>(evaluateVipLevel(m_context, member.userId))));
        } else if (type == "openGiftBoxes") {
            if (expect(n == 1 && allText(message))) openGiftBoxes(member, message);
        } else if (type == "sessionRemove") {
            if (expect(n == 0)) sessionRemove(member);
        } else {
            reject(member, message, "unknown message type");
        }
    } catch (const std::exception& e) {
        reject(member, message, e.what());
    }
}

void SessionRoom::changeCoins(const RoomMember& member, const Message& message) {
    std::string encoded = *message.stringAt(0);
    std::string reason = *message.stringAt(1);
    auto change = decodeHashHexa(encoded);
    std::string stamp = message.size() == 3 ? *message.stringAt(2) : change ? std::to_string(change->stampMs) : "";
    auto answer = [&](const char* type) {
        std::int64_t balance = m_context.vault.coins(member.userId);
        m_host.send(member.id, Message(type).addInt(static_cast<std::int32_t>(std::min<std::int64_t>(balance, INT32_MAX)))
                                   .addString(stamp));
    };
    if (!change) {
        reject(member, message, "undecodable coin change '" + encoded + "'");
        answer("coinsError");
        return;
    }
    try {
        // A resent change (a stamp applied before) was accounted for then.
        m_context.vault.applyCoinChange(member.userId, change->amount, change->stampMs, reason, m_context.nowMs(), [&] {
            checkCoinCause(member.userId, reason, change->amount, static_cast<std::int64_t>(change->stampMs));
            accountForCoinCharge(m_context, member.userId, reason, change->amount);
        });
        answer("changeCoins");
    } catch (const ServiceError& e) {
        if (m_host.mayLog(member.id))
            m_context.errorLog.write({member.userId, "Server Error changeCoins", e.what(), reason, {}}, m_context.nowMs());
        answer("coinsError");
    }
}

// A change is applied only for a cause the service knows, in the way that
// cause moves coins, and a credit only as far as the service's records pay
// for it.
void SessionRoom::checkCoinCause(const std::string& userId, const std::string& reason, std::int64_t amount,
                                 std::int64_t stampMs) {
    if (auto why = refuseCoinCause(reason, amount, m_context.settings.developerCheats))
        throw ServiceError(ErrorCode::InvalidRequest, "Refused: " + *why);
    matchCoinCredit(m_context, userId, reason, amount, stampMs);
}

void SessionRoom::friendsData(const RoomMember& member, const Message& message) {
    std::vector<std::string> ids = idList(*message.stringAt(0));
    if (ids.size() > kFriendsPerMessage) {
        reject(member, message, "more than 100 ids");
        return;
    }
    std::string self = member.userId.rfind("fb", 0) == 0 ? member.userId.substr(2) : "";
    std::vector<std::string> records;
    std::vector<std::string> xps;
    for (const std::string& idHex : ids) {
        auto uid = parseHex(idHex);
        if (!uid) continue;
        std::string decimal = std::to_string(*uid);
        // The player may name itself: its own slot on the board shows what
        // its friends are told of it. A client that does not name itself
        // finds no record it did not ask for.
        const bool own = !self.empty() && decimal == self;
        if (!own && (self.empty() || !m_context.verifier || !m_context.verifier->areFriends(self, decimal))) continue;
        auto stored = m_context.objects.load("PlayerObjects", "fb" + decimal);
        const DbObject* data = stored ? stored->props.getObject("data") : nullptr;
        if (!data && !own) continue;
        // The play time and the weeks' counts are the service's own, the
        // ones the daily and weekly bonuses are paid from: the "weeklyTime"
        // and the week counters ("w_") the friend's client wrote are its
        // display and are not passed on. Both weeks are always sent, so a
        // count the client keeps from an earlier read is overwritten. Sent
        // biased, as the stored counters a client reads.
        const BoardWeek week = boardWeek(m_context.db, "fb" + decimal, m_context.nowMs());
        std::string record = hex(*uid) + "," + hex(static_cast<std::uint64_t>(week.playedSeconds));
        for (const auto& [start, bingos] : week.weeks)
            record += "," + hex(static_cast<std::uint64_t>(start)) + "&" +
                      hex(static_cast<std::uint64_t>(Ledger::kCounterBias + bingos));
        records.push_back(record);
        xps.push_back(std::to_string(data ? counter(data->find("xp")) : 0));
    }
    m_host.send(member.id, Message("getFriendsData").addString(join(records, "|")).addString(join(xps, ",")));
}

void SessionRoom::roomsData(const RoomMember& member, const Message& message) {
    std::set<std::string> on = m_context.catalogue.switchedOn(m_context.nowMs() / 1000);
    std::vector<std::string> answer;
    for (const std::string& id : idList(*message.stringAt(0)))
        if (on.count(id)) answer.push_back(id);
    m_host.send(member.id, Message("getRooms").addString(join(answer, ",")));
}

void SessionRoom::onLeave(const RoomMember& member) {
    m_adsStarted.erase(member.id);
    m_adsHandshaken.erase(member.id);
}

void SessionRoom::initHalvex(const RoomMember& member) {
    IncentiveAds* ads = m_context.incentiveAds;
    if (!ads || !ads->configured()) {
        if (m_host.mayLog(member.id))
            m_context.errorLog.write(
                {member.userId, "initHalvex", "incentive ads are not configured", m_host.roomId(), {}},
                m_context.nowMs());
        return;
    }
    // The client starts its incentive ads once per joined session: a
    // handshake repeated to fill the table with placements is refused.
    if (!m_adsHandshaken.insert(member.id).second) {
        reject(member, Message("initHalvex"), "the incentive ads of this session were started already");
        return;
    }
    m_adsStarted.insert(member.id);
    // A fresh placement for this player: a reward for it pays only once the
    // ad network has sent it, signed, to the "/incentivAd" endpoint.
    const IncentiveAdHandshake h = ads->issue(member.userId, m_context.nowMs());
    m_host.send(member.id, Message("halvexInitResponse")
                               .addString(member.userId)
                               .addString(h.placeguid)
                               .addString(h.timeStamp)
                               .addString(h.signature));
}

// A reward is answered only against a reward the ad network proved for this
// player and that has not been paid; a session that made no handshake, or a
// second claim for one ad, is refused as well.
void SessionRoom::halvexReward(const RoomMember& member, const Message& message) {
    if (!m_adsStarted.count(member.id)) {
        reject(member, message, "no incentive ad was started");
        return;
    }
    // The reward is taken and its spin (the ad's reward is one spin of the
    // prize wheel) recorded together, or neither.
    bool paid = false;
    {
        Transaction claim(m_context.db);
        if (m_context.incentiveAds && m_context.incentiveAds->claim(member.userId)) {
            m_context.ledger.record(member.userId, "incentive ad", Ledger::kSpins, 1);
            claim.commit();
            paid = true;
        }
    }
    if (!paid) {
        reject(member, message, "the ad network has sent no reward of this player that is still unpaid");
        return;
    }
    m_adsStarted.erase(member.id);
    m_host.send(member.id, Message("halvexRewardResponse"));
}

// A custom gift code is good once, for the player it was sent to.
void SessionRoom::confirmCustomGift(const RoomMember& member, const Message& message) {
    std::string code = *message.stringAt(0);
    m_context.db.prepare("UPDATE custom_gifts SET confirmed = 1 WHERE user = ? AND code = ? AND confirmed = 0")
        .bind(1, member.userId)
        .bind(2, code)
        .run();
    bool ok = m_context.db.changes() == 1;
    m_host.send(member.id, Message("customGiftConfirmed").addString(code).addBool(ok));
}

// A notification's gift, redeemed once per player (see GiftRedemptions).
// The answer carries the gift id, whether it was granted, the reward type
// and amount, and a power-up gift's ids (type 2): the service's draw, which
// the client adds and no others. Redeemed again, the first answer is told
// again, marked so (a sixth field).
void SessionRoom::redeemGiftNotification(const RoomMember& member, const Message& message) {
    const std::string gift = *message.stringAt(0);
    const GiftRedemption paid = gs::redeemGiftNotification(m_context, member.userId, gift);
    m_host.send(member.id, Message("giftNotificationRedeemed")
                               .addString(gift)
                               .addBool(paid.granted)
                               .addInt(paid.type)
                               .addInt(paid.amount)
                               .addString(joinPowerUpIds(paid.powerUps))
                               .addBool(paid.again));
}

// The store promotion's coins (see StorePromotion); a claim of a session of
// another build is answered not credited, and logged.
void SessionRoom::claimStorePromotion(const RoomMember& member) {
    const StorePromotionClaim claim = gs::claimStorePromotion(m_context, member.userId, member.joinData);
    if (!claim.refusal.empty()) reject(member, Message("claimStorePromotion"), claim.refusal);
    m_host.send(member.id, Message("storePromotionClaimed").addString("store").addBool(claim.credited).addInt(claim.coins));
}

// The sender names a request it sent: its id, the gift kind and the
// recipients' social ids. A collection item's gift takes the sender's copy
// for each recipient (GiftedCopies.h); a sender short of copies sends none.
void SessionRoom::giftSent(const RoomMember& member, const Message& message) {
    if (!m_context.gifts) return reject(member, message, "this service keeps no gifts");
    const std::string kind = *message.stringAt(1);
    std::vector<std::string> recipients;
    const std::string sender = member.userId.rfind("fb", 0) == 0 ? member.userId.substr(2) : std::string();
    for (const std::string& id : idList(*message.stringAt(2))) {
        // Gifts go between friends of the social network only.
        if (sender.empty() || (m_context.verifier && !m_context.verifier->areFriends(sender, id)))
            return reject(member, message, "a gift to " + id + ", who is not the sender's friend");
        recipients.push_back("fb" + id);
    }
    const std::string refusal = recordGiftSend(m_context, member.userId, *message.stringAt(0), kind, recipients);
    if (!refusal.empty()) reject(member, message, refusal);
}

// A recipient's claim: the answer says what the gift pays (coins go to the
// vault and power-ups to the ledger at the first claim) or why it pays
// nothing. The client only mirrors the coins it is told were paid.
// A power-up gift's ids are the service's draw, kept with the claim and
// told with each answer: the client adds those.
void SessionRoom::claimGift(const RoomMember& member, const Message& message) {
    const std::string request = *message.stringAt(0);
    GiftSends::Claim claim{"unknown", "", 0};
    std::vector<std::string> powerUps;
    Transaction tx(m_context.db);
    if (m_context.gifts) claim = m_context.gifts->claim(member.userId, request, m_context.nowMs(), m_context.grants);
    if (claim.status == "paid" && claim.kind == "power_ups") {
        if (m_context.draws)
            powerUps = payPowerUpPack(m_context.ledger, m_context.grants, *m_context.draws, member.userId, "gift",
                                      claim.amount, false);
        m_context.gifts->keepPowerUps(member.userId, request, powerUps);
    }
    if (claim.status == "again" && claim.kind == "power_ups") powerUps = m_context.gifts->powerUpsOf(member.userId, request);
    if (claim.status == "paid" && claim.kind == "tickets")
        m_context.ledger.record(member.userId, "gift", Ledger::kTickets, claim.amount);
    if (claim.status == "paid" && (claim.kind == "coins" || claim.kind == "send_ten_coins") && claim.amount > 0)
        m_context.vault.credit(member.userId, claim.amount, "gift", m_context.nowMs());
    // A collection item's gift gives the recipient the one item its kind names.
    if (claim.status == "paid" && claim.kind.rfind("collection_", 0) == 0 && claim.kind.size() > 11)
        recordCollectionItem(m_context.db, member.userId, claim.kind.substr(11), "gift " + request, m_context.nowMs());
    tx.commit();
    const std::string told = joinPowerUpIds(powerUps);
    m_host.send(member.id, Message("giftClaimed")
                               .addString(request)
                               .addString(claim.status)
                               .addString(claim.kind)
                               .addInt(static_cast<std::int32_t>(claim.amount))
                               .addString(told));
}

// The service draws the spin and pays it; the answer carries the drawn board
// and what was charged and paid, for the client to show. A refused spin
// charges nothing and says why.
void SessionRoom::spinSlotMachine(const RoomMember& member, const Message& message) {
    const std::string id = *message.stringAt(0);
    SlotSpin spin;
    try {
        const bool firstUse = message.size() == 3 && *message.boolAt(2);
        if (m_context.slotMachine) spin = m_context.slotMachine->spin(m_context, member.userId, *message.intAt(1), firstUse);
        else spin.refusal = "this service keeps no slot machine";
    } catch (const ServiceError& e) {
        spin = SlotSpin{};
        spin.refusal = e.what();
    }
    if (!spin.refusal.empty()) {
        spin.balance = m_context.vault.coins(member.userId);
        if (m_host.mayLog(member.id))
            m_context.errorLog.write({member.userId, "SlotMachineSpinRefused", spin.refusal, m_host.roomId(), {}},
                                     m_context.nowMs());
    }
    std::string board;
    if (spin.refusal.empty())
        for (const auto& reel : spin.board)
            for (std::int32_t cell : reel) board += (board.empty() ? "" : ",") + std::to_string(cell);
    m_host.send(member.id, Message("slotMachineSpun")
                               .addString(id)
                               .addString(board)
                               .addInt(static_cast<std::int32_t>(spin.charged))
                               .addInt(spin.win.line)
                               .addString(spin.win.symbol)
                               .addString(slotPrizeName(spin))
                               .addInt(static_cast<std::int32_t>(spin.prize.amount))
                               .addString(spin.prize.powerUpId)
                               .addInt(static_cast<std::int32_t>(std::min<std::int64_t>(spin.balance, INT32_MAX)))
                               .addString(spin.refusal));
}

// One turn of the prize wheel, drawn and paid here: the answer names the
// slots (the drawn prize's last) and what was paid, and the client shows it.
void SessionRoom::slotMachineFreeSpins(const RoomMember& member, const Message& message) {
    const std::int64_t owed = m_context.slotMachine ? m_context.slotMachine->freeSpinsOwed(m_context, member.userId) : 0;
    m_host.send(member.id, Message("slotMachineFreeSpins")
                               .addString(*message.stringAt(0))
                               .addInt(static_cast<std::int32_t>(std::clamp<std::int64_t>(owed, 0, INT32_MAX))));
}

void SessionRoom::turnWheel(const RoomMember& member, const Message& message) {
    const std::string request = *message.stringAt(0);
    WheelTurnResult turn;
    if (m_context.draws) turn = turnPrizeWheel(m_context, *m_context.draws, member.userId, request);
    else turn.refusal = "this service draws no prizes";
    if (!turn.paid) reject(member, message, turn.refusal);
    const std::int64_t balance = m_context.vault.coins(member.userId);
    m_host.send(member.id, Message("wheelTurned")
                               .addString(request)
                               .addString(turn.paid ? "paid" : "refused")
                               .addString(turn.paid ? turn.draw.text() : "")
                               .addInt(static_cast<std::int32_t>(std::min<std::int64_t>(balance, INT32_MAX)))
                               .addInt(static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                   prizeWheelSpinsOwed(m_context, member.userId), 0, INT32_MAX))));
}

// One spin of the daily spinner, drawn and paid here: the answer names the
// prize the wheel stops on and the coins paid, and the client shows it.
void SessionRoom::spinDailySpinner(const RoomMember& member, const Message& message) {
    const std::string request = *message.stringAt(0);
    DailySpinnerResult spin;
    if (m_context.draws) spin = gs::spinDailySpinner(m_context, *m_context.draws, member.userId, request);
    else spin.refusal = "this service draws no prizes";
    if (!spin.paid) reject(member, message, spin.refusal);
    const std::int64_t balance = m_context.vault.coins(member.userId);
    m_host.send(member.id, Message("dailySpinnerSpun")
                               .addString(request)
                               .addString(spin.paid ? "paid" : "refused")
                               .addInt(spin.paid ? static_cast<std::int32_t>(spin.prize) : -1)
                               .addInt(spin.paid ? static_cast<std::int32_t>(std::min<std::int64_t>(spin.coins, INT32_MAX)) : 0)
                               .addInt(static_cast<std::int32_t>(std::min<std::int64_t>(balance, INT32_MAX))));
}

// The day's tickets, recorded here: the answer says what was paid, and the
// client adds what it is told.
void SessionRoom::collectDailyBonus(const RoomMember& member, const Message& message) {
    DailyBonusClaim claim;
    claim.request = *message.stringAt(0);
    const std::string build = *message.stringAt(1);
    claim.device = build == "device";
    claim.withTeam = *message.boolAt(2);
    claim.collectionTickets = *message.intAt(3);
    claim.friendIds = idList(*message.stringAt(4));
    DailyBonusResult bonus;
    if (build != "device" && build != "web") bonus.refusal = "no build is \"" + build + "\"";
    else bonus = gs::collectDailyBonus(m_context, member.userId, claim);
    if (!bonus.paid) reject(member, message, bonus.refusal);
    m_host.send(member.id, Message("bonusCollected")
                               .addString(claim.request)
                               .addString(bonus.paid ? "paid" : "refused")
                               .addString("dailyTickets")
                               .addInt(bonus.paid ? static_cast<std::int32_t>(std::min<std::int64_t>(bonus.tickets, INT32_MAX)) : 0));
}

// One reward of the weekly bar, recorded here: the answer says what was
// paid, and the client adds what it is told (its fifth field names what the
// service drew: the power-ups' ids, or the collection's item).
void SessionRoom::collectWeeklyReward(const RoomMember& member, const Message& message) {
    const std::string request = *message.stringAt(0);
    std::optional<std::int64_t> week;
    if (message.size() == 3) {
        // The client's week: its Monday 00:00 UTC in whole seconds.
        const std::string text = *message.stringAt(2);
        std::int64_t seconds = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        week = error == std::errc() && end == text.data() + text.size() && !text.empty() ? seconds : -1;
    }
    const WeeklyRewardResult reward =
        gs::collectWeeklyReward(m_context, member.userId, *message.stringAt(1), request, week);
    if (!reward.paid) reject(member, message, reward.refusal);
    m_host.send(member.id, Message("bonusCollected")
                               .addString(request)
                               .addString(reward.paid ? "paid" : "refused")
                               .addString(reward.kind)
                               .addInt(reward.paid ? static_cast<std::int32_t>(std::min<std::int64_t>(reward.amount, INT32_MAX)) : 0)
                               .addString(reward.kind == "collections" ? reward.item : joinPowerUpIds(reward.powerUps)));
}

// A welcome pack's power-ups, drawn once per player by the service: the
// answer names them, and the client adds those.
void SessionRoom::claimWelcomePowerUps(const RoomMember& member, const Message& message) {
    const std::string request = *message.stringAt(0);
    const std::string kind = *message.stringAt(1);
    const WelcomePowerUps welcome = gs::claimWelcomePowerUps(m_context, member.userId, kind);
    if (!welcome.refusal.empty()) reject(member, message, welcome.refusal);
    Message told = Message("welcomePowerUps").addString(request).addString(kind).addString(joinPowerUpIds(welcome.ids));
    // An added last field names the tutorial room's item the pack came with.
    if (kind == "afterTutorial") told.addString(welcome.item);
    m_host.send(member.id, told);
}

// A cross-promotion's reward, paid once per player and campaign from the
// service's own campaign file: the answer names a pack's ids, the reward's
// type and amount, the vault's coins after it and why nothing was paid
// (empty when it was).
void SessionRoom::claimCampaignReward(const RoomMember& member, const Message& message) {
    const std::string request = *message.stringAt(0);
    const std::string campaign = *message.stringAt(1);
    const CampaignReward reward = gs::claimCampaignReward(m_context, member.userId, campaign);
    if (!reward.refusal.empty()) reject(member, message, reward.refusal);
    m_host.send(member.id, Message("campaignReward")
                               .addString(request)
                               .addString(campaign)
                               .addString(joinPowerUpIds(reward.ids))
                               .addInt(static_cast<std::int32_t>(reward.type))
                               .addInt(static_cast<std::int32_t>(reward.amount))
                               .addInt(static_cast<std::int32_t>(std::min<std::int64_t>(m_context.vault.coins(member.userId), INT32_MAX)))
                               .addString(reward.refusal));
}

// What the sharer's share owes it (its saved receiveCount's rise): drawn
// by the service, and the answer names the ids the client adds.
void SessionRoom::claimSharePowerUps(const RoomMember& member, const Message& message) {
    const std::string request = *message.stringAt(0);
    std::vector<std::string> ids;
    if (m_context.shares && m_context.draws)
        ids = m_context.shares->payOut(member.userId, *message.stringAt(1), request, *m_context.draws);
    if (ids.empty()) reject(member, message, "the share owes this player no power-ups");
    m_host.send(member.id, Message("sharePowerUps").addString(request).addString(joinPowerUpIds(ids)));
}

void SessionRoom::sessionRemove(const RoomMember& member) {
    for (const RoomMember& other : m_host.members()) {
        if (other.id == member.id) continue;
        m_host.send(other.id, Message("sessionRemove"));
        m_host.kick(other.id);
    }
}

// The player's gift boxes the rooms drew and it has not opened, of one round
// ("" for every round): each is told once, as drawn, and marked opened. What
// a box pays was recorded when it was drawn; telling it again pays nothing.
void SessionRoom::openGiftBoxes(const RoomMember& member, const Message& message) {
    const std::string round = *message.stringAt(0);
    Message answer("openGiftBoxes");
    answer.addString(round);
    for (const GiftBoxRecord& box : gs::openGiftBoxes(m_context.db, member.userId, round))
        answer.addString(box.prize.kind).addInt(box.prize.amount).addString(box.prize.key);
    m_host.send(member.id, answer);
}

} // namespace gs
