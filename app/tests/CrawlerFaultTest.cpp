// The crawler's checks, each against a fault planted in the app's own
// wiring and against the same place without it: a control drawn over by a
// picture of another layer, two popups that come up at once by themselves,
// an error on the way to the lobby, a group that hears its parts' clicks and
// does nothing, a dead control past the click bound of a start state, and a
// dead control beside a clock that ticks (its twin changes only a count),
// a popup's panel the stage's bottom edge cuts, and a button whose foot
// lies under the developer's build label.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShellCrawlWorld.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace {

// A popup of the check's own; the crawler explores a popup kind once, so
// each kind has a name of its own.
class FaultCheckPopup : public fw::BingoUIScreen {
public:
    const char* className() const override { return m_kind.c_str(); }

    std::shared_ptr<rt::MovieClip> part(const std::string& name, double x, double y) {
        auto clip = rt::make<rt::MovieClip>();
        clip->setName(name);
        clip->graphics().beginFill(0x3366CC, 1);
        clip->graphics().drawRect(0, 0, 80, 40);
        clip->graphics().endFill();
        clip->setX(x);
        clip->setY(y);
        content()->addChild(clip);
        return clip;
    }
    void button(const std::string& name, double x, double y, std::function<void()> onClick) {
        addButtonInstance(part(name, x, y), [onClick = std::move(onClick)](rt::Event&) { onClick(); });
    }

protected:
    explicit FaultCheckPopup(std::string kind)
        : fw::BingoUIScreen(fw::PropertySet::withContent(rt::make<rt::MovieClip>())), m_kind(std::move(kind)) {}

private:
    std::string m_kind;
};

std::shared_ptr<FaultCheckPopup> showPopup(const std::string& kind, double x = 300, double y = 200) {
    auto popup = fw::create<FaultCheckPopup>(kind);
    popup->content()->setX(x);
    popup->content()->setY(y);
    fw::UIManager* manager = fw::UIManager::i();
    manager->popupContainer->addChild(popup->content());
    manager->addPopUpScreen(popup);
    return popup;
}

void closePopup(const std::weak_ptr<FaultCheckPopup>& popup) {
    if (auto open = popup.lock()) fw::UIManager::i()->removePopupScreen(open);
}

// A small popup a control opens, closed by its close button.
void showInfo(const std::string& kind) {
    auto info = showPopup(kind, 300, 420);
    std::weak_ptr<FaultCheckPopup> self = info;
    info->button("closeBtn", 0, 0, [self] { closePopup(self); });
}

enum class Fault { DrawnOver, TwoAtOnce, StartError, PartsHeard, PastTheBound, CountOnly, PastTheEdge, TurnedDisc, UnderBuildLabel };

struct FaultCase {
    const char* name;
    Fault fault;
    bool planted;       // the fault is there (else the same place without it)
    const char* kind;   // the finding it must give
    const char* detail; // part of the finding
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

// The lobby of a device player past the tutorial, with a popup over it
// holding the place under check.
class FaultWorld final : public apptest::ShellCrawlWorld {
public:
    explicit FaultWorld(const FaultCase& c) : m_case(c) {}

