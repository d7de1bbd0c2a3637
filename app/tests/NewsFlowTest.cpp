// The web lobby's news and the operators' announcement from the app's own
// wiring, headless on the virtual clock: with What's New switched on and a
// `popup` in the game data, the first lobby shows the current news entry,
// then, once it is dismissed, the announcement; its button opens the
// profile. Both are recorded in the player save and not shown again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "StartupWorld.h"
#include "lobby/MainMenu.h"
#include "lobby/MobilePopup.h"
#include "lobby/WhatsNewScreen.h"
#include "app/profile/ShellProfile.h"
#include "profile/Profile.h"
#include "runtime/display/MovieClip.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The content store's copy: What's New on, one news entry current for
// decades, and an announcement shown once that leads to the profile.
void writeNewsContent(const fs::path& store) {
    const fs::path game = store / "content" / "game.xml";
    std::string text = readFile(game);
    const std::string off = "<whatsNewScreen active=\"false\"/>";
    ASSERT_NE(text.find(off), std::string::npos);
    text.replace(text.find(off), off.size(),
                 "<whatsNewScreen active=\"1\"/><popup id=\"42\" show=\"Once\"><title>Big news</title>"
                 "<asset url=\"content/announcements/welcome.png\"/><button type=\"show_profile\">Your profile</button>"
                 "</popup>");
    std::ofstream(game) << text;
    std::ofstream(store / "content" / "news.xml")
        << "<newsData><news id=\"pets_week\" publish_date=\"2000-1-1-0-0\" expiration_date=\"2099-12-31-23-59\" "
           "img=\"pets_week\" text=\"New pets!\" id_room=\"1\" once=\"true\"/></newsData>";
}

// The announcement's art on the popup layer (it is not on the popup list).
std::shared_ptr<rt::DisplayObjectContainer> announcement() {
    auto* layer = fw::UIManager::i()->popupContainer.get();
    for (int i = 0; i < layer->numChildren(); ++i)
        if (auto child = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layer->getChildAt(i)))
            if (child->getChildByName("panelContainer") && child->getChildByName("loadingAnimation")) return child;
    return nullptr;
}

bingo::ShellOptions web() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    return o;
}

TEST(NewsFlow, TheNewsEntryThenTheAnnouncementShowOnceAndAreRecordedForThePlayer) {
    apptest::StartupWorld w("news-web", web());
    writeNewsContent(w.copyContent());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::WhatsNewScreen>() != nullptr; }, 900));
    auto news = apptest::popupOf<lobby::WhatsNewScreen>();
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(news->content())->currentLabel(), "id_pets_week");
    rt::TestDriver(w.shell->stage()).screenshot((w.folder / "whats-new.png").string());
    news->close();
    EXPECT_EQ(w.shell->save()->getAttribute("whatsNewXML", ""), "pets_week");
    // The lobby goes on to the announcement.
    ASSERT_TRUE(w.runUntil([] { return announcement() != nullptr; }, 600));
    w.runUntil([] { return false; }, 30);
    rt::TestDriver(w.shell->stage()).screenshot((w.folder / "announcement.png").string());
    EXPECT_EQ(w.shell->save()->getAttribute("mobilePopup", nullptr), nlohmann::json::array({42}));
    auto button = announcement()->getChildByName("btn");
    const auto bounds = button->getBounds(&w.shell->stage());
    rt::TestDriver(w.shell->stage()).clickAt(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    ASSERT_TRUE(w.runUntil([&] { return w.shell->profile()->shown() != nullptr; }, 600));
    EXPECT_EQ(announcement(), nullptr);
    // Later passes of the run show neither again.
    fw::UIManager::i()->removeAllPopupScreens();
    for (int pass = 0; pass < 5; ++pass) {
        w.shell->entryChain()->doAnimations();
        w.runUntil([] { return false; }, 60);
        EXPECT_EQ(apptest::popupOf<lobby::WhatsNewScreen>(), nullptr);
        EXPECT_EQ(announcement(), nullptr);
        fw::UIManager::i()->removeAllPopupScreens();
    }
    EXPECT_EQ(w.shell->save()->getAttribute("mobilePopup", nullptr), nlohmann::json::array({42}));
}

} // namespace
