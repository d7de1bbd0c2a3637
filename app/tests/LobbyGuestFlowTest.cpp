// From the app's own wiring, on the virtual clock: a guest of the product's
// own web page meets the invitation to make an account among the lobby's
// entry popups, and closing it goes on with them; the top bar's quest
// button shows today's quest with its help page the first time only, the
// help taking the quest's place while it is on show, and the help's buttons
// hand the lobby back its popups.
#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/specialrooms/ShellSurprise.h"
#include "lobby/EntryChain.h"
#include "lobby/MainMenu.h"
#include "lobby/TopBar.h"
#include "rooms/surprise/SurpriseRoomQuestPopups.h"
#include "runtime/display/Event.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/GuestPopups.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using apptest::popupOf;

bingo::ShellOptions webGuest() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    o.pageParameters = {{"guest", "true"}, {"userId", "g53"}, {"http_user_country", "us"}};
    return o;
}

void click(rt::DisplayObject* target) {
    ASSERT_NE(target, nullptr);
    rt::MouseEvent e(rt::MouseEvent::CLICK);
    target->dispatchEvent(e);
}

TEST(LobbyGuestFlow, TheWebGuestsAccountPopupOpensOverTheLobbyAndItsCloseGoesOn) {
    apptest::StartupWorld w("lobby-guest-register", webGuest());
    w.accountPopup = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    lobby::EntryChain* chain = w.shell->entryChain();
    std::shared_ptr<svc::Register> popup;
    ASSERT_TRUE(w.runUntil([&] { return (popup = popupOf<svc::Register>()) != nullptr; }, 240))
        << "no account popup over the lobby";
    const auto& journal = chain->journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "register");
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(popup->content());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->currentLabel(), "winnings");
    rt::TestDriver driver(w.shell->stage());
    EXPECT_TRUE(driver.screenshot((w.folder / "account-popup.png").string()));

    // Closing it stores the guest's figures and the lobby goes on past it.
    const std::size_t stops = journal.size();
    ASSERT_NE(popup->m_closeBtn, nullptr);
    click(popup->m_closeBtn->clip());
    w.runUntil([] { return false; }, 30);
    EXPECT_EQ(popupOf<svc::Register>(), nullptr);
    ASSERT_GT(chain->journal().size(), stops) << "the lobby did not go on";
    for (std::size_t i = stops; i < chain->journal().size(); ++i)
        EXPECT_NE(chain->journal()[i], "register") << "the invitation came twice in one pass";
}

TEST(LobbyGuestFlow, TheQuestButtonShowsItsHelpTheFirstTimeOnly) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("android-phone");
    apptest::StartupWorld w("lobby-quest-help", o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 60));
    w.runUntil([] { return false; }, 60);
    fw::UIManager::i()->removeAllPopupScreens();
    lobby::TopBar* bar = w.shell->topBar();
    ASSERT_NE(bar, nullptr);
    auto* save = w.shell->save();
    EXPECT_EQ(save->getAttribute(bingo::ShellSurprise::kHelpViewed, 0), 0);

    click(bar->part("buttonBar.surpriseRoom").get());
    auto quest = popupOf<rooms::SurpriseRoomQuestPopup>();
    auto help = popupOf<rooms::SurpriseRoomQuestHelpPopup>();
    ASSERT_NE(quest, nullptr);
    ASSERT_NE(help, nullptr) << "the help comes over the quest the first time";
    EXPECT_TRUE(help->content()->visible());
    EXPECT_FALSE(quest->content()->visible()) << "the quest shows under its help: two popups at once";
    EXPECT_EQ(save->getAttribute(bingo::ShellSurprise::kHelpViewed, 0), 1);
    EXPECT_TRUE(w.shell->trackedFields("QUEST_BUTTONCLICK").contains("tokens"));
    rt::TestDriver driver(w.shell->stage());
    EXPECT_TRUE(driver.screenshot((w.folder / "quest-help.png").string()));

    // Continue closes the help, and the lobby goes on with its popups.
    lobby::EntryChain* chain = w.shell->entryChain();
    const std::size_t stops = chain->journal().size();
    click(help->content()->getChildByName("continueBtn").get());
    EXPECT_EQ(popupOf<rooms::SurpriseRoomQuestHelpPopup>(), nullptr);
    EXPECT_NE(popupOf<rooms::SurpriseRoomQuestPopup>(), nullptr) << "the quest stays";
    EXPECT_TRUE(quest->content()->visible()) << "the help did not give the quest its place back";
    w.runUntil([] { return false; }, 30);
    EXPECT_GT(chain->journal().size(), stops) << "the lobby did not go on";
    quest->close();

    // The second time: the quest alone. Its help icon still opens the help.
    fw::UIManager::i()->removeAllPopupScreens();
    click(bar->part("buttonBar.surpriseRoom").get());
    ASSERT_NE(popupOf<rooms::SurpriseRoomQuestPopup>(), nullptr);
    EXPECT_EQ(popupOf<rooms::SurpriseRoomQuestHelpPopup>(), nullptr);
    ASSERT_TRUE(driver.click("infoicon")) << driver.lastError();
    help = popupOf<rooms::SurpriseRoomQuestHelpPopup>();
    ASSERT_NE(help, nullptr);
    quest = popupOf<rooms::SurpriseRoomQuestPopup>();
    EXPECT_FALSE(quest->content()->visible()) << "the quest shows under the help its icon opened";
    click(help->content()->getChildByName("closeBtn").get());
    EXPECT_EQ(popupOf<rooms::SurpriseRoomQuestHelpPopup>(), nullptr);
    EXPECT_TRUE(quest->content()->visible());
}

} // namespace
