// The Back key over popups: the newest popup on show is left through the
// control a player would leave it with, exactly as a click on it, and keeps
// the key even when it offers none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/screens/BackKey.h"
#include "framework/tests/display/ScreenFixture.h"

namespace {

using fwtest::PlainScreen;

struct Control {
    const char* name;
    bool shown = true;
    bool enabled = true;
    bool nested = false; // inside a panel of the popup rather than on its top level
};

struct BackCase {
    const char* what;
    std::vector<Control> controls;
    const char* clicked; // "" for none
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.what; }

class FwBackKeyTest : public fwtest::ScreenFixture {
protected:
    // A popup on show with the case's controls, each noting its clicks.
    std::shared_ptr<fw::BaseUIScreen> popupWith(const std::vector<Control>& controls) {
        auto popup = fw::create<PlainScreen>();
        // On its layer first: a button taken off the stage goes with it.
        manager->popupContainer->addChild(popup->content());
        auto panel = rt::make<rt::MovieClip>();
        popup->content()->addChild(panel);
        for (const Control& c : controls) {
            auto clip = rt::make<rt::MovieClip>();
            clip->setName(c.name);
            clip->setVisible(c.shown);
            (c.nested ? *panel : *popup->content()).addChild(clip);
            auto button = popup->addButtonInstance(clip, [this, name = std::string(c.name)](rt::Event&) {
                clicks.push_back(name);
            });
            button->setEnabled(c.enabled);
        }
        manager->addPopUpScreen(popup);
        return popup;
    }
    std::vector<std::string> clicks;
};

class FwBackKeyWays : public FwBackKeyTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(FwBackKeyWays, TheNewestPopupOnShowIsLeftByItsOwnWayBack) {
    const BackCase& c = GetParam();
    popupWith({{"closeBtn"}}); // an older popup under it never hears the key
    clicks.clear();
    popupWith(c.controls);
    EXPECT_TRUE(fw::backKeyToPopups(*manager)) << "a popup on show keeps the key";
    const std::vector<std::string> expected = *c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{};
    EXPECT_EQ(clicks, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Popups, FwBackKeyWays,
    ::testing::Values(BackCase{"close_before_ok", {{"okBtn"}, {"playBtn"}, {"closeBtn"}}, "closeBtn"},
                      BackCase{"back_button", {{"playBtn"}, {"backBtn"}}, "backBtn"},
                      BackCase{"no_of_a_question", {{"yesBtn"}, {"noBtn"}}, "noBtn"},
                      BackCase{"skip_of_a_step", {{"continueBtn"}, {"skipBtn"}}, "skipBtn"},
                      BackCase{"hidden_close_then_cancel", {{"closeBtn", false}, {"cancelBtn"}}, "cancelBtn"},
                      BackCase{"close_inside_a_panel", {{"playBtn"}, {"closeBtn", true, true, true}}, "closeBtn"},
                      BackCase{"disabled_close_does_nothing", {{"closeBtn", true, false}, {"playBtn"}}, ""},
                      BackCase{"no_way_back", {{"playBtn"}, {"buyBtn"}}, ""},
                      BackCase{"the_one_button_of_a_notice", {{"continueBtn"}}, "continueBtn"},
                      BackCase{"the_one_shown_button_of_a_notice", {{"continueBtn"}, {"playBtn", false}}, "continueBtn"},
                      BackCase{"a_choice_of_two_is_no_way_back", {{"okBtn"}, {"continueBtn"}}, ""}),
    [](const ::testing::TestParamInfo<BackCase>& param) { return std::string(param.param.what); });

TEST_F(FwBackKeyTest, AHiddenPopupIsPassedOverAndNoPopupLeavesTheKeyToOthers) {
    EXPECT_FALSE(fw::backKeyToPopups(*manager)) << "no popup was ever opened";
    auto under = popupWith({{"closeBtn"}});
    auto hidden = popupWith({{"backBtn"}});
    hidden->content()->setVisible(false);
    EXPECT_TRUE(fw::backKeyToPopups(*manager));
    EXPECT_EQ(clicks, std::vector<std::string>{"closeBtn"});
    manager->removeAllPopupScreens();
    EXPECT_FALSE(fw::backKeyToPopups(*manager)) << "no popup on show: the screen and the host decide";
}

} // namespace
