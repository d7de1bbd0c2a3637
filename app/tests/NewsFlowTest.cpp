// The web lobby's news and the operators' announcement from the app's own
// wiring, headless on the virtual clock: with What's New switched on and a
// `popup` in the game data, the first lobby shows the current news entry,
// then, once it is dismissed, the announcement; its button opens the
// profile. Both are recorded in the player save and not shown again.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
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
    // The shipped switch and announcement give way to the case's.
    const auto from = text.find("<whatsNewScreen"), to = text.find("</popup>");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    text.replace(from, to + std::string("</popup>").size() - from,
                 "<whatsNewScreen active=\"1\"/><popup id=\"42\" show=\"Once\"><title>Big news</title>"
                 "<asset url=\"content/announcements/welcome.png\"/><button type=\"show_profile\">Your profile</button>"
                 "</popup>");
    std::ofstream(game) << text;
    std::ofstream(store / "content" / "news.xml")
        << "<newsData><news id=\"pets_week\" publish_date=\"2000-1-1-0-0\" expiration_date=\"2099-12-31-23-59\" "
           "img=\"pets_week\" text=\"New pets!\" id_room=\"1\" once=\"true\"/></newsData>";
}

// The announcement's art on the popup layer.
std::shared_ptr<rt::DisplayObjectContainer> announcement() {
    auto* layer = fw::UIManager::i()->popupContainer.get();
    for (int i = 0; i < layer->numChildren(); ++i)
        if (auto child = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(layer->getChildAt(i)))
            if (child->getChildByName("panelContainer") && child->getChildByName("loadingAnimation")) return child;
    return nullptr;
}

void expectLooksRight(const rt::DisplayObjectContainer& window, const rt::Stage& stage, const std::string& what);

bingo::ShellOptions web() {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    return o;
}

TEST(NewsFlow, TheNewsEntryThenTheAnnouncementShowOnceAndAreRecordedForThePlayer) {
    apptest::StartupWorld w("news-web", web());
    w.lobbyNews = true;
    writeNewsContent(w.copyContent());
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return apptest::popupOf<lobby::WhatsNewScreen>() != nullptr; }, 900));
    auto news = apptest::popupOf<lobby::WhatsNewScreen>();
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(news->content())->currentLabel(), "id_pets_week");
    expectLooksRight(*news->content(), w.shell->stage(), "the news");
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

// What a player reads on a window of the lobby's news: no locale id left
// as it is, no line wider than its box, and the panel whole on the stage.
void expectLooksRight(const rt::DisplayObjectContainer& window, const rt::Stage& stage, const std::string& what) {
    std::vector<const rt::DisplayObjectContainer*> open{&window};
    while (!open.empty()) {
        const rt::DisplayObjectContainer* parent = open.back();
        open.pop_back();
        for (int i = 0; i < parent->numChildren(); ++i) {
            const auto child = parent->getChildAt(i);
            if (!child->visible()) continue;
            if (auto* field = dynamic_cast<const rt::TextField*>(child.get())) {
                EXPECT_NE(field->text().rfind("IDS_", 0), 0u) << what << ": " << field->name() << " reads " << field->text();
                if (!field->wordWrap() && !field->text().empty()) {
                    EXPECT_LE(field->textWidth() + 2 * rt::TextField::gutter(), field->boxWidth() + 3)
                        << what << ": \"" << field->text() << "\" is cut";
                }
            } else if (auto* inner = dynamic_cast<const rt::DisplayObjectContainer*>(child.get())) {
                open.push_back(inner);
            }
        }
    }
    const auto panel = window.getChildByName("panel");
    ASSERT_NE(panel, nullptr) << what;
    const rt::Rect box = panel->getBounds(&stage);
    EXPECT_GE(box.x, 0) << what;
    EXPECT_GE(box.y, 0) << what;
    EXPECT_LE(box.x + box.width, stage.stageWidth()) << what;
    EXPECT_LE(box.y + box.height, stage.stageHeight()) << what;
}

// A player's click at the middle of a control of that window.
bool clickIn(rt::Stage& stage, const rt::DisplayObjectContainer& window, const char* name) {
    const auto control = window.getChildByName(name);
    if (!control || !control->visible() || !control->stage()) return false;
    const rt::Rect b = control->getBounds(&stage);
    rt::TestDriver(stage).clickAt(b.x + b.width / 2, b.y + b.height / 2);
    return true;
}

