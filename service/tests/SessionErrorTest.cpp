// The session error popup over the game's "ui" art: the ongoing-session form
// keeps its art's label and enters the room; the failed-create form says
// "Retry"; a click acts once and removes the popup.
#include <gtest/gtest.h>

#include "framework/tests/display/ScreenFixture.h"
#include "framework/ui/Button.h"
#include "runtime/display/Event.h"
#include "service/SessionError.h"

namespace svc {
namespace {

class SessionErrorTest : public fwtest::ScreenFixture {
protected:
    static void click(const std::shared_ptr<fw::Button>& b) {
        ASSERT_TRUE(b);
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        b->clip()->dispatchEvent(e);
    }
};

TEST_F(SessionErrorTest, TheOngoingSessionPopupEntersTheRoomOnceAndTheRetryFormSaysRetry) {
    loadUiLibrary();
    std::vector<std::string> actions;
    auto ongoing = SessionError::show("ss_dev", [&](const std::string& id) { actions.push_back("enter " + id); });
    ASSERT_TRUE(ongoing);
    ASSERT_TRUE(ongoing->retryBtn());
    EXPECT_EQ(ongoing->content()->parent(), manager->popupContainer.get());
    std::string artLabel = ongoing->retryBtn()->text().value_or("");
    EXPECT_NE(artLabel, "Retry") << "the takeover keeps the label of its art";
    // The art's button clip outlives the popup: a second click does nothing.
    auto clip = ongoing->content()->getChildByName("retryBtn");
    ASSERT_TRUE(clip);
    for (int i = 0; i < 2; ++i) {
        rt::MouseEvent e(rt::MouseEvent::CLICK);
        clip->dispatchEvent(e);
    }
    EXPECT_EQ(actions, std::vector<std::string>{"enter ss_dev"});
    EXPECT_FALSE(ongoing->content() && ongoing->content()->parent());
    EXPECT_FALSE(manager->hasPopupScreen());

    auto retry = SessionError::show("", [&](const std::string& id) { actions.push_back("create" + id); });
    ASSERT_TRUE(retry && retry->retryBtn());
    EXPECT_EQ(retry->retryBtn()->text(), "Retry");
    click(retry->retryBtn());
    EXPECT_EQ(actions.back(), "create");
}

} // namespace
} // namespace svc
