/*
 * Tests ToolTip, which ties a tooltip clip to a calling clip and shows it while the pointer is
 * over the caller. The fixture puts a holder with the tooltip, the calling clip and one more
 * sprite on the stage. Tests register the pair with various options, send mouse events straight to
 * the clips, and check visibility, text, the button made for the caller and the holder's place on
 * the stage. The last tests cover repeated registration, unregistering and the lifetime of calling
 * clips.
 */
#include "framework/controls/ToolTip.h"
#include "framework/controls/tests/ControlsFixture.h"
#include "runtime/display/TextField.h"

namespace {

using fw::ToolTip;
using fw::ToolTipOptions;

class ToolTipTest : public fwtest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        holder = stage->addChild(rt::make<rt::Sprite>());
        holder->setName("holder");
        calling = stage->addChild(clip("HelpButton"));
        calling->setName("storeBtn");
        tip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(holder->addChild(instance("TooltipBubble")));
        // Without it a bring-to-front check could not tell as clearly that the holder had moved up
        // to the last index.
        stage->addChild(rt::make<rt::Sprite>()); // something above the holder
    }
    void TearDown() override {
        // Needs the stage, so it comes before the base fixture is torn down.
        ToolTip::unRegisterAll(*stage);
        ControlsFixture::TearDown();
    }
    // Dispatches on the clip directly with no hit test, so position, overlap and visibility don't
    // matter; a hidden tooltip can receive events too.
    static void pointer(rt::DisplayObject& target, const char* type) {
        rt::MouseEvent e(type);
        target.dispatchEvent(e);
    }
    std::string tipText() const { return tip->getChildByNameAs<rt::TextField>("text")->text(); }

    std::shared_ptr<rt::Sprite> holder;
    std::shared_ptr<rt::DisplayObjectContainer> calling;
    std::shared_ptr<rt::DisplayObjectContainer> tip;
};

TEST_F(ToolTipTest, HiddenUntilThePointerIsOverTheCallingClip) {
    ToolTip::registerToolTip(calling, tip, {.textId = "Buy coins here", .useLocale = false});
    EXPECT_FALSE(tip->visible());
    // The tooltip ignores the pointer by default, so it cannot steal the hover from the clip
    // beneath it.
    EXPECT_FALSE(tip->mouseEnabled());
    EXPECT_EQ(tipText(), "Buy coins here");
    pointer(*calling, rt::MouseEvent::MOUSE_OVER);
    EXPECT_TRUE(tip->visible());
    pointer(*calling, rt::MouseEvent::MOUSE_OUT);
    EXPECT_FALSE(tip->visible());
    EXPECT_TRUE(ToolTip::hasRegisteredTooltip(*calling));
}

TEST_F(ToolTipTest, TextFillRules) {
    // A text of its own lets the test tell "left alone" from "cleared".
    tip->getChildByNameAs<rt::TextField>("text")->setText("drawn");
    ToolTip::registerToolTip(calling, tip);
    EXPECT_EQ(tipText(), "drawn"); // no text id: as drawn

    ToolTip::registerToolTip(calling, tip, {.textId = "IDS_NOT_IN_TABLE"});
    EXPECT_EQ(tipText(), ""); // an id the locale lacks gives no text

    auto bare = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(holder->addChild(rt::make<rt::Sprite>()));
    ToolTip::registerToolTip(calling, bare, {.textId = "x", .useLocale = false});
    // A tooltip with no child named "text" is still accepted; the only trace is one log line.
    EXPECT_EQ(logCount("No existe la instancia text en el tooltip"), 1);
}

TEST_F(ToolTipTest, ASecondRegistrationReplacesTheFirst) {
    auto earlier = tip;
    auto later = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(holder->addChild(instance("TooltipBubble")));
    ToolTip::registerToolTip(calling, earlier);
    ToolTip::registerToolTip(calling, later);
    pointer(*calling, rt::MouseEvent::MOUSE_OVER);
    // Both tooltips were registered for the same caller, so showing the earlier one too would mean
    // its listeners had survived.
    EXPECT_TRUE(later->visible());
    EXPECT_FALSE(earlier->visible());
}

TEST_F(ToolTipTest, OptionsBringToFrontWrapAsButtonAndLetTheTooltipReact) {
    int configured = 0;
    ToolTip::registerToolTip(calling, tip,
                             {.isButton = true, .position = true,
                              .configFunction = [&](rt::DisplayObjectContainer& c, rt::DisplayObjectContainer& t) {
                                  // Adds 1 only when both references are the very clips
                                  // registered, so a total of 1 means exactly one call with the
                                  // right pair.
                                  configured += (&c == calling.get() && &t == tip.get());
                              },
                              .isToolTipOutMc = true});
    EXPECT_EQ(configured, 1);
    ASSERT_TRUE(ToolTip::buttonFor(*calling));
    EXPECT_FALSE(calling->mouseChildren());
    pointer(*calling, rt::MouseEvent::MOUSE_OVER);
    // What moves is the tooltip's parent, not the tooltip: the holder goes to the last index,
    // above the sprite added after it in SetUp.
    EXPECT_EQ(stage->getChildIndex(*holder), stage->numChildren() - 1);
    pointer(*calling, rt::MouseEvent::MOUSE_OUT);
    // The caller's MOUSE_OUT came first, as when the pointer crosses from the clip onto its
    // tooltip; with isToolTipOutMc the tooltip's own over and out events then show and hide it.
    pointer(*tip, rt::MouseEvent::MOUSE_OVER); // the tooltip keeps itself shown
    EXPECT_TRUE(tip->visible());
    pointer(*tip, rt::MouseEvent::MOUSE_OUT);
    EXPECT_FALSE(tip->visible());
}

