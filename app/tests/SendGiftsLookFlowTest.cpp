// The send-gifts popup as a web player with team mates sees it, opened from
// the message centre's tab: the words of its select-all box stand on the popup's own
// panel, with nothing drawn between them and it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "SocialTeam.h"
#include "StartupWorld.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"
#include "social/screens/Inbox.h"
#include "social/screens/SelectGift.h"

namespace {

using apptest::popupOf;
using Team = apptest::SocialTeam;

TEST(SendGiftsLookFlow, TheSelectAllWordsStandOnThePopupsPanel) {
    Team t;
    auto ann = t.start("8001");
    ASSERT_TRUE(ann);
    ASSERT_TRUE(t.loop.runUntil([&] { return ann->login().friendLists().fbFriendsCompleted; }, 600));
    t.loop.advanceMs(3000);
    fw::UIManager::i()->removeAllPopupScreens();
    rt::TestDriver driver(ann->stage());
    ASSERT_TRUE(driver.click("mailBtn")) << driver.lastError();
    const bool inbox = t.loop.runUntil([] { return popupOf<social::Inbox>() != nullptr; }, 240);
    ASSERT_TRUE(inbox) << "the message centre";
    ASSERT_TRUE(t.loop.runUntil([&] { return driver.click("tabSendGifts"); }, 120)) << driver.lastError();
    ASSERT_TRUE(t.loop.runUntil([] { return popupOf<social::SelectGift>() != nullptr; }, 240));
    t.loop.advanceFrames(2);

    auto content = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(popupOf<social::SelectGift>()->content());
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
        content ? content->getChildByName("friendSelector") : nullptr);
    auto selectAll = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(box ? box->getChildByName("selectAllTeam") : nullptr);
    ASSERT_NE(selectAll, nullptr) << "the gifts' select-all box";
    ASSERT_TRUE(selectAll->visible());
    auto words = apptest::findText(selectAll, "label");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text(), "Select all");
    // Past the end of the words, inside the box's own area, the stage shows
    // the panel's colour, as it does beside the box.
    const rt::Rect field = words->getBounds(&ann->stage());
    const rt::Rect whole = selectAll->getBounds(&ann->stage());
    const int y = static_cast<int>(field.y + field.height / 2);
    const rt::Surface& drawn = driver.screenshot();
    const std::uint32_t panel = drawn.pixel(static_cast<int>(whole.x + whole.width + 12), y);
    for (int x = static_cast<int>(field.x + field.width * 0.7); x < static_cast<int>(whole.x + whole.width); x += 4)
        EXPECT_EQ(drawn.pixel(x, y), panel) << "something is drawn behind the select-all words at " << x << "," << y;
}

} // namespace
