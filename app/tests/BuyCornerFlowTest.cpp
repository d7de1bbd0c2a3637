// A card bought in the running game shows its marks on the option bought:
// nothing the purchase brings up (the option's check, its payment, the
// bought-cards strip, the profile box's counts) is drawn at the stage's
// top-left corner, where a part never placed, or placed only once its
// animation reaches a frame, would stand. Every host profile, as a player
// clicks the option, over the frames the purchase's animations play.
// The one drawing that belongs there is the saving indicator: the tickets
// paid are saved, and it shows "saving", then its green "ok" tick, held at
// the stage's corner until it fades.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "RoundPlay.h"
#include "lobby/SavingIcon.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace {

// Where an object hangs on the stage, by its names.
std::string pathOf(const rt::DisplayObject& o) {
    std::string path = o.name().empty() ? std::string("<") + o.className() + ">" : o.name();
    for (const rt::DisplayObjectContainer* p = o.parent(); p && p->parent(); p = p->parent())
        path = (p->name().empty() ? std::string("<") + p->className() + ">" : p->name()) + "/" + path;
    return path;
}

// Every shown drawing (a shape, a picture, a text) that is small and stands
// in the stage's top-left corner: the place of a part whose position was
// never set. `scale` is the stage's art scale (2 on retina stages).
void cornerDrawings(const rt::DisplayObject& o, const rt::Stage& stage, double scale,
                    std::set<const rt::DisplayObject*>& out) {
    if (!o.visible() || o.alpha() <= 0 || &o == lobby::SavingIcon::getInstance().content().get()) return;
    const bool drawing = dynamic_cast<const rt::Shape*>(&o) || dynamic_cast<const rt::Bitmap*>(&o) ||
                         dynamic_cast<const rt::TextField*>(&o);
    if (drawing) {
        const rt::Rect box = o.getBounds(&stage);
        const double corner = 24 * scale, small = 60 * scale;
        if (box.width > 0 && box.height > 0 && box.x < corner && box.y < corner && box.width < small &&
            box.height < small)
            out.insert(&o);
    }
    if (const auto* children = o.childList())
        for (const auto& child : *children) cornerDrawings(*child, stage, scale, out);
}

struct CornerCase {
    const char* profile;
    double scale;
};

class BuyCorner : public ::testing::TestWithParam<CornerCase> {};

TEST_P(BuyCorner, NothingOfAPurchaseStandsAtTheStagesCorner) {
    const CornerCase& c = GetParam();
    apptest::StartupWorld w(std::string("buy-corner-") + c.profile, apptest::slowBotsOptions(c.profile, "cornerer", 20270111));
    ASSERT_TRUE(w.start()) << w.error;
    apptest::reachTheRenderedLobbyWithTickets(w);
    ASSERT_NE(apptest::enterTheCentreRoom(w), nullptr) << "the lobby's centre room loads";
    rt::Stage& stage = w.shell->stage();
    rt::TestDriver driver(stage);
    ASSERT_TRUE(w.runUntil([&] { return driver.find("buy_1") != nullptr; }, 600)) << driver.lastError();
    w.runUntil([] { return false; }, apptest::kRoundFrames);
    std::set<const rt::DisplayObject*> before;
    cornerDrawings(stage, stage, c.scale, before);

    ASSERT_TRUE(driver.click("buy_1")) << driver.lastError();
    std::set<std::string> found, savingFrames;
    for (int frame = 0; frame < apptest::kRoundFrames * 3; ++frame) {
        w.runUntil([] { return false; }, 1);
        const lobby::SavingIcon& saving = lobby::SavingIcon::getInstance();
        if (saving.shown() && saving.alpha() > 0) savingFrames.insert(saving.frame());
        std::set<const rt::DisplayObject*> now;
        cornerDrawings(stage, stage, c.scale, now);
        for (const rt::DisplayObject* o : now)
            if (!before.count(o)) found.insert(pathOf(*o));
    }
    std::ostringstream names;
    for (const auto& name : found) names << "\n  " << name;
    EXPECT_TRUE(found.empty()) << "drawn at the stage's corner while a card was bought:" << names.str();
    EXPECT_TRUE(savingFrames.count("ok")) << "the tickets paid are saved, and the indicator says so";
    EXPECT_TRUE(driver.screenshot((w.folder / "bought.png").string()));
}

INSTANTIATE_TEST_SUITE_P(Hosts, BuyCorner,
                         ::testing::Values(CornerCase{"desktop", 1}, CornerCase{"ios-phone", 1},
                                           CornerCase{"ios-tablet", 1}, CornerCase{"ios-retina-tablet", 2},
                                           CornerCase{"android-phone", 1}, CornerCase{"web", 1}),
                         [](const ::testing::TestParamInfo<CornerCase>& p) {
                             std::string name = p.param.profile;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

} // namespace
