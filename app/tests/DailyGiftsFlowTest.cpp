// The daily gifts in the running game, headless on the virtual clock against
// the embedded service: the lobby chain's first-time spin after a restart,
// the prize credited once across a run killed during the coin animation,
// the countdowns of the three popups, the results popup taken away while it
// animates, a subscriber's spin again, and the pet and panda
// collection-complete popups of the round summary crediting their tickets.
#include "DailyGiftsWorld.h"

namespace {

using namespace dailytest;

TEST(DailyGiftsFlow, TheFirstSpinOfTheDayIsShownByTheLobbyAndCreditedOnceAcrossAKill) {
    apptest::StartupWorld w("daily-first-spin", onProfile("android-phone"));
    ASSERT_TRUE(toLobby(w)) << w.error;
    // The end of the basic tutorial leaves the first-time flag for the lobby.
    w.shell->bonus()->daily().setFirstTimeSpin(true);
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t before = w.shell->economy()->coins();

    w.shell.reset();
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinner>() != nullptr; }, 600))
        << "the lobby chain opens the daily spinner";
    auto spinner = popupOf<bonus::DailySpinner>();
    EXPECT_TRUE(spinner->ready());
    EXPECT_EQ(spinner->forcedIndex(), 4) << "the game data marks the fifth prize for the first spin";
    EXPECT_FALSE(w.shell->bonus()->daily().firstTimeSpin()) << "used up by opening";
    shoot(w, "spinner-phone");

    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("spinBtn")) << driver.lastError();
    EXPECT_TRUE(spinner->spinning());
    ASSERT_TRUE(w.runUntil([&] { return !spinner->asking(); }, 24)) << "the service draws the spin";
    EXPECT_FALSE(driver.click("spinBtn") && spinner->prizeIndex() != 4) << "a second press starts nothing";
    w.loop.advanceFrames(24);
    EXPECT_EQ(w.shell->economy()->coins(), before) << "nothing is won while the wheel turns";
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() != nullptr; }, 24 * 6));
    auto results = popupOf<bonus::DailySpinnerResults>();
    EXPECT_EQ(results->reward(), 1000);
    EXPECT_NEAR(std::fmod(results->angle() + 720, 360), 72, 1e-6) << "prize 4 rests under the pointer";
    EXPECT_EQ(popupOf<bonus::DailySpinner>(), nullptr) << "the results take the wheel's place";
    EXPECT_TRUE(w.shell->bonus()->daily().hasReceivedTodaySpin());
    EXPECT_EQ(w.shell->economy()->coins(), before) << "the counter waits for the player to collect";
    const nlohmann::json credit = w.shell->trackedFields("spinner");
    EXPECT_EQ(credit.value("subtype2", ""), "1000") << credit.dump();
    EXPECT_EQ(credit.value("subtype1", ""),
              std::to_string(static_cast<std::int64_t>(std::floor(fw::TimeStamp::utcTime() / 86400) * 86400)))
        << "the start of the UTC day";
    const nlohmann::json opened = w.shell->trackedFields("APP_ITEM_CLICKED");
    EXPECT_EQ(opened.value("premiun_curr_balance", -1), w.shell->economy()->tickets()) << opened.dump();
    w.loop.advanceFrames(24);
    shoot(w, "results-phone");

    // The player collects; the run ends while the coins fly.
    ASSERT_TRUE(driver.click("continueBtn")) << driver.lastError();
    w.loop.advanceFrames(2);
    ASSERT_NE(popupOf<bonus::DailySpinnerResults>(), nullptr) << "the coin animation is still playing";
    w.shell.reset();
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->coins(), before + 1000) << "the prize is credited exactly once";
    EXPECT_TRUE(w.shell->bonus()->daily().hasReceivedTodaySpin()) << "and the free spin is not due again";
    w.loop.advanceFrames(48);
    EXPECT_EQ(popupOf<bonus::DailySpinner>(), nullptr);

    // The phone's daily-spin button opens the wheel, counting down to tomorrow.
    rt::TestDriver bar(w.shell->stage());
    closeEntryPopups(w);
    ASSERT_TRUE(bar.click("buttonBar/dailySpin")) << bar.lastError();
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinner>() != nullptr; }, 240));
    EXPECT_FALSE(popupOf<bonus::DailySpinner>()->ready());
}

