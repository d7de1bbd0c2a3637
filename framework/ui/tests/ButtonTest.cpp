/*
 * Drives buttons by sending mouse events to their clips, then checks the frame label, the sound
 * and the events that come out. The fixture makes each button over a clip from the test library
 * and starts recording its events before a test sends any. Scripted runs lean on playedSound and
 * takeEvents giving just what came since the last read, so one step's results don't spill into the
 * next. Further tests cover texts, hit areas, disabling, destruction and default sounds.
 */
#include <gtest/gtest.h>

#include "framework/tests/display/ButtonFixture.h"
#include "framework/ui/Button.h"
#include "runtime/display/TextField.h"

using fw::Button;
using fw::DeviceProfile;
using fw::PropertySet;
using rt::MouseEvent;

namespace {

// One row of a scripted run: an event sent to the clip and what must hold right after it. An empty
// sound, like an empty event, means that none may come.
struct Step {
    const char* clipEvent;
    const char* frame; // label shown afterwards
    const char* sound;
    const char* event; // dispatched by the button, "" for none
};

class FwButtonTest : public fwtest::ButtonFixture {
protected:
    // Both sound ids are written over whatever the caller put in options, so a test of the default
    // sounds has to create its button directly.
    std::shared_ptr<Button> make(const char* className, fw::ButtonOptions options = {}) {
        options.overSfxId = std::optional<std::string>("over");
        options.clickSfxId = std::optional<std::string>("click");
        auto button = fw::create<Button>(PropertySet::withContent(clip(className)), options);
        // Only these four types are recorded; a release or roll-out on the clip shows up as
        // mouseOut, if at all.
        record(*button, {MouseEvent::CLICK, MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::MOUSE_DOWN});
        return button;
    }
    // The steps run in order on one button, so each row starts from the state the row before it
    // left.
    void run(Button& button, const std::vector<Step>& steps, const char* what) {
        for (const Step& s : steps) {
            send(*button.clip(), s.clipEvent);
            EXPECT_EQ(button.clip()->currentLabel(), s.frame) << what << ": " << s.clipEvent;
            EXPECT_EQ(playedSound(), s.sound) << what << ": " << s.clipEvent;
            EXPECT_EQ(takeEvents(), s.event) << what << ": " << s.clipEvent;
        }
    }
};

} // namespace

TEST_F(FwButtonTest, StatesFramesSoundsAndEventsPerPlatformAndMode) {
    struct Case {
        const char* what;
        DeviceProfile device;
        // In check box mode the first press switches the box on, and "down" then holds through
        // click, out and over. The second press switches it off, but the frame stays "down" until
        // its click shows "over".
        bool checkBox;
        // Freezing holds the frame and silences the sounds, while the events still go out.
        bool frozen;
        // In the device rows the release already gives "normal" and mouseOut; the click after it
        // moves on to "over", so the roll-out has a state to end and reports mouseOut a second
        // time.
        std::vector<Step> steps;
    } cases[] = {
        {"web",
         DeviceProfile::web(),
         false,
         false,
         {{MouseEvent::MOUSE_OVER, "over", "over", "mouseOver"},
          {MouseEvent::MOUSE_DOWN, "down", "", "mouseDown"},
          {MouseEvent::CLICK, "over", "click", "click"},
          {MouseEvent::MOUSE_OUT, "normal", "", "mouseOut"}}},
        {"device",
         DeviceProfile::phone(),
         false,
         false,
         {{MouseEvent::MOUSE_OVER, "normal", "", ""}, // no pointer-over on devices
          {MouseEvent::MOUSE_DOWN, "down", "", "mouseDown"},
          {MouseEvent::MOUSE_UP, "normal", "", "mouseOut"},
          {MouseEvent::CLICK, "over", "click", "click"},
          {MouseEvent::ROLL_OUT, "normal", "", "mouseOut"}}},
        {"check box",
         DeviceProfile::web(),
         true,
         false,
         {{MouseEvent::MOUSE_DOWN, "down", "", "mouseDown"},
          {MouseEvent::CLICK, "down", "click", "click"},
          {MouseEvent::MOUSE_OUT, "down", "", "mouseOut"},
          {MouseEvent::MOUSE_OVER, "down", "over", "mouseOver"},
          {MouseEvent::MOUSE_DOWN, "down", "", "mouseDown"},
          {MouseEvent::CLICK, "over", "click", "click"},
          {MouseEvent::MOUSE_OUT, "normal", "", "mouseOut"}}},
        {"frozen",
         DeviceProfile::web(),
         false,
         true,
         {{MouseEvent::MOUSE_OVER, "normal", "", "mouseOver"},
          {MouseEvent::MOUSE_DOWN, "normal", "", "mouseDown"},
          {MouseEvent::CLICK, "normal", "", "click"}}},
    };
    for (const Case& c : cases) {
        // Set before the button is made, so that it is both built and driven under this profile.
        DeviceProfile::set(c.device);
        fw::ButtonOptions options;
        options.checkBoxMode = c.checkBox;
        auto button = make("Full", options);
        button->m_freezed = c.frozen;
        EXPECT_EQ(button->clip()->currentLabel(), "normal") << c.what;
        run(*button, c.steps, c.what);
    }
}

