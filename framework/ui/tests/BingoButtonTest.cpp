#include <gtest/gtest.h>

#include "framework/display/BingoTextField.h"
#include "framework/display/GPUTools.h"
#include "framework/tests/display/ButtonFixture.h"
#include "framework/ui/BingoButton.h"

using fw::BingoButton;
using fw::DeviceProfile;
using fw::PropertySet;
using rt::MouseEvent;

namespace {

class FwBingoButtonTest : public fwtest::ButtonFixture {
protected:
    void SetUp() override {
        ButtonFixture::SetUp();
        BingoButton::setClickTracker({.send = [this](const std::string& code,
                                                     const std::map<std::string, std::string>& params) {
                                          reports.push_back(code + " " + params.at("n") + " " + params.at("s") + " " +
                                                            params.at("st1") + " " + params.at("st2") + " " +
                                                            params.at("st3"));
                                      },
                                      .userId = [] { return std::string("u42"); },
                                      .currentPage = [] { return std::string("main_menu"); }});
    }
    void TearDown() override {
        BingoButton::setClickTracker({});
        ButtonFixture::TearDown();
    }
    std::shared_ptr<BingoButton> make(bool track = true) {
        auto button = fw::create<BingoButton>(PropertySet::withContent(clip("Full")), track, true);
        record(*button, {BingoButton::MOUSE_CLICK, BingoButton::MOUSE_OVER, BingoButton::MOUSE_DOWN,
                         BingoButton::MOUSE_UP, BingoButton::MOUSE_OUT, BingoButton::ROLL_OUT, MouseEvent::CLICK});
        return button;
    }
    std::vector<std::string> reports;
};

} // namespace

TEST_F(FwBingoButtonTest, OnDevicesFilteredChildrenShowAsCopiesRebuiltAroundStateChanges) {
    DeviceProfile::set(DeviceProfile::phone());
    auto button = make();
    auto mc = button->clip();
    auto label = mc->getChildByName("text");
    EXPECT_EQ(button->flattenedCount(), 1u); // only the glowing label carries a filter
    EXPECT_FALSE(label->visible());
    auto copy = button->getContentByName("text");
    EXPECT_NE(copy, label);
    EXPECT_EQ(mc->getChildIndex(*copy) + 1, mc->getChildIndex(*label)); // directly beneath
    EXPECT_EQ(button->getContentByName("face"), mc->getChildByName("face"));

    mc->getChildByName("value")->setVisible(false); // hidden by the owner
    send(*mc, MouseEvent::MOUSE_DOWN);
    EXPECT_EQ(mc->currentLabel(), "down");
    EXPECT_NE(button->getContentByName("text"), copy);
    EXPECT_TRUE(mc->getChildByName("value")->visible()); // every unflattened child shows again
    EXPECT_FALSE(mc->getChildByName("text_new")->visible()); // but the badge follows the flag
    EXPECT_EQ(takeEvents(), "m_down_flattened_btn");

    copy = button->getContentByName("text");
    send(*mc, MouseEvent::CLICK);
    EXPECT_EQ(button->getContentByName("text"), copy); // a click draws nothing new
    EXPECT_EQ(takeEvents(), "click,m_click_flattened_btn");

    // Release and roll-out each end a press; only the first one counts.
    send(*mc, MouseEvent::MOUSE_UP);
    send(*mc, MouseEvent::ROLL_OUT);
    EXPECT_EQ(takeEvents(), "m_up_flattened_btn,roll_out_flattened_btn");
    EXPECT_EQ(mc->currentLabel(), "normal");
    EXPECT_EQ(mc->numChildren(), 5); // four children and one copy, no leftovers
}

