/*
 * Drives the storage-full and download-complete popups by dispatching clicks to their continue
 * buttons and counting the popup screens the manager holds. A closed popup is counted out after
 * the loop has advanced some frames. When the library lacks the clip, show returns null, yet the
 * download-complete callback still runs so that its caller can go on.
 */
#include <gtest/gtest.h>

#include "content/DownloadPopups.h"
#include "framework/tests/display/ScreenFixture.h"
#include "framework/ui/Button.h"
#include "runtime/display/Event.h"

namespace {

struct PopupsFixture : fwtest::ScreenFixture {
    static void click(const std::shared_ptr<fw::Button>& button) {
        // ASSERT_NE leaves only this helper, so a null button records a failure and the calling
        // test carries on.
        ASSERT_NE(button, nullptr);
        rt::MouseEvent event(rt::MouseEvent::CLICK);
        button->clip()->dispatchEvent(event);
    }
    std::size_t popups() const { return manager->popupScreens() ? manager->popupScreens()->size() : 0; }
};

TEST_F(PopupsFixture, StorageFullPopupClosesWithItsButton) {
    loadUiLibrary();
    auto popup = content::StorageComplete::show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popups(), 1u);
    click(popup->m_continueBtn);
    loop.advanceFrames(2);
    EXPECT_EQ(popups(), 0u);
}

TEST_F(PopupsFixture, DownloadCompleteContinuesOnceThenCloses) {
    loadUiLibrary();
    int continues = 0;
    std::function<void()> close;
    auto popup = content::DownloadComplete::show([&](std::function<void()> closePopup) {
        ++continues;
        // The caller receives the closing function, so the popup stays open after the click until
        // close() is called.
        close = std::move(closePopup);
    });
    ASSERT_NE(popup, nullptr);
    click(popup->m_continueBtn);
    click(popup->m_continueBtn);
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(popups(), 1u);
    close();
    loop.advanceFrames(2);
    EXPECT_EQ(popups(), 0u);
}

TEST_F(PopupsFixture, WithoutItsClipTheRoomsStillArrive) {
    loadLibrary("ui", R"(<library name="ui"></library>)");
    int continues = 0;
    EXPECT_EQ(content::DownloadComplete::show([&](std::function<void()>) { ++continues; }), nullptr);
    EXPECT_EQ(continues, 1);
    EXPECT_EQ(content::StorageComplete::show(), nullptr);
    EXPECT_EQ(popups(), 0u);
}

} // namespace
