// The crawler's own check, on the app's wiring: a popup that traps the
// player is found as one with no way out, and a popup whose only way out is
// its last control is not, while the device's placeholder ad cards come and
// go beneath the popups (a card shown by one of the popup's clicks moves
// every popup one place up the popup layer).
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ShellCrawlWorld.h"
#include "app/campaigns/ShellAds.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/MovieClip.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

// A small popup of the check's own, its buttons in display order; the
// crawler explores a popup kind once, so each kind has a name of its own.
class TrapCheckPopup : public fw::BingoUIScreen {
public:
    const char* className() const override { return m_kind.c_str(); }

    void button(const std::string& name, double x, std::function<void()> onClick) {
        auto clip = rt::make<rt::MovieClip>();
        clip->setName(name);
        clip->graphics().beginFill(0x3366CC, 1);
        clip->graphics().drawRect(0, 0, 80, 40);
        clip->graphics().endFill();
        clip->setX(x);
        content()->addChild(clip);
        addButtonInstance(clip, [onClick = std::move(onClick)](rt::Event&) { onClick(); });
    }

protected:
    explicit TrapCheckPopup(std::string kind)
        : fw::BingoUIScreen(fw::PropertySet::withContent(rt::make<rt::MovieClip>())), m_kind(std::move(kind)) {}

private:
    std::string m_kind;
};

std::shared_ptr<TrapCheckPopup> showTrapCheckPopup(const std::string& kind, double y) {
    auto popup = fw::create<TrapCheckPopup>(kind);
    popup->content()->setX(300);
    popup->content()->setY(y);
    fw::UIManager* manager = fw::UIManager::i();
    manager->popupContainer->addChild(popup->content());
    manager->addPopUpScreen(popup);
    return popup;
}

struct TrapCase {
    const char* name;
    bool exitCloses;     // the popup's last control closes it
    bool hintShowsAnAd;  // its first control has the device show an ad card
    bool trapFound;      // the crawl reports the popup as one with no way out
};

void PrintTo(const TrapCase& c, std::ostream* out) { *out << c.name; }

// The lobby of a device player past the tutorial, with a popup over it
// whose one button opens the popup under check.
class TrapCheckWorld final : public apptest::ShellCrawlWorld {
public:
    explicit TrapCheckWorld(const TrapCase& c) : m_case(c) {}

    bool restart() override {
        if (!startInBareLobby("crawl-trap", [](apptest::StartupWorld&) {})) return false;
        auto opener = showTrapCheckPopup("TrapOpenerPopup", 200);
        opener->button("openBtn", 0, [this] { openPopupUnderCheck(); });
        return true;
    }

private:
    void openPopupUnderCheck() {
        auto popup = showTrapCheckPopup("TrapCheckPopup", 300);
        std::weak_ptr<TrapCheckPopup> self = popup;
        // Neither name is one the Back key or a player reads as a way out.
        popup->button("hintBtn", 0, [this] {
            if (m_case.hintShowsAnAd) m_world->shell->ads()->showContent("trap_hint");
        });
        popup->button("playBtn", 100, [self, closes = m_case.exitCloses] {
            if (auto open = self.lock(); open && closes) fw::UIManager::i()->removePopupScreen(open);
        });
    }

    TrapCase m_case;
};

class CrawlTrapCheck : public ::testing::TestWithParam<TrapCase> {};

