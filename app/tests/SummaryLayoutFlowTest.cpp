// What a player reads of a round summary, from the app's own wiring: a round
// won from the lobby to its summary, the count-up run out and the gold box
// on show, on the web and on a phone. Every text of the summary fits its box
// and the screen, the gift badge covers no text and no box, and every figure
// of the winnings stands next to an icon or a label that says what it counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "app/summary/ShellSummary.h"
#include "economy/summary/SummaryScreen.h"
#include "framework/display/BingoTextField.h"
#include "lobby/MainMenu.h"
#include "platform/Platform.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

using bingo::round::BingoWorld;

constexpr int kLayoutFrames = 24;

bingo::ShellOptions layoutOptions(const std::string& profileName) {
    bingo::ShellOptions o;
    if (auto profile = standin::findHostProfile(profileName)) o.profile = *profile;
    if (o.profile.name == "web") o.pageParameters = {{"guest", "true"}, {"userId", "u1"}, {"http_user_country", "us"}};
    gs::BingoSettings rooms;
    rooms.seed = 20270102;
    rooms.botsPerInstance = 2;
    rooms.botClaimMinMs = rooms.botClaimMaxMs = 10 * 60 * 1000;
    o.embeddedBingo = rooms;
    return o;
}

// A phone draws a filtered text field as a picture: the field itself stays
// hidden behind the picture it draws, which shows in its place.
const rt::DisplayObject* drawnAs(const rt::DisplayObject& o) {
    if (const auto* bitmap = dynamic_cast<const fw::BingoTextField*>(&o); bitmap && bitmap->flattenedCopy() &&
                                                                           bitmap->flattenedCopy()->parent())
        return bitmap->flattenedCopy().get();
    return &o;
}

bool shownHere(const rt::DisplayObject& o) {
    const rt::DisplayObject& drawn = *drawnAs(o);
    return drawn.visible() && drawn.alpha() > 0;
}

bool shownOnStage(const rt::DisplayObject& o) {
    if (!shownHere(o)) return false;
    for (const rt::DisplayObject* p = o.parent(); p; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return true;
}

void eachShownBelow(const rt::DisplayObject& o, const std::function<void(const rt::DisplayObject&)>& visit) {
    if (!shownHere(o)) return;
    visit(o);
    if (const auto* children = o.childList())
        for (const auto& c : *children) eachShownBelow(*c, visit);
}

bool overlaps(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.right() - 0.5 && b.x < a.right() - 0.5 && a.y < b.bottom() - 0.5 && b.y < a.bottom() - 0.5;
}

bool within(const rt::DisplayObject& o, const rt::DisplayObject& ancestor) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

std::string nameOf(const rt::DisplayObject& o) {
    std::string path;
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        path = p->name() + (path.empty() ? "" : "." + path);
    return path;
}

class SummaryLayout : public ::testing::TestWithParam<const char*> {
protected:
    // A round won to its summary, the winnings counted up and the gold box shown.
    void reachSummary() {
        const std::string profile = GetParam();
        world = std::make_unique<apptest::StartupWorld>("summary-layout-" + profile, layoutOptions(profile));
        ASSERT_TRUE(world->start()) << world->error;
        ASSERT_TRUE(world->reachLobby());
        ASSERT_TRUE(world->runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
        world->giveTickets(50);
        driver = std::make_unique<rt::TestDriver>(world->shell->stage());
        playToSummary(*world, *driver, [](BingoWorld& w) { w.compensation().setGifts(1); });
        if (HasFatalFailure()) return;
        bingo::ShellSummary* summaries = world->shell->summary();
        ASSERT_NE(summaries->current(), nullptr);
        screen = summaries->screen();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->content(), nullptr);
        eco::summary::WinningsCountUp* countUp = summaries->current()->countUp();
        ASSERT_NE(countUp, nullptr);
        ASSERT_TRUE(world->runUntil([&] { return countUp->goldBoxShown(); }, kLayoutFrames * 20));
        world->runUntil([] { return false; }, kLayoutFrames * 2);
    }

    std::vector<const rt::TextField*> shownTexts() const {
        std::vector<const rt::TextField*> out;
        eachShownBelow(*screen->content(), [&](const rt::DisplayObject& o) {
            if (auto* f = dynamic_cast<const rt::TextField*>(&o); f && !f->text().empty()) out.push_back(f);
        });
        return out;
    }

    std::unique_ptr<apptest::StartupWorld> world;
    std::unique_ptr<rt::TestDriver> driver;
    eco::summary::SummaryScreen* screen = nullptr;
};

TEST_P(SummaryLayout, EveryTextFitsItsBoxAndTheGiftBadgeCoversNothing) {
    reachSummary();
    if (HasFatalFailure()) return;
    {
        const std::filesystem::path dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR);
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(driver->screenshot((dir / (std::string("summary-layout-") + GetParam() + ".png")).string()));
    }
    const auto texts = shownTexts();
    const double pad = 2 * rt::TextField::gutter();
    for (const rt::TextField* shown : texts) {
        // A phone's picture is drawn from the plain field it stands for.
        const rt::TextField* f = shown;
        if (const auto* bitmap = dynamic_cast<const fw::BingoTextField*>(shown); bitmap && bitmap->textField())
            f = bitmap->textField().get();
        if (f->autoSize() != rt::TextFieldAutoSize::None) continue;
        EXPECT_LE(f->textHeight() + pad, f->boxHeight() + 0.5)
            << "\"" << f->text() << "\" is cut at the bottom (" << nameOf(*f) << ")";
        if (!f->wordWrap()) {
            EXPECT_LE(f->textWidth() + pad, f->boxWidth() + 0.5)
                << "\"" << f->text() << "\" is cut at the side (" << nameOf(*f) << ")";
        }
    }

    // Nothing a player reads or presses runs off the screen: the title of
    // the winnings and the buttons at the panel's foot included.
    // In the popup layer's coordinates, where the screen is the platform's size.
    const rt::DisplayObject* stage = screen->content()->parent();
    ASSERT_NE(stage, nullptr);
    const rt::Rect screenArea(0, 0, bingo::Platform::width(), bingo::Platform::height());
    for (const rt::TextField* f : texts) {
        const rt::Rect r = f->getBounds(stage);
        EXPECT_TRUE(screenArea.inflated(0.5, 0.5).containsRect(r))
            << "\"" << f->text() << "\" runs off the screen (" << nameOf(*f) << " at " << r.x << "," << r.y << " "
            << r.width << "x" << r.height << ")";
    }
    for (const char* name : {"titleEarnings", "continueBtn", "backLobbyBtn", "bg"}) {
        const auto o = screen->content()->getChildByName(name);
        if (!o || !shownOnStage(*o)) continue;
        const rt::Rect r = o->getBounds(stage);
        EXPECT_TRUE(screenArea.inflated(0.5, 0.5).containsRect(r))
            << name << " runs off the screen (" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
    }

    const auto gift = screen->content()->getChildByName("gift");
    ASSERT_NE(gift, nullptr);
    if (!shownOnStage(*gift)) return;
    const rt::Rect giftBox = gift->getBounds(screen->content().get());
    for (const rt::TextField* f : texts)
        EXPECT_FALSE(overlaps(giftBox, f->getBounds(screen->content().get()))) << "the gift badge lies over \"" << f->text() << "\"";
    for (const char* box : {"goldenboxMc", "bingoCard_1", "bingoCard_2", "bingoCard_3", "bingoCard_4", "continueBtn", "backLobbyBtn"}) {
        const auto o = screen->content()->getChildByName(box);
        if (!o || !shownOnStage(*o)) continue;
        EXPECT_FALSE(overlaps(giftBox, o->getBounds(screen->content().get()))) << "the gift badge lies over " << box;
    }
}