TEST_F(FwButtonTest, FrozenCheckBoxStillToggles) {
    fw::ButtonOptions options;
    options.checkBoxMode = true;
    auto button = make("Full", options);
    button->m_freezed = true;
    // The press alone toggles the box, with no click needed; the frozen flag holds back the frame
    // but not the state.
    send(*button->clip(), MouseEvent::MOUSE_DOWN);
    EXPECT_TRUE(button->checkBoxPressed());
    EXPECT_EQ(button->clip()->currentLabel(), "normal");
    button->setCheckBoxState(false);
    EXPECT_FALSE(button->checkBoxPressed());
    button->setCheckBoxState(true);
    EXPECT_EQ(button->clip()->currentLabel(), "down"); // whatever the frozen flag says
}

TEST_F(FwButtonTest, MissingLabelsAndDisabling) {
    auto sparse = make("Sparse");
    // Without an "over" frame the clip stays on "normal", yet the sound and the event still come.
    run(*sparse, {{MouseEvent::MOUSE_OVER, "normal", "over", "mouseOver"}}, "no over frame");
    // Moved off "normal" by hand, so that staying put can be told from a reset when the button is
    // disabled.
    sparse->clip()->gotoAndStop("down");
    sparse->setEnabled(false); // no "disabled" frame: stays, yet ignores everything
    EXPECT_EQ(sparse->clip()->currentLabel(), "down");
    EXPECT_FALSE(sparse->enabled());
    run(*sparse,
        {{MouseEvent::MOUSE_DOWN, "down", "", ""}, {MouseEvent::CLICK, "down", "", ""}, {MouseEvent::MOUSE_OUT, "down", "", ""}},
        "disabled");
    // Enabling goes back to "normal" even though disabling had left the frame alone.
    sparse->setEnabled(true);
    EXPECT_EQ(sparse->clip()->currentLabel(), "normal");

    auto full = make("Full");
    full->setEnabled(false);
    EXPECT_EQ(full->clip()->currentLabel(), "disabled");
    EXPECT_FALSE(full->clip()->buttonMode());
}

TEST_F(FwButtonTest, LabelsValuesAndTheNewBadge) {
    auto localized = make("Full");
    EXPECT_EQ(localized->text(), "Play");
    EXPECT_EQ(localized->value(), "12");
    EXPECT_FALSE(localized->clip()->getChildByName("text_new")->visible());

    fw::ButtonOptions options;
    options.text = "IDS_TAVI_PLAY";
    options.isNew = true;
    auto given = make("Full", options);
    auto label = given->clip()->getChildByNameAs<rt::TextField>("text");
    EXPECT_EQ(label->text(), "IDS_TAVI_PLAY"); // a given label is kept as it is
    EXPECT_FALSE(label->mouseEnabled());
    send(*given->clip(), MouseEvent::MOUSE_DOWN); // a new frame: texts written again
    // The field is looked up again, since a frame change can bring in another object under the
    // same name and `label` may no longer be the one shown.
    EXPECT_EQ(given->clip()->getChildByNameAs<rt::TextField>("text")->text(), "IDS_TAVI_PLAY");
    EXPECT_TRUE(given->clip()->getChildByName("text_new")->visible());

    given->setText("Go");
    given->setValue("99");
    EXPECT_EQ(given->clip()->getChildByNameAs<rt::TextField>("text")->text(), "Go");
    EXPECT_EQ(given->clip()->getChildByNameAs<rt::TextField>("value")->text(), "99");
    // The text comes first and the name of the field second: the field "value" now reads "raw".
    given->setFieldText("raw", "value");
    EXPECT_EQ(given->clip()->getChildByNameAs<rt::TextField>("value")->text(), "raw");
}

