// The crawler's checks, each against a fault planted in the app's own
// wiring and against the same place without it: a control drawn over by a
// picture of another layer, two popups that come up at once by themselves,
// an error on the way to the lobby, a group that hears its parts' clicks and
// does nothing, a dead control past the click bound of a start state, and a
// dead control beside a clock that ticks (its twin changes only a count),
// a popup's panel the stage's bottom edge cuts, the texts a player must not
// read (cut, empty, a code name, a string id, a word twice, a blank left
// unfilled, a button with no label), a control another one takes the
// pointer from, a dimmer short of the stage, an error a click raises,
// and a window the screen shows itself over a shade of the whole stage whose
// panel lies over its own button (what lies under the shade is no finding),
// a button whose foot lies under the developer's build label, a
// window's panel off the stage's middle (a toast's is not), and the notice
// of an address the game could not open left over the popup that asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShellCrawlWorld.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"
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
    std::shared_ptr<rt::MovieClip> button(const std::string& name, double x, double y, std::function<void()> onClick) {
        auto clip = part(name, x, y);
        addButtonInstance(clip, [onClick = std::move(onClick)](rt::Event&) { onClick(); });
        return clip;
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

enum class Fault {
    DrawnOver,
    TwoAtOnce,
    StartError,
    PartsHeard,
    PastTheBound,
    CountOnly,
    PastTheEdge,
    TurnedDisc,
    Text,
    ButtonLabel,
    Covered,
    ShortShade,
    ClickError,
    ScreenWindow,
    UnderBuildLabel,
    OffTheMiddle,
    ToastOffTheMiddle,
    BelowTheMiddle,
    AskedPanel,
    AddressOver
};

struct FaultCase {
    const char* name;
    Fault fault;
    bool planted;       // the fault is there (else the same place without it)
    const char* kind;   // the finding it must give
    const char* detail; // part of the finding
    // Fault::Text: the field's name and what it shows; Fault::ButtonLabel:
    // the button's label. Planted or not, the text decides.
    const char* field = nullptr;
    const char* text = nullptr;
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
        if (m_case.fault == Fault::ScreenWindow) return showScreenWindow();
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
        case Fault::AddressOver:
            // The address notice over the opener whose button asked for it,
            // or the game's own, which stands alone until it is closed.
            opener->button("openBtn", 0, 0, [planted] {
                if (planted) showInfo("AddressNotice");
                else lobby::showAddress("https://glimmo.local/privacy");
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
        case Fault::Text: {
            // A field of a fixed box, 200 x 40, as a popup's layout gives it.
            opener->button("openBtn", 100, 0, [] { showInfo("FaultInfoPopup"); });
            auto field = rt::make<rt::TextField>();
            field->setName(m_case.field);
            field->setWidth(200);
            field->setHeight(40);
            field->setY(60);
            field->setText(m_case.text);
            opener->content()->addChild(field);
            break;
        }
        case Fault::ButtonLabel: {
            auto clip = opener->button("playBtn", 0, 0, [] { showInfo("FaultInfoPopup"); });
            auto label = rt::make<rt::TextField>();
            label->setName("label");
            label->setText(m_case.text);
            clip->addChild(label);
            break;
        }
        case Fault::Covered: {
            opener->button("openBtn", 0, 0, [] { showInfo("FaultInfoPopup"); });
            opener->button("moreBtn", 100, 0, [] { showInfo("FaultInfoPopup"); });
            // A plate of the layer over the popups that takes the pointer:
            // over the button, or beside the popup.
            auto plate = rt::make<rt::Sprite>();
            auto shape = rt::make<rt::Shape>();
            shape->graphics().beginFill(0x884422, 1);
            shape->graphics().drawRect(0, 0, 100, 60);
            shape->graphics().endFill();
            plate->addChild(shape);
            plate->setPosition(planted ? 290 : 600, planted ? 190 : 500);
            fw::UIManager::i()->overlayContainer->addChild(plate);
            break;
        }
        case Fault::AskedPanel: {
            // The same plate over the button, the player's own asking (a
            // panel the start slid open) or not.
            opener->button("openBtn", 0, 0, [] { showInfo("FaultInfoPopup"); });
            opener->button("moreBtn", 100, 0, [] { showInfo("FaultInfoPopup"); });
            auto plate = rt::make<rt::Sprite>();
            auto shape = rt::make<rt::Shape>();
            shape->graphics().beginFill(0x884422, 1);
            shape->graphics().drawRect(0, 0, 100, 60);
            shape->graphics().endFill();
            plate->addChild(shape);
            plate->setPosition(290, 190);
            fw::UIManager::i()->overlayContainer->addChild(plate);
            if (!planted) m_asked = plate;
            break;
        }
        case Fault::ShortShade: {
            // The window's dimmer: 100 px short of each side and 30 of the
            // top and bottom, or the whole stage.
            opener->button("openBtn", 100, 0, [] { showInfo("FaultInfoPopup"); });
            rt::Stage& stage = m_world->shell->stage();
            const double w = stage.stageWidth(), h = stage.stageHeight();
            const double inX = planted ? 100 : 0, inY = planted ? 30 : 0;
            auto shade = rt::make<rt::Shape>();
            shade->setName("shade");
            shade->graphics().beginFill(0x000000, 0.5);
            shade->graphics().drawRect(0, 0, w - 2 * inX, h - 2 * inY);
            shade->graphics().endFill();
            const rt::Point at = opener->content()->globalToLocal({inX, inY});
            shade->setPosition(at.x, at.y);
            opener->content()->addChildAt(shade, 0);
            break;
        }
        case Fault::ClickError:
            opener->button("openBtn", 0, 0, [this, planted] {
                if (planted) m_world->loop.post([] { throw std::runtime_error("planted fault on a click"); });
                else showInfo("FaultInfoPopup");
            });
            opener->button("moreBtn", 100, 0, [] { showInfo("FaultInfoPopup"); });
            break;
        case Fault::ScreenWindow:
            break;
        case Fault::OffTheMiddle:
        case Fault::ToastOffTheMiddle:
        case Fault::BelowTheMiddle: {
            // A window's panel, 360 x 240, in the stage's middle or 60 px
            // left of it, over a shade of the whole stage; a toast (no
            // shade) stands where its design puts it. Below the middle: 50 px
            // lower, the art's "panel" (the game centres it both ways) or a
            // part of another name (its height is the design's).
            rt::Stage& stage = m_world->shell->stage();
            const double w = stage.stageWidth(), h = stage.stageHeight();
            const bool below = m_case.fault == Fault::BelowTheMiddle;
            const double left = !below && (planted || m_case.fault == Fault::ToastOffTheMiddle) ? 60 : 0;
            const double down = below ? 50 : 0;
            const auto drawn = [&opener](const std::string& name, std::uint32_t colour, double alpha, const rt::Point& at,
                                         double pw, double ph) {
                auto shape = rt::make<rt::Shape>();
                shape->setName(name);
                shape->graphics().beginFill(colour, alpha);
                shape->graphics().drawRect(0, 0, pw, ph);
                shape->graphics().endFill();
                const rt::Point local = opener->content()->globalToLocal(at);
                shape->setPosition(local.x, local.y);
                opener->content()->addChildAt(shape, 0);
            };
            drawn(below ? m_case.field : "panel", 0x225588, 1, {w / 2 - 180 - left, h / 2 - 120 + down}, 360, 240);
            if (m_case.fault != Fault::ToastOffTheMiddle) drawn("shade", 0x000000, 0.5, {0, 0}, w, h);
            opener->button("openBtn", 0, 0, [] { showInfo("FaultInfoPopup"); });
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

    // A window of the lobby screen itself, no popup: a shade of the whole
    // stage that takes the pointer, two buttons over it, and a panel over
    // the second button or beside it.
    void showScreenWindow() {
        auto layer = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(fw::UIManager::i()->screen()->content());
        if (!layer) return;
        auto window = rt::make<rt::Sprite>();
        auto shade = rt::make<rt::Sprite>();
        shade->setName("shade");
        shade->graphics().beginFill(0x000000, 0.55);
        shade->graphics().drawRect(-1000, -1000, 4000, 4000);
        shade->graphics().endFill();
        window->addChild(shade);
        const auto button = [&window, this](const std::string& name, double x) {
            auto clip = rt::make<rt::MovieClip>();
            clip->setName(name);
            clip->graphics().beginFill(0x3366CC, 1);
            clip->graphics().drawRect(0, 0, 80, 40);
            clip->graphics().endFill();
            clip->setPosition(x, 300);
            clip->setButtonMode(true);
            clip->addEventListener(rt::MouseEvent::CLICK, m_life, [](rt::Event&) { showInfo("FaultInfoPopup"); });
            window->addChild(clip);
        };
        button("openBtn", 300);
        button("windowBtn", 500);
        auto panel = rt::make<rt::Sprite>();
        panel->setName("windowPanel");
        panel->graphics().beginFill(0x225588, 1);
        panel->graphics().drawRect(0, 0, 120, 80);
        panel->graphics().endFill();
        panel->setPosition(m_case.planted ? 480 : 620, m_case.planted ? 280 : 420);
        window->addChild(panel);
        layer->addChild(window);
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
    std::weak_ptr<rt::Sprite> m_asked; // what the start opened at the player's asking

public:
    bool openedAsAsked(const rt::DisplayObject& o) const override {
        const auto asked = m_asked.lock();
        return asked && (&o == asked.get() || asked->contains(o));
    }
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
                      FaultCase{"an_address_notice_over_the_popup_that_asked", Fault::AddressOver, true, "stacked",
                                "AddressNotice over FaultOpenerPopup"},
                      FaultCase{"an_address_notice_alone", Fault::AddressOver, false, "stacked", "AddressNotice over"},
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
                      FaultCase{"a_cut_text", Fault::Text, true, "text", "does not fit its box", "infoTxt",
                                "Make 5 bingos in the Vintage Room before the week ends"},
                      FaultCase{"a_text_that_fits", Fault::Text, false, "text", "does not fit its box", "infoTxt", "Make 5 bingos"},
                      FaultCase{"an_empty_title", Fault::Text, true, "text", "the title \"titleTxt\" is empty", "titleTxt", ""},
                      FaultCase{"a_filled_title", Fault::Text, false, "text", "the title \"titleTxt\" is empty", "titleTxt", "Daily Bonus"},
                      FaultCase{"a_code_name", Fault::Text, true, "text", "a code name", "infoTxt", "SingleDaub"},
                      FaultCase{"a_power_ups_name", Fault::Text, false, "text", "a code name", "infoTxt", "Single Daub"},
                      // Every id of the locale holds an underscore, so it is told as a code name.
                      FaultCase{"a_string_id", Fault::Text, true, "text", "\"IDS_TAVI_PLAY\" as a label", "infoTxt", "IDS_TAVI_PLAY"},
                      FaultCase{"a_translated_string", Fault::Text, false, "text", "as a label", "infoTxt", "Play"},
                      FaultCase{"a_word_twice", Fault::Text, true, "text", "repeats a word", "infoTxt", "Rescue Room Room"},
                      FaultCase{"a_room_named_once", Fault::Text, false, "text", "repeats a word", "infoTxt", "Rescue Room"},
                      FaultCase{"an_unfilled_blank", Fault::Text, true, "text", "unfilled blank", "infoTxt", "Next round in {0}"},
                      FaultCase{"a_filled_blank", Fault::Text, false, "text", "unfilled blank", "infoTxt", "Next round in 26"},
                      FaultCase{"a_button_with_an_empty_label", Fault::ButtonLabel, true, "text", "playBtn shows an empty label",
                                nullptr, " "},
                      FaultCase{"a_button_with_a_label", Fault::ButtonLabel, false, "text", "playBtn shows an empty label", nullptr,
                                "Play"},
                      FaultCase{"a_control_under_another", Fault::Covered, true, "covered", "openBtn"},
                      FaultCase{"a_control_beside_another", Fault::Covered, false, "covered", "openBtn"},
                      FaultCase{"a_control_under_what_the_player_did_not_ask", Fault::AskedPanel, true, "covered", "openBtn"},
                      FaultCase{"a_control_under_a_panel_the_player_opened", Fault::AskedPanel, false, "covered", "openBtn"},
                      FaultCase{"a_dimmer_short_of_the_stage", Fault::ShortShade, true, "dimmer", "covers 100,30"},
                      FaultCase{"a_dimmer_over_the_stage", Fault::ShortShade, false, "dimmer", "covers"},
                      FaultCase{"an_error_on_a_click", Fault::ClickError, true, "error", "planted fault on a click"},
                      FaultCase{"a_click_without_an_error", Fault::ClickError, false, "error", "planted fault on a click"},
                      FaultCase{"a_screen_window_over_its_own_button", Fault::ScreenWindow, true, "covered", "windowBtn is under"},
                      // Without the fault, no control under the window's shade is reported either.
                      FaultCase{"a_screen_window_over_the_lobby", Fault::ScreenWindow, false, "covered", "covered @"},
                      FaultCase{"a_button_foot_under_the_build_label", Fault::UnderBuildLabel, true, "hidden", "x 5 px under the build label"},
                      FaultCase{"a_button_above_the_build_label", Fault::UnderBuildLabel, false, "hidden", "under the build label"},
                      FaultCase{"a_window_off_the_middle", Fault::OffTheMiddle, true, "centre", "panel stands 60 px left"},
                      FaultCase{"a_window_in_the_middle", Fault::OffTheMiddle, false, "centre", "panel stands"},
                      // A popup that dims nothing (a toast) is no window: it stands where its design puts it.
                      FaultCase{"a_toast_off_the_middle", Fault::ToastOffTheMiddle, false, "centre", "panel stands"},
                      FaultCase{"a_named_panel_below_the_middle", Fault::BelowTheMiddle, true, "centre", "panel stands 50 px below",
                                "panel"},
                      FaultCase{"a_board_below_the_middle", Fault::BelowTheMiddle, false, "centre", "stands", "board"}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });

} // namespace
