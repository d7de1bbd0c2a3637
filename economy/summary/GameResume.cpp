/*
 * Settles a finished bingo round and then runs the screen that reports it. The constructor calls
 * credit(), whose numbered steps first turn the round's totals into m_out, then pay them out
 * through the services, and at step 14 call buildDisplay() to fill the card views and start the
 * count-up. press() later hands m_out to a SummaryChain that may destroy this object while the
 * call is still running. Most services are optional and tested before use, but the experience
 * manager and the loop are required, and a missing one makes the set-up fail.
 */
#include "economy/summary/GameResume.h"

#include <exception>
#include <sstream>

#include "economy/Coins.h"
#include "economy/PowerUps.h"
#include "economy/Tickets.h"
#include "economy/XP.h"
#include "runtime/core/EmptyHook.h"
#include "service/Save.h"
#include "service/TransWatch.h"

namespace eco::summary {

namespace {
// The card index in a winners entry: user id&name&card&bot.
int cardOfEntry(const std::string& entry) {
    // Leaves the third '&' field in `field`: "7&Ann&2&0" yields "7", then "Ann", then "2", so the
    // card is 2.
    std::stringstream in(entry);
    std::string field;
    for (int i = 0; i < 3 && std::getline(in, field, '&'); ++i) {
    }
    try {
        std::size_t used = 0;
        const int card = std::stoi(field, &used);
        // std::stoi stops at the first non-digit, so `used` is compared with the length to refuse
        // text such as "2x". The range 0 to 3 matches the four slots of m_cards, which
        // buildDisplay() indexes with this value unchecked. Empty or non-numeric text makes stoi
        // throw and also ends as -1.
        if (used != field.size() || card < 0 || card > 3) return -1;
        return card;
    } catch (const std::exception&) {
        return -1;
    }
}
} // namespace

GameResume::GameResume(SummaryRound round, std::vector<std::string> items, SummaryServices services)
    : m_round(std::move(round)), m_s(std::move(services)), m_worldItems(std::move(items)) {
    // The exception is caught here and not let out, so the object still gets fully constructed:
    // open() can read m_failed and the destructor can do its cleanup. Buttons are enabled only
    // after credit() returns, so press() does nothing on a failed summary.
    try {
        credit();
        m_buttonsEnabled = true;
    } catch (const std::exception& e) {
        // Whatever was credited before the failure stays; the summary is
        // never shown, so it is never built (and credited) again.
        m_failed = true;
        if (m_s.log) m_s.log(std::string("Error loading game resume: ") + e.what());
        if (m_s.assetFail) m_s.assetFail(FAIL_TEXT, FAIL_CLOSE_MS);
        // A count-up exists here only when the failure came after buildDisplay() had created it,
        // that is in steps 15 to 20.
        if (m_countUp) m_countUp->cancel();
        if (m_s.exits.resetWorld) m_s.exits.resetWorld();
    }
}

// Also runs for a failed summary, when open() drops it. m_chain is the last member declared and so
// the first destroyed, which keeps m_round and m_s alive for the chain's callbacks that read them
// through `this`.
GameResume::~GameResume() {
    if (m_countUp) m_countUp->cancel();
    CollectibleSlots::disposeCollectibleImage();
    if (m_s.clearHasCollectible) m_s.clearHasCollectible();
    if (m_round.roomType == "pandaJam" && m_s.pandaHostess) m_s.pandaHostess("normal");
}

void GameResume::step(int n, const char* name) {
    // The hook runs before the trace entry is added, so a step made to fail here is absent from
    // trace(), while one that throws in its own body is listed.
    if (m_s.beforeStep) m_s.beforeStep(n);
    m_trace.push_back(std::to_string(n) + " " + name);
}

void GameResume::track(const std::string& event, std::map<std::string, std::string> fields) const {
    if (m_s.track) m_s.track(event, fields);
}

void GameResume::credit() {
    // The other services are tested for null where they are used; this one is dereferenced without
    // a test throughout, press() included, so its absence has to stop the set-up before anything
    // is credited.
    if (!m_s.xp) throw std::logic_error("the round summary needs the experience manager");
    const std::string mode = m_round.autoDaub ? "auto" : "manual";
    const std::string roundId = m_round.prevRoundId.empty() ? m_round.roundId : m_round.prevRoundId;
    const std::string room = std::to_string(m_round.roomIdTrack);

    step(1, "transaction");
    // The text is built before steps 3 and 4 change m_round, so it holds the totals as the round
    // delivered them, for example "Won 2T 150C 40X 1G".
    m_transaction = svc::TransWatch::begin(
        "GameResume", "Won " + std::to_string(m_round.tickets) + "T " + std::to_string(m_round.money) + "C " +
                          std::to_string(m_round.xp) + "X " + std::to_string(m_round.gifts) + "G");

    step(2, "powerUpCount");
    if (m_s.refreshPowerUpCount) m_s.refreshPowerUpCount();

    step(3, "consolation");
    if (m_round.endsByServer && m_round.myPos.empty() && m_round.coinsPerLosing > 0) {
        // Added to m_round.money itself, so the achievements, the collection check and the earned
        // coins of step 7 all include the consolation. Moving this below step 5 would leave it out
        // of them.
        m_round.money += m_round.coinsPerLosing;
        if (m_s.addToRoundCoins) m_s.addToRoundCoins(m_round.coinsPerLosing);
    }

    step(4, "tutorialTopUp");
    const std::uint32_t xpNow = m_s.xp->xp();
    // Raises the round's XP to exactly what reaches level 2. If level 2 needed 100 XP and the
    // player had 30, a round worth 20 would stop at 50, so the round's XP becomes 70. The inner
    // test keeps the replacement above zero.
    if (m_round.roomType == "tutorial" && m_s.xp->getLevelByXP(xpNow + static_cast<std::uint32_t>(m_round.xp)) < 2) {
        const std::int64_t level2 = m_s.xp->getXPByLevel(2);
        if (level2 > static_cast<std::int64_t>(xpNow)) m_round.xp = static_cast<int>(level2 - xpNow);
    }

    step(5, "achievements");
    if (m_s.achievements) m_s.achievements->summaryCredited(m_round.roomId, m_round.money, m_round.xp);

    step(6, "collectionCheck");
    if (m_s.collections) {
        m_s.collections->doCheck(m_round.money);
        m_out.items = m_s.collections->roundItems();
    } else {
        m_out.items = m_worldItems;
    }

    step(7, "earned");
    // In these two tutorials the XP, gifts and coins of m_out are not assigned and keep their
    // initial values; only the fixed tickets are set.
    if (m_s.tutorial.pandaTutorial || m_s.tutorial.caterpillarTutorial) {
        m_out.tickets = NEW_TUTORIAL_TICKETS;
    } else {
        // With a double payout, 120 coins and 3 tickets become 240 and 6, while XP and gifts are
        // taken as they are.
        const int factor = m_round.doublePayout ? 2 : 1;
        m_out.xp = m_round.xp; // already doubled by the round totals
        m_out.gifts = m_round.gifts;
        m_out.coins = m_round.money * factor;
        m_out.tickets = m_round.tickets * factor;
    }

    step(8, "roundEnd");
    const int level = static_cast<int>(m_s.xp->level());
    track("ROUND_DAUBPRIZES", {{"room_id", room}, {"room_inst_id", m_round.roomInstanceTrack}, {"round_id", roundId},
                               {"level_cd", std::to_string(level)}, {"currency_cd", "CN"},
                               {"amount", std::to_string(m_round.reportDaubMoney)}, {"mode", mode}, {"flow", "source"}});
    // This report goes out before the coins and tickets are added in steps 11 and 12, so the
    // winnings are added to the held balances by hand: 500 coins held and 240 won are reported as
    // 740.
    const std::int64_t coinsHeld = m_s.coins ? m_s.coins->coins() : 0;
    const std::int64_t ticketsHeld = m_s.tickets ? m_s.tickets->tickets() : 0;
    track("ROUND_END", {{"room_id", room}, {"room_inst_id", m_round.roomInstanceTrack}, {"round_id", roundId},
                        {"level_cd", std::to_string(level)}, {"xp_amt", std::to_string(m_round.xp)},
                        {"regular_curr_balance", std::to_string(coinsHeld + (m_out.coins > 0 ? m_out.coins : 0))},
                        {"premiun_curr_balance", std::to_string(ticketsHeld + m_out.tickets)},
                        {"pw_balance", std::to_string(m_s.powerUps ? m_s.powerUps->totalCount() : 0)}, {"mode", mode}});

    step(9, "xp");
    // Must be the level read before addXP(), because press() compares it with the level at that
    // time to decide whether the player levelled up.
    m_levelBefore = level;
    // A negative amount is cut to 0 first; converted to an unsigned type it would wrap to a huge
    // credit.
    m_s.xp->addXP(static_cast<std::uint32_t>(m_out.xp < 0 ? 0 : m_out.xp));

    step(10, "newTutorialTickets");
    // Replaces whatever step 7 worked out, and has to come before step 12, which credits this
    // figure, and before the count-up, which shows it.
    if (m_s.tutorial.showing && m_s.tutorial.newTutorial) m_out.tickets = NEW_TUTORIAL_TICKETS;

    // An offline tutorial skips the two credits below but leaves m_out as it is, so the summary
    // still counts up the amounts. The XP of step 9 is added in either case.
    const bool offlineTutorial = m_round.roomType == "tutorial" && !m_s.tutorial.displayServerTutorial;
    step(11, "coins");
    if (m_out.coins > 0 && !offlineTutorial && m_s.coins) m_s.coins->addCoins(m_out.coins, Coins::COMPENSATION, false);

    step(12, "tickets");
    if (m_out.tickets > 0 && !offlineTutorial && m_s.tickets) {
        m_s.tickets->addTickets(m_out.tickets);
        m_s.tickets->log("Win bingo " + room, m_out.tickets);
        track("ticket_credit", {{"subtype1", "economy"}, {"subtype2", "win_bingo"},
                                {"value", std::to_string(m_out.tickets)}, {"level", std::to_string(m_round.roomId)},
                                {"data", "{\"xp\":" + std::to_string(m_s.xp->level()) + "}"}});
    }

    step(13, "baseScreen");
    track("xp_earned", {{"subtype1", "game"}, {"subtype2", "game_resume"}, {"value", std::to_string(m_out.xp)},
                        {"level", std::to_string(m_round.roomId)}});

    step(14, "display");
    // Has to follow every change to the amounts, since the count-up is given its own copy of them.
    buildDisplay();

    step(15, "tournament");
    if (m_round.roomType == "tournament") tournamentScore();

    step(16, "firstRound");
    if (m_round.roomType == "classic" && m_s.save) {
        const nlohmann::json& first = m_s.save->getAttribute(FIRST_ROUND, 0);
        // A missing or non-numeric value counts as "not yet done". The flag is set to 1 and saved
        // at once, so later classic rounds that read it back skip the conversion.
        if (!first.is_number() || first.get<double>() == 0) {
            if (m_s.firstRoundConversion) m_s.firstRoundConversion();
            m_s.save->setAttribute(FIRST_ROUND, 1);
            m_s.save->save();
        }
    }

    step(17, "cardOptions");
    if (m_s.cardsAreVisible) m_s.cardsAreVisible(true);

    step(18, "transactionEnd");
    // Reached only if none of the steps before it threw.
    svc::TransWatch::end(m_transaction, "successful");

    step(19, "completedPuppies");
    if (m_s.collections) m_s.collections->completedPuppies();

    step(20, "refundMarkers");
    // Kept for the very end: a throw in any earlier step skips this call, so the markers are
    // cleared only once the round is fully credited.
    if (m_s.clearRefundMarkers) m_s.clearRefundMarkers();
}

void GameResume::buildDisplay() {
    m_daubs = m_round.roomType == "tournament" ? 0 : m_round.megaDaubs;
    if (m_round.roomType == "pandaJam" && m_s.pandaHostess) m_s.pandaHostess(m_round.myPos.empty() ? "sad" : "happy");
    for (int p : m_round.myPos) {
        // Positions count from 1 and the board from 0, so position 3 reads winners[2]. A position
        // outside the board, or an entry without a readable card, is skipped and the other wins
        // are still shown.
        if (p < 1 || p > static_cast<int>(m_round.winners.size())) continue;
        const int card = cardOfEntry(m_round.winners[static_cast<std::size_t>(p - 1)]);
        if (card < 0) continue;
        // A card named by two positions is listed twice here but has a single view, whose frame
        // comes from the later one.
        m_winningCards.push_back(card);
        CardView& view = m_cards[static_cast<std::size_t>(card)];
        if (p == 1) {
            view.frame = "first";
        } else {
            view.frame = "other";
            view.positionText = std::to_string(p) + getPlace(p);
        }
        // Pattern ids start at 0 and the jewel frames at 1, so id 0 gives "jewel1"; -1 leaves the
        // name empty.
        if (m_round.roomType == "pattern" && m_round.patternId >= 0)
            view.jewelFrame = "jewel" + std::to_string(m_round.patternId + 1);
        if (m_round.roomType == "pandaJam" && m_s.pandaPicture) {
            // Both lists grow together, so that index i of the glows belongs to index i of the
            // pictures.
            m_pandaPictures.push_back(m_s.pandaPicture(card));
            m_pandaGlows.push_back(m_s.specialPandaCard && m_s.specialPandaCard(card));
        }
        if (m_round.roomType == "puppies" && m_s.petItem) {
            const std::string key = m_s.petItem(card);
            // The card is recorded even with an empty key, so its pet can be shown without an
            // item; the report and the collection entry need a real key.
            m_petCards.emplace_back(card, key);
            if (!key.empty()) {
                track("GAME_ACHIEVEMENT", {{"level_cd", std::to_string(m_s.xp->level())},
                                           {"room_id", std::to_string(m_round.roomIdTrack)},
                                           {"achievement_id", key}, {"achievment_type", "PUPPIES"}});
                if (m_s.addCollectionItem) m_s.addCollectionItem(key);
            }
        }
    }
    if (!m_round.myPos.empty() && m_s.playSound) m_s.playSound("bingo_solo");
    // Rejected claims are tagged only on cards that did not win.
    for (int number : m_round.badBingos) {
        // These card numbers run from 1 to 4, unlike the 0 to 3 in the winners entries, hence the
        // shift by one below.
        if (number < 1 || number > 4) continue;
        CardView& view = m_cards[static_cast<std::size_t>(number - 1)];
        if (view.frame == "none") view.badBingoTag = true;
    }
    // Clears the world's board, not the copy in m_round, so position() still answers when a button
    // is pressed later.
    if (m_s.clearWinnersBoard) m_s.clearWinnersBoard();
    CountUpAmounts a;
    a.coins = m_out.coins;
    a.xp = m_out.xp;
    a.tickets = m_out.tickets;
    a.daubs = m_daubs;
    a.gifts = m_out.gifts;
    a.items = static_cast<int>(m_out.items.size());
    a.hasCollectible = m_round.hasCollectible;
    a.rareChance = m_round.rarityRare;
    a.tournament = m_round.roomType == "tournament";
    a.itemRoom = m_round.achievementRarity;
    // The count-up takes the loop by reference, so null cannot be passed on. By this step the XP,
    // coins and tickets are already credited, and they stay so.
    if (!m_s.loop) throw std::logic_error("the round summary needs a loop for its count-up");
    m_countUp = std::make_unique<WinningsCountUp>(*m_s.loop, a, m_s.mobile, m_s.playSound);
    m_countUp->start();
}

std::shared_ptr<void> GameResume::showPet(int card, const std::string& itemKey,
                                         const std::shared_ptr<rt::DisplayObjectContainer>& pet,
                                         const std::shared_ptr<rt::DisplayObjectContainer>& item) const {
    if (!m_s.showPet) {
        rt::emptyHook("SummaryServices: showPet");
        return nullptr;
    }
    return m_s.showPet(card, itemKey, pet, item);
}

void GameResume::tournamentScore() {
    // Logged and not thrown, so that the remaining steps of credit() still run.
    if (!m_s.tournament) {
        if (m_s.log) m_s.log("GameResume: no tournament to store the round's score in");
        return;
    }
    // Saved before the sum below, which reads the day's rounds back from the same service.
    m_s.tournament->saveTodayRounds(m_out.coins);
    std::int64_t total = 0;
    for (int r = m_s.tournament->totalRounds(); r >= 1; --r) {
        const std::int64_t score = m_s.tournament->getTodayRounds(r);
        // Negative scores are left out of the sum: 200, -1 and 350 give 550, which is sent as 550
        // plus SCORE_OFFSET.
        if (score >= 0) total += score;
    }
    if (m_s.sendTournamentScore) m_s.sendTournamentScore(total + SCORE_OFFSET);
}

void GameResume::click() {
    if (m_countUp) m_countUp->skip();
}

void GameResume::untickShare() {
    // Unticking is one-way, and it matters only before a button press, since press() copies the
    // flag into the chain's room.
    if (!m_shareTicked || !m_s.socialConnected) return;
    m_shareTicked = false;
    if (m_untickAsked) return;
    m_untickAsked = true;
    const SummaryPlacements& p = m_s.placements;
    if (m_s.mobile && !p.amazon && p.request) p.request("uncheck_sharerewards");
}

void GameResume::askPublishPermission() {
    SummarySocial* social = m_s.social;
    // The query counts the asks, so it is made first, whatever follows.
    if (!social || !social->shouldAskForPerms()) return;
    if (!social->connected() || m_s.tutorial.showing) return;
    const std::optional<std::vector<std::string>> granted = social->currentPermissions();
    // No permission list at all means the answer is unknown, which is treated as a reason not to
    // ask; an empty list does lead to the request.
    if (!granted) return;
    for (const std::string& p : *granted)
        if (p == SummarySocial::PUBLISH) return;
    social->askedForPerms();
    social->requestPublishPermission(SummarySocial::PUBLISH);
}

void GameResume::press(Button button) {
    if (!m_buttonsEnabled) return;
    if (continueCallback) {
        // Moved out and cleared before the call, so it runs once, and a new callback that the hook
        // installs is not wiped afterwards.
        auto hook = std::move(continueCallback);
        continueCallback = nullptr;
        hook();
    }
    m_buttonsEnabled = false;
    // A copy, not a reference, because it is used again after the chain has started, when m_s may
    // be gone.
    const SummaryPlacements p = m_s.placements;
    if (m_s.mobile && !p.amazon && p.request) {
        // At most one placement is requested per press: the fifth win comes first, then the fifth
        // loss, then the one for the button. Back to lobby has none of its own.
        if (p.bingosWon && *p.bingosWon == 5) {
            p.request("after_5th_win");
            *p.bingosWon = 0;
        } else if (p.bingosLost && *p.bingosLost == 5) {
            p.request("after_5th_loss");
            *p.bingosLost = 0;
        } else if (button == Button::Continue) {
            p.request("winnings_continue");
        } else if (button == Button::Close) {
            p.request("close_totalwinnings");
        }
    }
    ChainRoom room;
    room.type = m_round.roomType;
    room.patternTutorial = m_s.tutorial.patternTutorial;
    room.caterpillarTutorial = m_s.tutorial.caterpillarTutorial;
    room.puppiesTutorial = m_s.tutorial.puppiesTutorial;
    room.pandaTutorial = m_s.tutorial.pandaTutorial;
    room.tutorialShowing = m_s.tutorial.showing;
    room.newTutorial = m_s.tutorial.newTutorial;
    room.web = m_s.web;
    room.webGuest = m_s.webGuest;
    room.shareBox = m_s.socialConnected;
    room.shareTicked = m_shareTicked;
    room.isWinner = m_round.isWinner;
    room.patternWon = m_round.patternWon;
    room.level = static_cast<int>(m_s.xp->level());
    m_out.position = position();
    // The chain receives m_out below, so the position and this flag must be set first. Level 3
    // before the round and 4 now gives true.
    m_out.levelUp = m_levelBefore < room.level;
    SummaryChain::Parts parts;
    parts.popups = m_s.popups;
    parts.collections = m_s.collections;
    parts.tournament = m_s.tournament;
    parts.exits = m_s.exits;
    parts.hideSummary = m_s.exits.hideSummary;
    parts.social = m_s.social;
    parts.nowSeconds = m_s.nowSeconds;
    parts.track = [this](const std::string& event) {
        std::map<std::string, std::string> fields{{"room_id", std::to_string(m_round.roomIdTrack)}};
        if (event == "LEVEL_UP") {
            fields["room_inst_id"] = m_round.roomInstanceTrack;
            fields["round_id"] = m_round.roundId;
            fields["level_cd"] = std::to_string(m_s.xp->level());
            // Unlike the ROUND_END report, nothing is added to the balances: they are read when
            // the event fires, after the round was credited.
            fields["regular_curr_balance"] = std::to_string(m_s.coins ? m_s.coins->coins() : 0);
            fields["premiun_curr_balance"] = std::to_string(m_s.tickets ? m_s.tickets->tickets() : 0);
            fields["pw_balance"] = std::to_string(m_s.powerUps ? m_s.powerUps->totalCount() : 0);
        } else if (event == "SOCIAL_SHARE") {
            fields["share_type_cd"] = "BINGO";
        }
        track(event, std::move(fields));
    };
    room.swipeTutorialRequested = s_enableSwipeTutorial;
    // Must come after parts.exits is assigned, or the plain hook would overwrite this wrapper. It
    // holds its own copy of the hook and touches only the static flag, so it does not depend on
    // this summary; the request stays set until the offer is actually made.
    parts.exits.offerSwipeTutorial = [offer = m_s.exits.offerSwipeTutorial] {
        s_enableSwipeTutorial = false;
        if (offer) offer();
    };
    askPublishPermission();
    // With the default window of 4, the room is joined again from the fifth ball on.
    if (m_round.roomReduce && m_round.ballsCalled >= m_round.chancesToEnterInGame + 1 && m_s.exits.rejoinRoom)
        m_s.exits.rejoinRoom();
    m_chain = std::make_unique<SummaryChain>(m_out, room, std::move(parts));
    m_chain->closeLevelUpCallBack = std::move(closeLevelUpCallBack);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    closeLevelUpCallBack = nullptr;
    m_chain->levelNow = [this] { return static_cast<int>(m_s.xp->level()); };
    const bool goToMenu = button == Button::BackToLobby;
    svc::Save* save = m_s.save;
    // Points at a string literal, so the save callback may keep the pointer after press() has
    // returned.
    const char* where = button == Button::Continue ? "continue" : button == Button::Close ? "close" : "back to lobby";
    // Left empty off mobile, which turns the call after the start into a no-op.
    const std::function<void()> showLobbyButton = m_s.mobile ? m_s.exits.showLobbyButton : std::function<void()>{};
    m_chain->start(goToMenu);
    if (showLobbyButton) showLobbyButton();
    // The chain may have removed (and destroyed) the summary: only locals
    // are used below.
    if (save)
        save->save({}, [where](const std::optional<svc::SaveResult>&) {
            svc::TransWatch::saveError(std::string("Error saving data after clicking ") + where + " at GameResume");
        });
    // The post-round placement of the ads layer, every so many presses.
    if (p.adsCountDisplay) {
        ++*p.adsCountDisplay;
        const bool excluded = p.spenderExcluded && p.spenderExcluded();
        // With an interval of 3, the third press triggers the placement and restarts the count.
        // For an excluded spender the count keeps rising without a reset, so the first press after
        // the exclusion ends triggers it at once.
        if (*p.adsCountDisplay >= p.halvexBingoInterval && !excluded) {
            if (p.postRound) p.postRound();
            *p.adsCountDisplay = 0;
        }
    }
}

std::unique_ptr<GameResume> GameResume::open(SummaryRound round, std::vector<std::string> items,
                                             SummaryServices services) {
    auto summary = std::make_unique<GameResume>(std::move(round), std::move(items), std::move(services));
    // Returning here destroys the failed summary, so its destructor still clears the collectible
    // state and the hostess.
    if (summary->failed()) return nullptr;
    return summary;
}

} // namespace eco::summary