std::shared_ptr<lobby::WhatsNewScreen> newsOnShow() {
    auto news = apptest::popupOf<lobby::WhatsNewScreen>();
    return news && news->shown() && news->content() && news->content()->visible() ? news : nullptr;
}

// The game as shipped, played by a player past the tutorial: the web lobby
// shows its current news entry, then the operators' announcement; a device
// only the announcement. Each stands alone over the lobby, reads right, is
// closed by its own close button, and neither comes again, later in the run
// or on the next start.
class ShippedNews : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedNews, EachShowsOnceAloneInItsTurnAndClosesByItsButton) {
    const std::string host = GetParam();
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(GetParam());
    apptest::StartupWorld w("shipped-news-" + host, o);
    w.lobbyNews = true;
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    rt::Stage& stage = w.shell->stage();
    std::vector<std::string> met;
    // Closes what of the news is on show, once it has stood a moment.
    const auto meetTheNews = [&](int frames) {
        int standing = 0;
        w.runUntil([&] {
            const auto news = newsOnShow();
            const auto note = announcement();
            if (!news && !note) {
                standing = 0;
                return false;
            }
            if (++standing < 24) return false; // the announcement's picture comes in meanwhile
            const std::vector<std::string> others = apptest::popupsOnShow();
            if (news) {
                EXPECT_EQ(note, nullptr) << "the announcement over the news";
                EXPECT_EQ(others.size(), 1u) << "the news among " << others.size() << " windows, the last "
                                             << (others.empty() ? std::string() : others.back());
                const auto page = std::dynamic_pointer_cast<rt::MovieClip>(news->content());
                met.push_back(page ? page->currentLabel() : std::string("?"));
                rt::TestDriver(stage).screenshot((w.folder / (met.back() + ".png")).string());
                expectLooksRight(*news->content(), stage, met.back());
                EXPECT_TRUE(clickIn(stage, *news->content(), "closeBtn")) << "the news has its close button";
            } else {
                EXPECT_EQ(others.size(), 1u) << "the announcement among " << others.size() << " windows";
                met.push_back("announcement");
                rt::TestDriver(stage).screenshot((w.folder / "announcement.png").string());
                expectLooksRight(*note, stage, "announcement");
                EXPECT_TRUE(clickIn(stage, *note, "backBtn")) << "the announcement has its back button";
            }
            standing = 0;
            return false;
        }, frames);
    };
    meetTheNews(40 * 24);
    // The announcement goes on with no pass: the news of an entry it came
    // before (the friends not in yet) waits for the lobby's next one.
    w.shell->entryChain()->doAnimations();
    meetTheNews(20 * 24);
    // The shipped news entries are dated: the web's entry shows when one is
    // current on the run's clock (the case above dates its own for that).
    EXPECT_EQ(std::count(met.begin(), met.end(), "announcement"), 1) << met.size() << " windows met";
    if (host != "web") {
        EXPECT_EQ(met.size(), 1u);
    }
    EXPECT_EQ(w.shell->save()->getAttribute("mobilePopup", nullptr), nlohmann::json::array({1}));
    EXPECT_EQ(newsOnShow(), nullptr);
    EXPECT_EQ(announcement(), nullptr);
    // Later passes of the run bring neither again.
    met.clear();
    for (int pass = 0; pass < 3; ++pass) {
        w.shell->entryChain()->doAnimations();
        meetTheNews(60);
        fw::UIManager::i()->removeAllPopupScreens();
    }
    EXPECT_TRUE(met.empty()) << met.front() << " again in the run";
    ASSERT_TRUE(w.shell->saveBeforeQuit(300));
    w.shell.reset();
    ASSERT_TRUE(w.start()) << w.error;
    if (host == "web") {
        // The web page's login offers the player of the first run.
        rt::TestDriver driver(w.shell->stage());
        ASSERT_TRUE(w.runUntil([&] { return driver.find("playerBtn0") != nullptr; }, 600));
        ASSERT_TRUE(driver.click("playerBtn0")) << driver.lastError();
    }
    ASSERT_TRUE(w.reachLobby());
    meetTheNews(30 * 24);
    EXPECT_TRUE(met.empty()) << met.front() << " again on the next start";
    EXPECT_EQ(w.shell->save()->getAttribute("mobilePopup", nullptr), nlohmann::json::array({1}));
}

INSTANTIATE_TEST_SUITE_P(Hosts, ShippedNews, ::testing::Values("web", "android-phone"),
                         [](const auto& c) { return std::string(c.param) == "web" ? "web" : "phone"; });

} // namespace