TEST_P(SummaryLayout, EveryFigureAndEveryCardShowsWhatItStandsFor) {
    reachSummary();
    if (HasFatalFailure()) return;
    const auto& content = *screen->content();
    // The count-up's pop-ups come and go; what stays must say what it counts.
    const auto panel = content.getChildByName("rewardsMc");
    int figures = 0;
    for (const char* name : {"coinsTxt_number", "ticketsTxt_number", "xpTxt_number", "daubsTxt_number", "giftTxt_number",
                             "goldboxTxt_number"}) {
        const auto field = std::dynamic_pointer_cast<rt::TextField>(content.getChildByName(name));
        if (!field || !shownOnStage(*field) || field->text().empty()) continue;
        ++figures;
        const rt::Rect box = field->getBounds(screen->content().get());
        // A picture or a word just above or below the figure, within its column.
        bool told = false;
        std::string near;
        eachShownBelow(content, [&](const rt::DisplayObject& o) {
            if (told || &o == field.get() || o.childList()) return;
            if (o.name() == "bg" && o.parent() == &content) return;
            if (panel && within(o, *panel)) return;
            const auto* word = dynamic_cast<const rt::TextField*>(&o);
            if (word && (word->text().empty() || word->text().find_first_not_of("0123456789,") == std::string::npos)) return;
            const rt::Rect b = o.getBounds(screen->content().get());
            if (b.isEmpty() || b.width > 2 * box.width || b.height > 80) return;
            const double centre = b.x + b.width / 2;
            if (centre < box.x || centre > box.right()) return;
            const bool above = b.bottom() <= box.y + 4 && b.bottom() >= box.y - 12;
            const bool below = b.y >= box.bottom() - 4 && b.y <= box.bottom() + 12;
            told = above || below;
        });
        EXPECT_TRUE(told) << "the figure \"" << field->text() << "\" (" << name << ") shows without its icon or label";
    }
    EXPECT_GE(figures, 2) << "coins and gifts at least";

    // The four card boxes, won or not, show a card: more than a plain face.
    for (int c = 1; c <= 4; ++c) {
        const auto card = content.getChildByName("bingoCard_" + std::to_string(c));
        ASSERT_NE(card, nullptr);
        if (!shownOnStage(*card)) continue;
        int drawn = 0;
        eachShownBelow(*card, [&](const rt::DisplayObject& o) {
            if (!o.childList() && !o.getBounds(card.get()).isEmpty()) ++drawn;
        });
        EXPECT_GE(drawn, 2) << "bingoCard_" << c << " is a blank box";
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, SummaryLayout, ::testing::Values("web", "android-phone"),
                         [](const auto& p) { return std::string(p.param) == "web" ? std::string("web") : std::string("phone"); });

} // namespace