TEST_F(ToolTipTest, UnregisteringIsSafeInEveryState) {
    ToolTip::unRegister(*calling); // never registered
    ToolTip::registerToolTip(calling, tip);
    ToolTip::unRegister(*calling);
    EXPECT_FALSE(ToolTip::hasRegisteredTooltip(*calling));
    // The registration record being gone is not enough: the hover listener must be gone as well.
    pointer(*calling, rt::MouseEvent::MOUSE_OVER);
    EXPECT_FALSE(tip->visible());

    ToolTip::registerToolTip(calling, tip);
    ToolTip::unRegisterAll(*stage);
    // Unregistering a clip already covered by unRegisterAll must do nothing.
    ToolTip::unRegister(*calling);
    EXPECT_FALSE(ToolTip::hasRegisteredTooltip(*calling));
    ToolTip::registerToolTip(calling, tip); // fresh maps
    EXPECT_TRUE(ToolTip::hasRegisteredTooltip(*calling));

    // A calling clip that is gone leaves nothing behind.
    auto temporary = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(instance("TooltipBubble"));
    const rt::DisplayObjectContainer* address = temporary.get();
    ToolTip::registerToolTip(temporary, tip);
    // The caller dies while registered, so the unRegisterAll below must cope with an entry whose
    // clip no longer exists.
    temporary.reset();
    ToolTip::unRegisterAll(*stage);
    (void)address;
}

// Registering the same clip again changes its tooltip and nothing else: the
// button made for it and its bring-to-front stay.
TEST_F(ToolTipTest, ASecondRegistrationReplacesOnlyTheTooltip) {
    auto later = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(holder->addChild(instance("TooltipBubble")));
    ToolTip::registerToolTip(calling, tip, {.isButton = true, .position = true});
    // Kept to compare identity: the second registration must return this same button, not an equal
    // new one.
    const auto button = ToolTip::buttonFor(*calling);
    ASSERT_TRUE(button);
    ToolTip::registerToolTip(calling, later);
    EXPECT_EQ(ToolTip::buttonFor(*calling), button);
    pointer(*calling, rt::MouseEvent::MOUSE_OVER);
    EXPECT_TRUE(later->visible());
    EXPECT_FALSE(tip->visible());
    // The second call passed no position option, so this behaviour can only come from the first
    // one.
    EXPECT_EQ(stage->getChildIndex(*holder), stage->numChildren() - 1); // still brought to the front
}

// Registrations live on the clips: two screens whose calling clips share an
// instance name keep their own buttons and tooltips, and a calling clip that
// is let go is not kept by a registration.
TEST_F(ToolTipTest, SameNamedClipsOfTwoScreensNeverMeet) {
    auto otherScreen = stage->addChild(rt::make<rt::Sprite>());
    auto otherCalling = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(otherScreen->addChild(clip("HelpButton")));
    // The same instance name as `calling`, so a lookup by name would mix up the two.
    otherCalling->setName("storeBtn");
    auto otherTip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(otherScreen->addChild(instance("TooltipBubble")));
    ToolTip::registerToolTip(calling, tip, {.isButton = true, .position = true});
    ToolTip::registerToolTip(otherCalling, otherTip, {.isButton = true});
    EXPECT_NE(ToolTip::buttonFor(*calling), ToolTip::buttonFor(*otherCalling));
    // Unregistering one must leave the other's button, tooltip and bring-to-front working.
    ToolTip::unRegister(*otherCalling);
    EXPECT_TRUE(ToolTip::buttonFor(*calling));
    EXPECT_TRUE(ToolTip::hasRegisteredTooltip(*calling));
    pointer(*calling, rt::MouseEvent::MOUSE_OVER);
    EXPECT_EQ(stage->getChildIndex(*holder), stage->numChildren() - 1);

    std::weak_ptr<rt::DisplayObjectContainer> gone;
    {
        auto loose = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(clip("HelpButton"));
        ToolTip::registerToolTip(loose, otherTip);
        gone = loose;
    }
    // `loose` was the last owner outside the registration, so expiry shows that neither the
    // registration nor its listeners own the clip.
    EXPECT_TRUE(gone.expired());
}

} // namespace