TEST_F(FwButtonTest, HitChildDecidesWhoTakesPointerEvents) {
    // With a child named "hit" the clip lets its children take the pointer and uses that child as
    // its hit area; "Full" has mouseChildren off instead.
    auto withHit = make("WithHit");
    EXPECT_TRUE(withHit->clip()->mouseChildren());
    auto hit = withHit->clip()->getChildByNameAs<rt::Sprite>("hit");
    EXPECT_EQ(withHit->clip()->hitArea(), hit);
    hit->setVisible(false); // a hit child drawn invisible still marks where the button is
    // hitTarget is asked in stage coordinates, so the clip's own point (60, 20) is converted
    // first.
    const rt::Point centre = withHit->clip()->localToGlobal({60, 20});
    EXPECT_EQ(stage.hitTarget(centre.x, centre.y), withHit->clip());
    EXPECT_FALSE(make("Full")->clip()->mouseChildren());
    EXPECT_TRUE(make("Full")->clip()->buttonMode());
}

TEST_F(FwButtonTest, OnlyTimelineClipsMakeButtons) {
    PropertySet props = PropertySet::withContent(
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(loads.library("buttons")->createInstance("Plain")));
    // Caught by hand because the message is checked as well as the type; ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
        fw::create<Button>(props);
        ADD_FAILURE() << "a plain container made a button";
    } catch (const fw::ComponentError& e) {
        EXPECT_STREQ(e.what(), Button::kNotAClipError);
    }
}

TEST_F(FwButtonTest, DestroyedButtonsRunNothing) {
    auto button = make("Full");
    // Kept aside because clip() is null after destroy; an event can then still be sent to the old
    // clip to show that the button no longer answers.
    std::shared_ptr<rt::MovieClip> mc = std::static_pointer_cast<rt::MovieClip>(button->content());
    button->destroy();
    EXPECT_EQ(button->clip(), nullptr);
    EXPECT_FALSE(button->enabled());
    send(*mc, MouseEvent::CLICK);
    EXPECT_EQ(takeEvents(), "");
    EXPECT_EQ(playedSound(), "");
    button->setEnabled(false); // ignored
    // The text is still stored after destroy, though there is no clip left to show it.
    button->setText("kept");
    EXPECT_EQ(button->text(), "kept");
    button->destroy();

    // Auto-destroy: leaving the stage destroys the button.
    auto leaving = make("Full");
    // No call to destroy here: taking the content off the stage is enough, unless autoDestroy is
    // off as in the last case.
    stage.removeChild(*leaving->content());
    EXPECT_EQ(leaving->clip(), nullptr);

    fw::ButtonOptions keep;
    keep.autoDestroy = false;
    auto staying = make("Full", keep);
    stage.removeChild(*staying->content());
    EXPECT_NE(staying->clip(), nullptr);
}

TEST_F(FwButtonTest, DefaultSoundsApplyWhenNoneIsNamed) {
    Button::defaultClickSfxId = "click";
    auto button = fw::create<Button>(PropertySet::withContent(clip("Full")));
    // The default is static and shared by all buttons, so it is cleared at once. The click below
    // still sounds, which shows that the id is taken when the button is made, not when it is
    // clicked.
    Button::defaultClickSfxId = std::nullopt;
    send(*button->clip(), MouseEvent::MOUSE_OVER);
    // Only a click default was set, so pointing at the button is silent.
    EXPECT_EQ(playedSound(), "");
    send(*button->clip(), MouseEvent::CLICK);
    EXPECT_EQ(playedSound(), "click");
}