TEST_F(FwBingoButtonTest, ClicksAreReportedAlsoWhenDisabled) {
    auto button = make();
    send(*button->clip(), MouseEvent::CLICK);
    EXPECT_EQ(takeEvents(), "click,m_click_flattened_btn");
    button->setEnabled(false);
    send(*button->clip(), MouseEvent::CLICK);
    EXPECT_EQ(takeEvents(), "");
    EXPECT_EQ(reports, (std::vector<std::string>(2, "evt button_click u42 page main_menu myFull")));

    auto quiet = make(false);
    send(*quiet->clip(), MouseEvent::CLICK);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(FwBingoButtonTest, OnTheWebNothingIsFlattenedButEventsAreDispatched) {
    auto button = make();
    EXPECT_EQ(button->flattenedCount(), 0u);
    EXPECT_TRUE(button->clip()->getChildByName("text")->visible());
    send(*button->clip(), MouseEvent::MOUSE_OVER);
    send(*button->clip(), MouseEvent::MOUSE_OUT);
    EXPECT_EQ(takeEvents(), "m_over_flattened_btn,m_out_flattened_btn");
}

TEST_F(FwBingoButtonTest, BitmapFieldsOfTheContentAreUndoneAndDestroyIsSafeTwice) {
    DeviceProfile::set(DeviceProfile::phone());
    auto mc = clip("Full");
    fw::GPUTools::replaceTextfields(mc.get());
    ASSERT_NE(mc->getChildByNameAs<fw::BingoTextField>("text"), nullptr);
    auto button = fw::create<BingoButton>(PropertySet::withContent(mc), false);
    EXPECT_EQ(mc->getChildByNameAs<fw::BingoTextField>("text"), nullptr);
    EXPECT_EQ(button->flattenedCount(), 1u);

    button->setText("Again");
    EXPECT_EQ(button->flattenedCount(), 1u);
    button->destroy();
    EXPECT_EQ(mc->numChildren(), 4); // copies gone
    button->destroy();
    send(*mc, MouseEvent::CLICK);
    EXPECT_TRUE(reports.empty());
}

// The label a button shows through its copy is hidden but still filtered;
// a later text swap of the clip around the button must leave it alone, or
// a second picture of the label would show over the copy.
TEST_F(FwBingoButtonTest, AFlattenedLabelStaysOutOfLaterSwapsOfTheEnclosingClip) {
    DeviceProfile::set(DeviceProfile::phone());
    auto holder = rt::make<rt::MovieClip>();
    stage.addChild(holder);
    auto mc = clip("Full");
    holder->addChild(mc);
    auto button = fw::create<BingoButton>(PropertySet::withContent(mc), false);
    ASSERT_EQ(button->flattenedCount(), 1u);
    const auto labelPictures = [&] { return mc->getChildByNameAs<fw::BingoTextField>("text") != nullptr; };

    fw::GPUTools::replaceTextfields(holder.get());
    EXPECT_FALSE(labelPictures());
    fw::GPUTools::stopAtFrame(*holder, 1);
    EXPECT_FALSE(labelPictures());
    send(*mc, MouseEvent::MOUSE_DOWN); // the copy is drawn again around a state change
    fw::GPUTools::replaceTextfields(holder.get());
    EXPECT_FALSE(labelPictures());
    EXPECT_EQ(button->flattenedCount(), 1u);
    EXPECT_GT(button->getContentByName("text")->width(), 0);

    button->destroy();
    EXPECT_DOUBLE_EQ(mc->getChildByName("text")->scaleX(), 1); // the label is whole again
}

// Each frame of this clip brings in a face of its own. A label shown by its
// copy must stay above the face and show the button's text after every
// state change, including the click that moves to "over" without a new pass.
TEST_F(FwBingoButtonTest, OnDevicesTheLabelStaysAboveEachNewFrameFace) {
    DeviceProfile::set(DeviceProfile::phone());
    auto mc = clip("Faces");
    auto button = fw::create<BingoButton>(PropertySet::withContent(mc), false);
    const auto labelOnTop = [&](const char* step) {
        SCOPED_TRACE(step);
        auto shown = button->getContentByName("text");
        auto field = mc->getChildByNameAs<rt::TextField>("text");
        ASSERT_TRUE(shown && field && shown->parent() == mc.get());
        EXPECT_NE(shown, field); // the label shows through its copy
        EXPECT_TRUE(shown->visible());
        EXPECT_GT(mc->getChildIndex(*shown), mc->getChildIndex(*mc->getChildByName("face")));
        EXPECT_EQ(mc->getChildIndex(*shown) + 1, mc->getChildIndex(*field)); // directly beneath its field
        EXPECT_EQ(field->text(), "Play");
        EXPECT_EQ(mc->numChildren(), 3); // face, copy, field: nothing left over
    };
    labelOnTop("built");

    stage.pointerDown(60, 20);
    EXPECT_EQ(mc->currentLabel(), "down");
    labelOnTop("pressed");
    stage.pointerUp(60, 20); // release, then the click moves to "over"
    EXPECT_EQ(mc->currentLabel(), "over");
    labelOnTop("clicked");
    stage.pointerDown(60, 20);
    labelOnTop("pressed again");
    stage.pointerUp(60, 20);
    labelOnTop("clicked again");
    stage.pointerMove(500, 500);
    labelOnTop("pointer gone");

    button->setEnabled(false);
    EXPECT_EQ(mc->currentLabel(), "disabled");
    labelOnTop("disabled");
    button->setEnabled(true);
    labelOnTop("enabled");
}
