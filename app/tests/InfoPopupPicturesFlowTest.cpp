// The room info popup's strip shows each entry's own picture: in an ordinary
// room the item's art, in the pets room the pet's, fitted inside the slot's
// 35 × 35 and centred on it; a page turn shows the next entries' pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RoundPlay.h"
#include "StartupWorld.h"
#include "economy/collections/Collections.h"
#include "lobby/InfoPopup.h"
#include "lobby/MainMenu.h"
#include "runtime/assets/ImageDecoder.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Event.h"

namespace {

using apptest::firstBitmap;

// Sends the click straight to the button's clip, so no pointer position or hit test is involved.
// With a null button the assertion records a fatal failure and returns from this helper only; the
// calling test runs on.
void press(const std::shared_ptr<fw::Button>& button) {
    ASSERT_NE(button, nullptr);
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    button->clip()->dispatchEvent(event);
}

// Looks the screen up anew on each call and gives null while the current screen is not the main
// menu, so callers that poll must check it.
std::shared_ptr<lobby::MainMenu> menu() {
    return std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
}

struct StripCase {
    const char* host;
    bool pets;  // the pets room on the special tab, else the first door of the jewel tab
};

class InfoPopupPictures : public ::testing::TestWithParam<StripCase> {};

// Opens the info popup of one room, lists the picture files its entries should show, then compares
// the three slots with those files on the first page and again after one page turn.
TEST_P(InfoPopupPictures, EachSlotShowsItsEntrysOwnPictureFittedAndCentred) {
    const StripCase c = GetParam();
    bingo::ShellOptions o = apptest::slowBotsOptions(c.host, "u9", 20270105);
    const std::filesystem::path dataRoot = o.dataFolder;
    // The suffix keeps the two web cases apart: "info-pictures-web" and "info-pictures-web-pets".
    apptest::StartupWorld w(std::string("info-pictures-") + c.host + (c.pets ? "-pets" : ""), o);
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    // Waits until a drawn menu can change doors and has an entry, since the steps below
    // dereference that entry. The menu is read afresh in each poll because it can still be null.
    const auto settled = [&] {
        return w.runUntil([] {
            auto m = menu();
            return m && lobby::MainMenu::hasBeenRendered() && m->canChangeDoor() && m->entry();
        }, 400);
    };
    ASSERT_TRUE(settled());
    auto m = menu();
    m->updateRooms(c.pets);
    ASSERT_TRUE(settled());
    // Taken again after the tab switch, so the steps below work on the menu that is the screen
    // now.
    m = menu();
    const std::int32_t room = c.pets ? w.shell->roomRoles().puppyRoomId : m->centreRoom();
    ASSERT_GE(room, 0);
    // Outside the pets room the target is already the centre room and the loop does nothing. The
    // limit of 40 presses ends the search if the room never comes up; the check after the loop
    // then fails. Each press waits for the door change to finish.
    for (int i = 0; i < 40 && m->centreRoom() != room; ++i) {
        press(m->rightArrow());
        ASSERT_TRUE(w.runUntil([&] { return m->canChangeDoor(); }, 48));
    }
    ASSERT_EQ(m->centreRoom(), room);
    ASSERT_TRUE(m->entry()->infoButton() && m->entry()->infoButton()->visible());
    press(m->entry()->infoButton());
    auto popup = apptest::popupOf<lobby::InfoPopup>();
    ASSERT_NE(popup, nullptr);

    // The pictures each entry should show, from the catalogue itself.
    std::vector<std::string> wanted;
    if (c.pets) {
        wanted = {"mobile/pets/puppie1.png", "mobile/pets/kitten1.png", "mobile/pets/puppie2.png",
                  "mobile/pets/kitten2.png"};
    } else {
        // Null items are skipped, so an index into the list counts real items only.
        for (const auto& item : eco::Collections::i()->getAvailableItemsByArchitecture(room))
            if (item) wanted.push_back(item->path);
    }
    ASSERT_GT(popup->entries(), 3) << "the strip has a second page";
    auto achievements = popup->content()->getChildByNameAs<rt::DisplayObjectContainer>("achievements");
    ASSERT_NE(achievements, nullptr);

    const auto checkPage = [&](int page) {
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("page " + std::to_string(page) + ", slot " + std::to_string(n));
            // A page turn moves the strip by one entry, not by three: page 0 shows entries 0, 1
            // and 2, page 1 shows entries 1, 2 and 3. That is why four entries are enough for a
            // second page.
            const std::size_t entry = static_cast<std::size_t>(page + n - 1);
            ASSERT_LT(entry, wanted.size());
            auto slot = achievements->getChildByNameAs<rt::DisplayObjectContainer>("item_" + std::to_string(n));
            ASSERT_NE(slot, nullptr);
            auto holder = slot->getChildByNameAs<rt::DisplayObjectContainer>("imageHolder");
            ASSERT_NE(holder, nullptr);
            std::shared_ptr<rt::Bitmap> bitmap;
            // The picture may arrive some frames after the popup opens or turns, so an absent or
            // zero-width bitmap means waiting on, not failing.
            ASSERT_TRUE(w.runUntil([&] {
                bitmap = firstBitmap(holder);
                return bitmap && bitmap->bitmapData() && bitmap->bitmapData()->width() > 0;
            }, 240)) << "slot " << n << " shows no picture";

            // The entry's own art, pixel for pixel.
            const std::filesystem::path file = dataRoot / wanted[entry];
            std::ifstream in(file, std::ios::binary);
            ASSERT_TRUE(in) << file;
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const rt::DecodedImage art = rt::decodeImage(rt::Bytes(bytes.begin(), bytes.end()), file.string());
            ASSERT_TRUE(art.ok()) << art.error;
            const rt::BitmapData& shown = *bitmap->bitmapData();
            // Equal sizes come first, because the loop below reads both pictures at the same
            // coordinates.
            ASSERT_EQ(shown.width(), art.bitmap->width());
            ASSERT_EQ(shown.height(), art.bitmap->height());
            // Differing pixels are counted so that a wrong picture gives one failure, not one per
            // pixel.
            int differing = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) differing += shown.getPixel32(x, y) != art.bitmap->getPixel32(x, y);
            EXPECT_EQ(differing, 0) << "slot " << n << " shows " << wanted[entry];

            // Fitted inside 35 × 35, proportions kept, centred on the slot's face.
            const rt::Rect box = bitmap->getBounds(slot.get());
            EXPECT_LE(box.width, 35.5);
            EXPECT_LE(box.height, 35.5);
            // The longer side must fill the slot, so a 70 × 50 picture would be shown at 35 × 25,
            // with the ratio 1.4 kept.
            EXPECT_NEAR(std::max(box.width, box.height), 35.0, 0.5);
            EXPECT_NEAR(box.width / box.height, double(shown.width()) / shown.height(), 0.02);
            auto face = slot->getChildByName("face");
            ASSERT_NE(face, nullptr);
            const rt::Rect frame = face->getBounds(slot.get());
            EXPECT_NEAR(box.x + box.width / 2, frame.x + frame.width / 2, 0.5);
            EXPECT_NEAR(box.y + box.height / 2, frame.y + frame.height / 2, 0.5);
            EXPECT_EQ(holder->numChildren(), 1) << "one picture, the page before it gone";
        }
    };
    checkPage(0);
    popup->pageRight();
    ASSERT_EQ(popup->page(), 1);
    checkPage(1);
    popup->close();
}

INSTANTIATE_TEST_SUITE_P(Strips, InfoPopupPictures,
                         ::testing::Values(StripCase{"desktop", false}, StripCase{"android-phone", false},
                                           StripCase{"web", false}, StripCase{"web", true}),
                         [](const auto& strip) {
                             // Test names may hold only letters, digits and underscores, so the
                             // hyphen goes: "android-phone" becomes "androidphoneItems". The
                             // ending keeps "webItems" and "webPets" distinct.
                             std::string name = std::string(strip.param.host) + (strip.param.pets ? "Pets" : "Items");
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