    bool restart() override {
        const bool started = startInBareLobby("crawl-fault", [this](apptest::StartupWorld& w) {
            watchStart(w.loop);
            if (m_case.fault == Fault::StartError && m_case.planted)
                w.loop.post([] { throw std::runtime_error("planted fault on the way to the lobby"); });
        });
        if (started) showPlace();
        return started;
    }

private:
    void showPlace() {
        auto opener = showPopup("FaultOpenerPopup");
        std::weak_ptr<FaultCheckPopup> self = opener;
        const bool planted = m_case.planted;
        switch (m_case.fault) {
        case Fault::StartError:
            opener->button("openBtn", 0, 0, [] { showInfo("FaultInfoPopup"); });
            break;
        case Fault::DrawnOver: {
            opener->button("openBtn", 0, 0, [] { showInfo("FaultInfoPopup"); });
            // A plate of the layer over the popups that takes no pointer
            // events: over the button, or beside the popup.
            auto plate = rt::make<rt::Sprite>();
            plate->setMouseEnabled(false);
            plate->setMouseChildren(false);
            auto shape = rt::make<rt::Shape>();
            shape->graphics().beginFill(0x884422, 1);
            shape->graphics().drawRect(0, 0, 100, 60);
            shape->graphics().endFill();
            plate->addChild(shape);
            plate->setPosition(planted ? 290 : 600, planted ? 190 : 500);
            fw::UIManager::i()->overlayContainer->addChild(plate);
            break;
        }
        case Fault::TwoAtOnce:
            // The notice replaces the opener; a promotion comes over it by
            // itself, or only when the notice's own button asks for it.
            opener->button("openBtn", 0, 0, [this, self, planted] {
                closePopup(self);
                auto notice = showPopup("FaultNoticePopup");
                std::weak_ptr<FaultCheckPopup> noticeSelf = notice;
                notice->button("closeBtn", 0, 0, [noticeSelf] { closePopup(noticeSelf); });
                if (planted) m_world->loop.post([] { showInfo("FaultPromoPopup"); });
                else notice->button("moreBtn", 100, 0, [] { showInfo("FaultPromoPopup"); });
            });
            break;
        case Fault::PartsHeard: {
            opener->button("openBtn", 100, 0, [] { showInfo("FaultInfoPopup"); });
            // A group that takes no pointer events hears its part's click.
            auto group = rt::make<rt::Sprite>();
            group->setName("doorGroup");
            group->setMouseEnabled(false);
            auto door = rt::make<rt::MovieClip>();
            door->graphics().beginFill(0x33AA66, 1);
            door->graphics().drawRect(0, 0, 80, 40);
            door->graphics().endFill();
            group->addChild(door);
            opener->content()->addChild(group);
            group->addEventListener(rt::MouseEvent::CLICK, m_life, [planted](rt::Event&) {
                if (!planted) showInfo("FaultInfoPopup");
            });
            break;
        }
        case Fault::PastTheBound:
            // More controls than the bound of a start state, the last one dead or not.
            for (int i = 0; i < 26; ++i)
                opener->button("opt" + std::to_string(i), (i % 9) * 85.0, (i / 9) * 45.0, [] { showInfo("FaultInfoPopup"); });
            opener->button("lastBtn", 0, 3 * 45.0, [planted] {
                if (!planted) showInfo("FaultInfoPopup");
            });
            break;
        case Fault::PastTheEdge: {
            // The popup's panel, 300 tall, from the popup's place (y 200)
            // down: past the bottom of the 640 tall stage, or moved up to end on it.
            opener->button("openBtn", 100, 0, [] { showInfo("FaultInfoPopup"); });
            auto panel = rt::make<rt::Shape>();
            panel->setName("offerPanel");
            panel->graphics().beginFill(0x225588, 1);
            panel->graphics().drawRect(0, 0, 360, 300);
            panel->graphics().endFill();
            panel->setY(planted ? 200 : 60);
            opener->content()->addChildAt(panel, 0);
            break;
        }
        case Fault::TurnedDisc: {
            // A wheel of radius 120 turned by 45 degrees: its disc 10 from
            // the stage's left edge (the square around it, turned with it,
            // would reach 40 past it), or 62 past the edge.
            opener->button("openBtn", 400, 0, [] { showInfo("FaultInfoPopup"); });
            auto disc = rt::make<rt::Shape>();
            disc->setName("prizeDisc");
            disc->graphics().lineStyle(4, 0xffd24a);
            disc->graphics().beginFill(0x8844aa, 1);
            disc->graphics().drawCircle(0, 0, 120);
            disc->graphics().endFill();
            disc->setRotation(45);
            const rt::Point at = opener->content()->globalToLocal({planted ? 60.0 : 132.0, 320});
            disc->setPosition(at.x, at.y);
            opener->content()->addChildAt(disc, 0);
            break;
        }
        case Fault::UnderBuildLabel: {
            // A button at the stage's left edge whose foot lies 5 px on the
            // build label's band (its centre well clear of it), or ends 1 px
            // above the band.
            opener->button("openBtn", 100, 0, [] { showInfo("FaultInfoPopup"); });
            const auto label = rt::TestDriver(stage()).find("buildLabel");
            const double top = label ? label->getBounds(&stage()).y : stage().stageHeight() - 20;
            const rt::Point at = opener->content()->globalToLocal({0, top - 40 + (planted ? 5 : -1)});
            opener->button("backBtn", at.x, at.y, [] { showInfo("FaultInfoPopup"); });
            break;
        }
        case Fault::CountOnly: {
            // A clock of seconds beside a count: the add button adds one to
            // the count, or does nothing while the clock ticks on.
            opener->button("openBtn", 100, 0, [] { showInfo("FaultInfoPopup"); });
            auto text = [&opener](const std::string& name, double y) {
                auto field = rt::make<rt::TextField>();
                field->setName(name);
                field->setY(y);
                field->setText("12");
                opener->content()->addChild(field);
                return field;
            };
            auto count = text("countTxt", 50);
            auto clock = text("clockTxt", 80);
            opener->button("addBtn", 0, 0, [planted, weak = std::weak_ptr<rt::TextField>(count)] {
                if (auto shown = weak.lock(); shown && !planted) shown->setText(std::to_string(std::stoi(shown->text()) + 1));
            });
            tick(clock);
            break;
        }
        }
    }