// The first-time spin is checked once a run, not once a process: a run
// that follows another in the same process (the crawler's replays, a
// second player made after the first) offers its own player's first spin.
TEST(DailyGiftsFlow, EachRunOffersItsPlayersFirstSpinWhateverTheRunBeforeIt) {
    apptest::StartupWorld w("daily-first-spin-runs", onProfile("desktop"));
    ASSERT_TRUE(toLobby(w)) << w.error;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // The end of the basic tutorial leaves the first-time flag for the lobby.
        w.shell->bonus()->daily().setFirstTimeSpin(true);
        ASSERT_TRUE(apptest::economySettled(w));
        w.shell.reset();
        ASSERT_TRUE(toLobby(w)) << w.error;
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinner>() != nullptr; }, 600))
            << "the lobby opens the player's first spin";
        EXPECT_TRUE(popupOf<bonus::DailySpinner>()->ready());
    }
}

TEST(DailyGiftsFlow, CountdownsTurnTheGiftsDueOnTheVirtualClock) {
    apptest::StartupWorld w("daily-countdowns", onProfile("web"));
    ASSERT_TRUE(toLobby(w)) << w.error;
    rt::TestDriver driver(w.shell->stage());

    // The wheel waits for its free spin and offers the paid one meanwhile.
    dueIn(w, "lastReceivedSpin", 2);
    bingo::openDailySpinner(false);
    auto spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->ready());
    EXPECT_EQ(driver.text("intro_txt"), "Free spin in 0:00:02");
    EXPECT_FALSE(visible(driver, "spinBtn"));
    EXPECT_EQ(driver.text("spinAgainBtn/value"), "20.00 USD") << "200 credits of 10 cents";
    shoot(w, "spinner-web");
    w.loop.advanceMs(1000);
    EXPECT_FALSE(spinner->ready());
    EXPECT_EQ(driver.text("intro_txt"), "Free spin in 0:00:01");
    ASSERT_TRUE(w.runUntil([&] { return spinner->ready(); }, 48));
    EXPECT_TRUE(visible(driver, "spinBtn"));
    EXPECT_FALSE(visible(driver, "spinAgainBtn"));
    EXPECT_FALSE(visible(driver, "spinPlaceboBtn"));
    spinner->pressBack();
    EXPECT_EQ(popupOf<bonus::DailySpinner>(), nullptr);

    // The results give way to exactly one new wheel when the free spin is due.
    dueIn(w, "lastReceivedSpin", 1);
    eco::openPopup<bonus::DailySpinnerResults>(250, 0.0);
    ASSERT_NE(popupOf<bonus::DailySpinnerResults>(), nullptr);
    EXPECT_EQ(driver.text("more_in_txt"), "Free spin in 0:00:01");
    w.loop.advanceFrames(24);
    shoot(w, "results-web");
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() == nullptr; }, 24 * 3));
    w.loop.advanceFrames(24);
    EXPECT_EQ(openCount<bonus::DailySpinner>(), 1);
    EXPECT_TRUE(popupOf<bonus::DailySpinner>()->ready());
    popupOf<bonus::DailySpinner>()->pressBack();

    // The daily tickets count down on their button, then can be collected.
    dueIn(w, "lastReceivedDailyBonus", 1);
    bingo::openDailyTickets();
    auto tickets = popupOf<bonus::DailyResume>();
    ASSERT_NE(tickets, nullptr);
    EXPECT_FALSE(tickets->ready());
    EXPECT_EQ(driver.text("collectBtn/text"), "0:00:01");
    EXPECT_TRUE(visible(driver, "collectTxt"));
    EXPECT_FALSE(visible(driver, "totalTxt"));
    EXPECT_FALSE(visible(driver, "checkBoxShare"));
    ASSERT_TRUE(w.runUntil([&] { return tickets->ready(); }, 48));
    EXPECT_EQ(driver.text("collectBtn/text"), "Collect");
    EXPECT_TRUE(visible(driver, "totalTxt"));
    EXPECT_FALSE(visible(driver, "collectTxt"));
    ASSERT_NE(tickets->shareBox(), nullptr);
    EXPECT_TRUE(tickets->shareBox()->isChecked()) << "the share box starts ticked";
    shoot(w, "daily-tickets-web");
}

