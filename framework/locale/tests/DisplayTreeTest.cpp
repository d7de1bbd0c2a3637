/*
 * Checks moving, removing and localizing display objects on a small tree built by hand. The
 * relocation test compares parents, child indexes and matrices; the localization test compares
 * field texts and box heights before and after one pass.
 */
#include <gtest/gtest.h>

#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "framework/util/Utils.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

using fw::Utils;

namespace {

class FwDisplayTreeTest : public ::testing::Test {
protected:
    // The stage and the context are both built from the loop, so it is declared first and
    // destroyed last.
    rt::Loop m_loop{true};
    std::shared_ptr<rt::Stage> m_stage = rt::make<rt::Stage>(m_loop);
    fw::AppContext m_context{m_loop};
};

std::shared_ptr<rt::TextField> field(const std::string& text) {
    auto f = rt::make<rt::TextField>();
    f->setText(text);
    // An arbitrary height that serves as a marker: a field still at 77 was not resized.
    f->setHeight(77);
    return f;
}

} // namespace

TEST_F(FwDisplayTreeTest, RelocateKeepsThePlaceOnScreen) {
    auto panel = rt::make<rt::Sprite>();
    panel->setPosition(100, 50);
    m_stage->addChild(panel);
    auto item = rt::make<rt::Sprite>();
    item->setScaleX(2);
    item->setScaleY(2);
    panel->addChild(item);
    auto layer = rt::make<rt::Sprite>();
    m_stage->addChild(layer);
    layer->addChild(rt::make<rt::Sprite>());
    layer->addChild(rt::make<rt::Sprite>());

    bool detachedDuringCallback = false;
    // The callback runs between the removal from the old parent and the insertion into the new
    // one, so it sees no parent.
    Utils::relocate(*item, *layer, 1, [&] { detachedDuringCallback = item->parent() == nullptr; });
    EXPECT_TRUE(detachedDuringCallback);
    EXPECT_EQ(item->parent(), layer.get());
    EXPECT_EQ(layer->getChildIndex(*item), 1);
    // The layer sits at the origin, so the panel's offset (100, 50) moves into the item's own
    // matrix while its scale of 2 stays.
    EXPECT_EQ(item->matrix(), rt::Matrix(2, 0, 0, 2, 100, 50));

    // Without an index the item goes on top of the other children, and back under the panel its
    // offset returns to 0, 0.
    Utils::relocate(*item, *panel);
    EXPECT_EQ(panel->getChildIndex(*item), panel->numChildren() - 1);
    EXPECT_EQ(item->matrix(), rt::Matrix(2, 0, 0, 2, 0, 0));
    Utils::remove(item.get());
    // Removing an object that is already detached, or null, must do nothing.
    Utils::remove(item.get());
    Utils::remove(nullptr);
    EXPECT_EQ(item->parent(), nullptr);
}

TEST_F(FwDisplayTreeTest, LocalizeScreenReplacesIdsOnly) {
    auto doc = rt::XmlDocument::parseOrThrow(
        R"(<locale><lang id="en"><s id="IDS_TAVI_PLAY" t="Play"/><s id="IDS_TAVI_BACK" t="Back"/></lang></locale>)");
    fw::Locale& locale = fw::Locale::create({.forceLang = "en"}, doc);
    auto screen = rt::make<rt::Sprite>();
    auto inner = rt::make<rt::Sprite>();
    auto lower = field("ids_tavi_play");
    // Without the line break this reads IDS_TAVI_BACK, so it must match although the field shows
    // it on two lines.
    auto split = field("IDS_TAVI_\r\nBACK");
    auto words = field("Just words");
    screen->addChild(lower);
    screen->addChild(inner);
    inner->addChild(split);
    inner->addChild(words);
    locale.localizeScreen(*screen);
    EXPECT_EQ(lower->text(), "Play");
    EXPECT_EQ(split->text(), "Back");
    EXPECT_NE(lower->boxHeight(), 77);
    EXPECT_EQ(words->text(), "Just words");
    EXPECT_EQ(words->boxHeight(), 77);
}
