// A downloaded room draws its daub picture in every covered cell, fitted to
// the cell's daub holder, once the one load of the picture has come; without
// the picture the cells get the built-in cover and the log one line.
#include <gtest/gtest.h>

#include "InGameArtFixture.h"
#include "round/cards/DownloadedDaubArt.h"
#include "round/cards/FourCardsView.h"
#include "runtime/display/Bitmap.h"

using namespace bingo::round;
using namespace bingo::round::test;

namespace {
const char* kNumbers = "1,2,3,4,5,16,17,18,19,20,31,32,33,34,35,46,47,48,49,50,61,62,63,64,65";

class DownloadedDaubArtTest : public InGameArtFixture {
protected:
    std::unique_ptr<FourCards> make() {
        FourCardsSetup s;
        s.device = CardDevice::Web;
        s.room.cell.roomId = 5;
        s.patterns = PatternDescription::parse(R"([{"name":"column_1","daubs":"11,12,13,14,15"}])");
        return std::make_unique<FourCards>(1, std::vector<std::string>(4, kNumbers), std::move(s), collectibles, random);
    }
    // The loader the shell would give: it keeps the request until the test answers.
    PictureLoad loader() {
        return [this](const std::string& path, std::function<void(std::shared_ptr<rt::BitmapData>)> done) {
            paths.push_back(path);
            answer = std::move(done);
        };
    }
    std::shared_ptr<rt::DisplayObjectContainer> daubHolder(FourCardsView& view, int c, int r) {
        return view.cell(0, c, r)->getChildByNameAs<rt::DisplayObjectContainer>("daubMc");
    }
    // The picture drawn in a cell's holder, under its art (none: not there).
    std::shared_ptr<rt::Bitmap> picture(FourCardsView& view, int c, int r) {
        auto holder = daubHolder(view, c, r);
        if (!holder || holder->numChildren() < 2) return nullptr;
        auto art = holder->getChildAt(holder->numChildren() - 1);
        if (auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(art)) return bitmap;
        auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(art);
        return box && box->numChildren() == 1 ? std::dynamic_pointer_cast<rt::Bitmap>(box->getChildAt(0)) : nullptr;
    }
    RoundCollectibles collectibles;
    std::mt19937_64 random{5};
    std::vector<std::string> paths;
    std::function<void(std::shared_ptr<rt::BitmapData>)> answer;
    std::vector<std::string> logged;
};

TEST_F(DownloadedDaubArtTest, CellsCoveredBeforeAndAfterTheLoadShowThePictureFitted) {
    auto holder = make();
    FourCardsView view(*holder, CardDevice::Web, "ingameUI",
                       downloadedDaubArt("5", loader(), fallbackDaubArt("5"),
                                         [this](const std::string& l) { logged.push_back(l); }));
    ASSERT_EQ(paths, std::vector<std::string>{"mobile/daub/daub_5.png"}) << "one load for the whole holder";
    EXPECT_FALSE(picture(view, 3, 3)) << "the free centre waits for the picture";

    // A wide picture fits the holder's width and sits in its middle.
    answer(std::make_shared<rt::BitmapData>(200, 100));
    auto centre = picture(view, 3, 3);
    ASSERT_TRUE(centre) << "the waiting cell gets it when it comes";
    const rt::Rect area = daubHolder(view, 3, 3)->getChildAt(0)->getBounds(daubHolder(view, 3, 3).get());
    ASSERT_GT(area.width, 0);
    const rt::Rect drawn = centre->getBounds(daubHolder(view, 3, 3).get());
    EXPECT_NEAR(drawn.width, area.width, 0.01);
    EXPECT_NEAR(drawn.height, area.width / 2, 0.01) << "its proportions are kept";
    EXPECT_NEAR(drawn.y + drawn.height / 2, area.y + area.height / 2, 0.01);

    holder->cards()[0]->getCardNumber(2, 2).cover(false);
    view.refresh();
    ASSERT_TRUE(picture(view, 2, 2)) << "a later cover draws it at once";
    EXPECT_EQ(picture(view, 2, 2)->bitmapData(), centre->bitmapData()) << "the same pixels, loaded once";
    EXPECT_EQ(paths.size(), 1u);
    EXPECT_TRUE(logged.empty());
}

TEST_F(DownloadedDaubArtTest, AMissingPictureGivesTheBuiltInCoverAndOneLogLine) {
    for (const bool answersLater : {true, false}) {
        logged.clear();
        auto holder = make();
        PictureLoad load = loader();
        if (!answersLater)
            load = [this](const std::string& path, std::function<void(std::shared_ptr<rt::BitmapData>)> done) {
                paths.push_back(path);
                done(nullptr);
            };
        FourCardsView view(*holder, CardDevice::Web, "ingameUI",
                           downloadedDaubArt("5", load, fallbackDaubArt("5"),
                                             [this](const std::string& l) { logged.push_back(l); }));
        if (answersLater) answer(nullptr);
        holder->cards()[0]->getCardNumber(2, 2).cover(false);
        view.refresh();
        for (const auto& [c, r] : {std::pair{3, 3}, std::pair{2, 2}}) {
            auto daubs = daubHolder(view, c, r);
            ASSERT_EQ(daubs->numChildren(), 2) << answersLater;
            auto art = daubs->getChildAt(1);
            // Room 5 has no cover of its own: the first room's shape is drawn
            // (the centre's inside the box it waited in).
            auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(art);
            const rt::DisplayObject* drawn = box && box->numChildren() == 1 ? box->getChildAt(0).get() : art.get();
            EXPECT_STREQ(drawn->className(), "Shape") << "cell " << c << r << (answersLater ? " (late answer)" : " (at once)");
            EXPECT_FALSE(picture(view, c, r));
        }
        ASSERT_EQ(logged.size(), 1u) << answersLater;
        EXPECT_NE(logged[0].find("mobile/daub/daub_5.png"), std::string::npos);
    }
}

} // namespace