TEST(DailyGiftsFlow, ResultsTakenAwayWhileTheirCoinsFlyStillCreditOnce) {
    apptest::StartupWorld w("daily-results-removed", onProfile("android-phone"));
    ASSERT_TRUE(toLobby(w)) << w.error;
    ASSERT_TRUE(apptest::economySettled(w));
    const std::int64_t before = w.shell->economy()->coins();
    const double stamp = w.shell->bonus()->daily().lastReceivedSpin();

    // A spin made at once on opening is an extra spin: it stamps nothing.
    eco::openPopup<bonus::DailySpinner>(true);
    ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() != nullptr; }, 24 * 6));
    auto results = popupOf<bonus::DailySpinnerResults>();
    const std::int32_t won = results->reward();
    EXPECT_GT(won, 0);
    EXPECT_EQ(w.shell->bonus()->daily().lastReceivedSpin(), stamp);
    ASSERT_TRUE(results->registryEntry().has_value());
    const std::string entry = *results->registryEntry();

    results->pressContinue();
    w.loop.advanceFrames(2);
    results->pressContinue();
    fw::UIManager::i()->removePopupScreen(results);
    w.loop.advanceFrames(24);
    EXPECT_EQ(popupOf<bonus::DailySpinnerResults>(), nullptr);
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->coins(), before + won);
    EXPECT_EQ(openCount<bonus::DailySpinner>(), 0);
    EXPECT_EQ(registryState(entry), "successful") << "the registry entry ends with the popup";
}

TEST(DailyGiftsFlow, ASubscribersSpinAgainIsFreeOnceADayThenItAsksForCoins) {
    apptest::StartupWorld w("daily-spin-again", onProfile("android-phone"));
    ASSERT_TRUE(toLobby(w)) << w.error;
    w.subscribe();
    bonus::DailyBonus& daily = w.shell->bonus()->daily();
    dueIn(w, "lastReceivedSpin", 3600);
    const double stamp = daily.lastReceivedSpin();
    ASSERT_EQ(daily.extraSpinPremium(), 0);

    // The first results popup of a day starts the day's count afresh, so
    // the free extra spin is counted from there.
    for (int spin = 0; spin < 2; ++spin) {
        bingo::openDailySpinner(false);
        auto spinner = popupOf<bonus::DailySpinner>();
        ASSERT_NE(spinner, nullptr);
        EXPECT_FALSE(spinner->ready());
        spinner->pressSpinAgain();
        EXPECT_TRUE(spinner->spinning()) << "the subscriber's extra spin costs nothing";
        EXPECT_EQ(daily.extraSpinPremium(), 1);
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() != nullptr; }, 24 * 6));
        EXPECT_EQ(daily.extraSpinPremium(), spin == 0 ? 0 : 1) << "spin " << spin;
        EXPECT_EQ(daily.lastReceivedSpin(), stamp) << "an extra spin leaves the free spin's stamp";
        popupOf<bonus::DailySpinnerResults>()->pressContinue();
        ASSERT_TRUE(w.runUntil([] { return popupOf<bonus::DailySpinnerResults>() == nullptr; }, 24 * 4));
    }
    ASSERT_TRUE(apptest::economySettled(w));

    // The second one of the day is paid; a player short of coins is told so,
    // and the wheel goes with that notice.
    const std::int64_t coins = w.shell->economy()->coins();
    w.shell->economy()->coinMirror().addCoins(static_cast<std::int32_t>(-coins), "test");
    ASSERT_TRUE(apptest::economySettled(w));
    ASSERT_EQ(w.shell->economy()->coins(), 0);
    bingo::openDailySpinner(false);
    auto spinner = popupOf<bonus::DailySpinner>();
    ASSERT_NE(spinner, nullptr);
    spinner->pressSpinAgain();
    EXPECT_FALSE(spinner->spinning());
    auto notice = popupOf<store::NoMoney>();
    ASSERT_NE(notice, nullptr) << "the not-enough-coins popup";
    notice->closeClicked();
    w.loop.advanceFrames(24);
    EXPECT_EQ(popupOf<bonus::DailySpinner>(), nullptr);
    EXPECT_EQ(daily.extraSpinPremium(), 1);
}