TEST_P(CrawlTrapCheck, APopupIsReportedAsATrapOnlyWhenNoControlLeavesIt) {
    const TrapCase c = GetParam();
    TrapCheckWorld world(c);
    apptest::CrawlSettings settings;
    settings.maxDepth = 1;
    apptest::ScreenCrawler crawler(world, settings);
    crawler.crawl("trap check");
    std::vector<std::string> trapped;
    for (const auto& f : crawler.findings()) {
        std::cout << "  " << f.describe() << "\n";
        if (f.kind == "no way out") trapped.push_back(f.where);
    }
    ASSERT_GT(crawler.screens().size(), 1u) << "the popup under check was reached";
    if (c.trapFound) {
        ASSERT_EQ(trapped.size(), 1u);
        EXPECT_NE(trapped.front().find("TrapOpenerPopup > TrapCheckPopup"), std::string::npos) << trapped.front();
    } else {
        EXPECT_TRUE(trapped.empty()) << trapped.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Popups, CrawlTrapCheck,
                         ::testing::Values(TrapCase{"exit_closes", true, false, false},
                                           TrapCase{"exit_closes_after_an_ad_card", true, true, false},
                                           TrapCase{"no_exit", false, false, true},
                                           TrapCase{"no_exit_after_an_ad_card", false, true, true}),
                         [](const ::testing::TestParamInfo<TrapCase>& param) { return std::string(param.param.name); });

// A popup with a tab: the tab shows, in place, a button that opens an
// info popup (closed by its close button, the tab staying open) and one that
// opens a popup with no way out. The trap is reached only through the tab.
class TabbedPathWorld final : public apptest::ShellCrawlWorld {
public:
    bool restart() override {
        if (!startInBareLobby("crawl-path", [](apptest::StartupWorld&) {})) return false;
        auto opener = showTrapCheckPopup("TabbedPopup", 200);
        opener->button("tabBtn", 0, [weak = std::weak_ptr<TrapCheckPopup>(opener)] {
            if (auto open = weak.lock())
                for (const char* name : {"infoBtn", "trapBtn"}) open->content()->getChildByName(name)->setVisible(true);
        });
        opener->button("infoBtn", 100, [] {
            auto info = showTrapCheckPopup("TabInfoPopup", 320);
            info->button("closeBtn", 0, [weak = std::weak_ptr<TrapCheckPopup>(info)] {
                if (auto open = weak.lock()) fw::UIManager::i()->removePopupScreen(open);
            });
        });
        opener->button("trapBtn", 200, [] {
            auto trap = showTrapCheckPopup("TabTrapPopup", 320);
            trap->button("hintBtn", 0, [] {});
            trap->button("playBtn", 100, [] {});
        });
        for (const char* name : {"infoBtn", "trapBtn"}) opener->content()->getChildByName(name)->setVisible(false);
        return true;
    }
};

// The path a finding names is every click a player makes from the start to
// it: replayed on a fresh run, it leads to the popup reported, the tab's
// click included although the crawler met the tab's look again after a close.
TEST(CrawlPathCheck, AFindingsPathLeadsAFreshRunToWhatItReports) {
    TabbedPathWorld world;
    std::string path;
    {
        // The crawler watches the first run's loop: it goes before the restart replaces that loop.
        apptest::CrawlSettings settings;
        settings.maxDepth = 1;
        apptest::ScreenCrawler crawler(world, settings);
        crawler.crawl("path check");
        for (const auto& f : crawler.findings()) {
            std::cout << "  " << f.describe() << "\n";
            if (f.kind == "no way out" && f.where.find("TabTrapPopup") != std::string::npos) path = f.path;
        }
    }
    ASSERT_FALSE(path.empty()) << "the popup with no way out behind the tab is found";
    ASSERT_TRUE(world.restart());
    rt::TestDriver driver(world.stage());
    const std::string start = "path check";
    ASSERT_EQ(path.rfind(start, 0), 0u) << path;
    for (std::size_t at = path.find(" -> "); at != std::string::npos;) {
        const std::size_t end = path.find(" -> ", at + 4);
        const std::string step = path.substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4);
        world.loop().advanceFrames(12);
        ASSERT_TRUE(driver.click(step)) << step << " of " << path << ": " << driver.lastError();
        at = end;
    }
    world.loop().advanceFrames(12);
    const auto& popups = fw::UIManager::i()->popupScreens();
    ASSERT_TRUE(popups && !popups->empty());
    EXPECT_STREQ(popups->back()->className(), "TabTrapPopup") << path;
}

} // namespace