    void tick(const std::shared_ptr<rt::TextField>& clock) {
        m_world->loop.setTimeout(1000, m_life.guard([this, weak = std::weak_ptr<rt::TextField>(clock)] {
            auto shown = weak.lock();
            if (!shown) return;
            shown->setText(std::to_string(std::stoi(shown->text()) + 1));
            tick(shown);
        }));
    }

    FaultCase m_case;
    rt::Lifetime m_life;
};

class CrawlFaultCheck : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CrawlFaultCheck, APlantedFaultIsFoundAndTheSamePlaceWithoutItIsNot) {
    const FaultCase c = GetParam();
    FaultWorld world(c);
    apptest::CrawlSettings settings;
    settings.maxDepth = 1;
    settings.maxControlsPerState = 24; // the suite's bound
    apptest::ScreenCrawler crawler(world, settings);
    crawler.crawl("fault check");
    bool found = false;
    for (const auto& f : crawler.findings()) {
        std::cout << "  " << f.describe() << "\n";
        if (f.kind == c.kind && f.describe().find(c.detail) != std::string::npos) found = true;
    }
    ASSERT_GT(crawler.screens().size(), 1u) << "the place under check was reached";
    EXPECT_EQ(found, c.planted) << "a \"" << c.kind << "\" finding naming " << c.detail;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CrawlFaultCheck,
    ::testing::Values(FaultCase{"drawn_over", Fault::DrawnOver, true, "hidden", "openBtn"},
                      FaultCase{"drawn_beside", Fault::DrawnOver, false, "hidden", "openBtn"},
                      FaultCase{"two_popups_by_themselves", Fault::TwoAtOnce, true, "stacked", "FaultPromoPopup over FaultNoticePopup"},
                      FaultCase{"a_popup_asked_for_over_another", Fault::TwoAtOnce, false, "stacked", "FaultPromoPopup over FaultNoticePopup"},
                      FaultCase{"an_error_on_the_way", Fault::StartError, true, "start", "planted fault on the way to the lobby"},
                      FaultCase{"a_clean_start", Fault::StartError, false, "start", "planted fault on the way to the lobby"},
                      FaultCase{"a_dead_group_of_parts", Fault::PartsHeard, true, "dead", "doorGroup"},
                      FaultCase{"a_group_of_parts_that_opens", Fault::PartsHeard, false, "dead", "doorGroup"},
                      FaultCase{"a_dead_control_past_the_bound", Fault::PastTheBound, true, "dead", "lastBtn"},
                      FaultCase{"a_live_control_past_the_bound", Fault::PastTheBound, false, "dead", "lastBtn"},
                      FaultCase{"a_dead_control_beside_a_clock", Fault::CountOnly, true, "dead", "addBtn"},
                      FaultCase{"a_control_that_adds_to_a_count", Fault::CountOnly, false, "dead", "addBtn"},
                      FaultCase{"a_panel_past_the_stage_bottom", Fault::PastTheEdge, true, "edge", "offerPanel runs past the bottom"},
                      FaultCase{"a_panel_on_the_stage", Fault::PastTheEdge, false, "edge", "offerPanel runs past the bottom"},
                      FaultCase{"a_turned_disc_past_the_stage_left", Fault::TurnedDisc, true, "edge", "prizeDisc runs past the left"},
                      FaultCase{"a_turned_disc_on_the_stage", Fault::TurnedDisc, false, "edge", "prizeDisc runs past the left"},
                      FaultCase{"a_button_foot_under_the_build_label", Fault::UnderBuildLabel, true, "hidden", "x 5 px under the build label"},
                      FaultCase{"a_button_above_the_build_label", Fault::UnderBuildLabel, false, "hidden", "under the build label"}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

} // namespace