TEST(DailyGiftsFlow, PetAndPandaPopupsCreditTheirTicketsOnce) {
    apptest::StartupWorld w("daily-pet-panda");
    ASSERT_TRUE(toLobby(w)) << w.error;
    // The summary of a round in the pets room opens the pet popup.
    w.reachLevelOf(32);
    w.enterRoom(32);
    ASSERT_TRUE(w.runUntil([&] { return w.shell->roomLink()->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    ASSERT_TRUE(apptest::economySettled(w));
    eco::Collections& collections = w.shell->summary()->collections().collections();
    collections.saveLastCompletedPuppie(0);
    collections.saveLastCompletedPuppie(1);
    collections.setLastIdPuppy(1);
    ASSERT_TRUE(apptest::economySettled(w));

    // Pet 1 (puppy 1): the second field of its first item's reward, "pet,30".
    std::int64_t before = w.shell->economy()->tickets();
    int closes = 0;
    auto pet = eco::openPopup<profile::CollectionCompletePuppies>(0, false, std::vector<std::string>{}, false,
                                                                  [&closes] { ++closes; });
    EXPECT_EQ(pet->pet(), 1);
    EXPECT_EQ(pet->tickets(), 30);
    EXPECT_EQ(collections.lastIdPuppy(), 2) << "announced in the save that carries its tickets";
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->tickets(), before + 30);
    shoot(w, "pet-complete-phone");
    rt::TestDriver driver(w.shell->stage());
    ASSERT_TRUE(driver.click("closeBtn")) << driver.lastError();
    driver.click("closeBtn");
    ASSERT_TRUE(w.runUntil([&] { return closes > 0; }, 24 * 10)) << "the fly-in ends in the close";
    w.loop.advanceFrames(24);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popupOf<profile::CollectionCompletePuppies>(), nullptr);
    EXPECT_EQ(collections.lastIdPuppy(), 2);
    EXPECT_EQ(w.shell->economy()->tickets(), before + 30);

    // With nothing pending the popup hands control back and grants nothing.
    before = w.shell->economy()->tickets();
    eco::openPopup<profile::CollectionCompletePuppies>(0, false, std::vector<std::string>{}, false, [&closes] { ++closes; });
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(collections.lastIdPuppy(), 2);

    // Panda sub-collection 2: the panda room's collection tickets and its flag.
    auto panda = eco::openPopup<profile::CollectionCompletePandas>(0, false, std::vector<std::string>{}, false, 2,
                                                                   [&closes] { ++closes; });
    EXPECT_EQ(panda->tickets(), 25);
    const nlohmann::json record = w.shell->save()->getAttribute(eco::Collections::SAVE_ATTRIBUTE);
    EXPECT_EQ(record.value("panda_collection_2_completed", false), true);
    auto title = panda->content()->getChildByNameAs<rt::TextField>("text_room");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "You completed the Misty Mountain collection!");
    shoot(w, "panda-complete-phone");
    ASSERT_TRUE(apptest::economySettled(w));
    EXPECT_EQ(w.shell->economy()->tickets(), before + 25);
    panda->pressContinue();
    ASSERT_TRUE(w.runUntil([&] { return closes == 3; }, 24 * 10));
    EXPECT_EQ(w.shell->economy()->tickets(), before + 25);
}

} // namespace
