#pragma once
// The social features in the running game, made with the economy once the
// player's save has loaded: the day lists of gifts, nudges and invites, the
// login's pending app requests of a social-network player, the requests' pruning,
// the inbox with its collection, sending gifts and help requests, the shares
// and the story actions. The lobby chain runs the inbox's intake and the
// shares' clean-up; the message timer refreshes the requests.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/bonus/DailyGiftNeighbours.h"
#include "app/social/SocialNeighbours.h"
#include "app/specialrooms/MysteryNeighbours.h"
#include "app/specialrooms/TournamentNeighbours.h"
#include "app/store/StoreNeighbours.h"
#include "runtime/core/Wiring.h"
#include "runtime/core/Lifetime.h"
#include "service/SocialRequests.h"
#include "social/Action.h"
#include "social/FriendsCache.h"
#include "social/AppRequests.h"
#include "social/GameAction.h"
#include "social/GiftCollect.h"
#include "social/GiftSender.h"
#include "social/Gifts.h"
#include "social/Invites.h"
#include "social/Messages.h"
#include "social/Request.h"
#include "social/Share.h"

namespace bingo {

// The game data's "gifts" element: one gift's amounts and the daily maximums.
social::GiftAmounts giftAmounts();

class ShellSocial final : public StoreSocialRequests,
                          public MysteryStories,
                          public DailyGiftStories,
                          public TournamentStories {
public:
    explicit ShellSocial(SocialNeighbours neighbours);
    ~ShellSocial() override;
    ShellSocial(const ShellSocial&) = delete;
    ShellSocial& operator=(const ShellSocial&) = delete;
    // The teardown's first phase: the neighbours, the friends' listener and
    // every answer still owed to this owner are let go.
    void release();
    const SocialNeighbours& neighbours() const { return m_n; }

    // The lobby chain's steps and the message timer's refresh.
    void checkRequests() { m_request.checkRequests(); }
    // Rebuilds the message lists, then the top bar's message badge.
    void initMessages();
    void startSharing() { m_share.init(); }
    // The login's pending requests asked again, then the intake runs.
    void refreshMessages(std::function<void()> done);

    social::Gifts& gifts() { return m_gifts; }
    social::Nudge& nudge() { return m_nudge; }
    social::Invites& invites() { return m_invites; }
    social::Messages& messages() { return m_messages; }
    social::GiftCollect& collect() { return m_collect; }
    social::GiftSender& sender() { return m_sender; }
    social::Share& share() { return m_share; }
    social::Action& action() { return m_action; }
    social::GameAction& gameAction() { return m_gameAction; }
    social::AppRequests* requests();
    // The store's power-up request: its cool-down, and the request, whose
    // time goes on the feed post, the story and the share record alike.
    bool powerUpRequestOpen() override { return m_share.unlockPowerUp(); }
    int powerUpRequestHoursLeft() override { return m_share.hoursLeft(); }
    void requestPowerUps() override;
    void openSubscriptionDialog() override { m_socialRequests.subscriptionSend(); }
    void sharePromotion() override { m_socialRequests.amazonShared(); }
    // The mystery rooms' story posts.
    void postInvestigation(int roomId, bool shared) override { m_gameAction.startInvestigation(roomId, shared); }
    void postInterrogation(int roomId, bool shared) override { m_gameAction.interrogateSuspect(roomId, shared); }
    void postSolved(int roomId, bool shared) override { m_gameAction.solveMistery(roomId, shared); }
    // The daily tickets' story; a share the player chose is offered to the friends to claim.
    void postDailyTickets(std::int64_t tickets, bool explicitShare) override;
    // The tournament's results story.
    void postTournamentWon(double time) override { m_gameAction.winTournament(time); }
    social::FriendsCache& friendsCache() { return m_friendsCache; }
    svc::SocialRequests& socialRequests() { return m_socialRequests; }

private:
    svc::SocialRequestsContext requestsContext();
    social::MessagesContext messagesContext();
    social::GiftCollectContext collectContext();
    social::GiftSenderContext senderContext();
    social::ShareContext shareContext();
    social::ActionContext actionContext();
    social::GameActionContext gameActionContext();
    void credit(const std::string& kind, int amount, bool coinsToo);
    // The web's cached friends go in place at once and a new paging run starts;
    // every team announcement is merged back into the cache.
    void startFriends();

    // Adds or removes one copy of a collection item (none before the summary
    // exists), and whether giving the item away uses up a copy (not for a free gift).
    void collectionItem(const std::string& item, bool add);
    bool collectionCostsACopy(const std::string& item);
    std::function<void(const std::string&, const nlohmann::json&)> tracker() const;
    std::string analyticsAppId() const;

    SocialNeighbours m_n;
    social::SocialClock m_clock;
    svc::SocialRequests m_socialRequests;
    social::Gifts m_gifts;
    social::Nudge m_nudge;
    social::Invites m_invites;
    social::Request m_request;
    social::Messages m_messages;
    social::GiftCollect m_collect;
    social::Action m_action;
    social::GiftSender m_sender;
    social::Share m_share;
    social::GameAction m_gameAction;
    social::FriendsCache m_friendsCache;
    // The power-up ids the service drew for the gift whose claim it answered last.
    std::vector<std::string> m_giftPowerUps;
    rt::Lifetime m_life;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_n.missingSlots(); });
};

} // namespace bingo
