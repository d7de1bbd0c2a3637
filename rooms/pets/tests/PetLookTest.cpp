// The pets' and houses' art read from the data folder's libraries: the web
// pet's pose frames and scale, the house of a set's last item with its
// frame and hot spot, the victory's order around the house, and what a
// device shows without its cached files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "rooms/pets/PetLook.h"
#include "runtime/core/Loop.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/tween/Tweener.h"

namespace rooms::pets {
namespace {

// The looks are built from real library art, so the tests compare against sizes read from the
// clips and not against fixed pixel counts.
class PetArt : public ::testing::Test {
protected:
    void SetUp() override {
        fw::Assets::setLoads(&loads);
        // An empty locale document stands in for the texts, so these tests depend on no
        // translation.
        fw::Locale::create({}, rt::XmlDocument::parseOrThrow("<locale/>"));
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        // Both libraries go through one queue, and each is asserted separately below so that a
        // failure tells which is absent.
        for (const char* name : {"puppiesKittens_anims", "victoria_generica"})
            queue.add({name, "content/" + std::string(name) + "/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("puppiesKittens_anims"));
        ASSERT_TRUE(loads.library("victoria_generica"));
        sources.log = [this](const std::string& line) { logged.push_back(line); };
    }
    void TearDown() override { fw::Assets::setLoads(nullptr); }

    // Makes twelve sets of four items with keys from pet_0_1 to pet_11_4. The names run from P&K01
    // to P&K04 and repeat in each set, so the key alone tells the sets apart. Ownership compares
    // last characters: for P&K04 each key ending in 4 counts 0 and the others 1, whatever the set.
    // The name must not be empty, because its last character is read.
    House houseOf(Pet& pet, const std::string& name) {
        std::vector<eco::CollectionItemPtr> items;
        for (int set = 0; set < 12; ++set)
            for (int i = 1; i <= 4; ++i) {
                auto item = std::make_shared<eco::WrpCollectionItem>();
                item->key = "pet_" + std::to_string(set) + "_" + std::to_string(i);
                item->name = "P&K0" + std::to_string(i);
                items.push_back(item);
            }
        // The player owns all of the set but the item named.
        return House(pet, items, [name](const std::string& key) { return key.back() == name.back() ? 0 : 1; });
    }

    rt::Loop loop{true};
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    rt::LoadedItems loads;
    fw::AppContext context{loop, tweener, *stage};
    PetArtSources sources;
    std::vector<std::string> logged;
    std::shared_ptr<rt::Sprite> holder = std::make_shared<rt::Sprite>();
};

// Runs a kitten and a puppy through the same checks, because the two kinds are raised and offset
// by different parts of their height.
TEST_F(PetArt, TheWebPetIsItsClipAtThreeQuartersShowingThePose) {
    const Pet kitten("kitten", 4), puppy("puppie", 4);
    for (const Pet* pet : {&kitten, &puppy}) {
        // A fresh holder per pet makes the parent check speak for this look alone.
        auto own = std::make_shared<rt::Sprite>();
        PetLook look(*pet, *own, sources);
        ASSERT_NE(look.anims(), nullptr) << pet->id();
        EXPECT_EQ(look.anims()->parent(), own.get());
        EXPECT_DOUBLE_EQ(look.anims()->scaleX(), PetLook::WEB_SCALE);
        EXPECT_EQ(look.anims()->currentFrameLabel(), "idle");
        // This height already includes the web scale, and both expectations below are fractions of
        // it.
        const double height = look.anims()->height();
        // For a height of 100 a kitten's clip sits at -55 and a puppy's at -40.
        EXPECT_DOUBLE_EQ(look.anims()->y(), -height * (pet->isPuppy() ? 0.4 : 0.55));
        // The offset is cut to a whole number, not rounded: a kitten 75.5 high gives 37.75 and so
        // 37.
        EXPECT_EQ(look.offsetY(), static_cast<int>(height * (pet->isPuppy() ? 0.6 : 0.5)));
        // The loop is not advanced between the call and the check, so the pose must change at
        // once.
        look.playAnim(Pet::ANIM_SAD);
        EXPECT_EQ(look.anims()->currentFrameLabel(), "sad");
        look.playAnim(Pet::ANIM_WALK);
        EXPECT_EQ(look.anims()->currentFrameLabel(), "walk");
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(PetArt, TheSummarysWebPetIsItsClipAtItsOwnSizeStandingIdle) {
    for (const Pet& pet : {Pet("kitten", 3), Pet("puppie", 6)}) {
        auto own = std::make_shared<rt::Sprite>();
        {
            // The last argument selects the summary's form. The look lives in an inner block so
            // that its destructor runs before the holder is examined, while the holder, which it
            // was given by reference, outlives it.
            PetLook look(pet, *own, sources, true);
            ASSERT_NE(look.anims(), nullptr) << pet.id();
            EXPECT_TRUE(look.isResume());
            EXPECT_EQ(look.anims()->parent(), own.get());
            EXPECT_DOUBLE_EQ(look.anims()->scaleX(), 1) << "not shrunk to a card's pet";
            EXPECT_DOUBLE_EQ(look.anims()->y(), 0) << "not raised to a card's depth";
            EXPECT_EQ(look.anims()->currentFrameLabel(), "idle");
        }
        // The look is gone here, so its destructor must have taken the clip off the holder.
        EXPECT_EQ(own->numChildren(), 0) << "it leaves its holder as it found it";
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(PetArt, TheWebHouseOfTheSetsLastItemIsTheHouseOfItsKind) {
    Pet kitten("kitten", 2);
    // Naming the fourth item leaves it as the unowned one in each set, which is what makes this a
    // house and not another item.
    House house = houseOf(kitten, "P&K04");
    ASSERT_TRUE(house.isHouse());
    HouseLook look(kitten, house, *holder, sources);
    auto art = std::dynamic_pointer_cast<rt::MovieClip>(look.art());
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->currentFrameLabel(), "cat");
    EXPECT_TRUE(look.isHouse());
    EXPECT_DOUBLE_EQ(art->scaleX(), HouseLook::WEB_SCALE);
    // The cat's house uses 0.68 of its height and the dog's 0.6, both cut to whole numbers: an art
    // 101 high gives 68 and 60.
    EXPECT_EQ(look.offsetY(), static_cast<int>(art->height() * 0.68));

    Pet puppy("puppie", 2);
    House kennel = houseOf(puppy, "P&K04");
    // The second look gets a holder of its own, since the first one still has its art on the
    // shared holder.
    auto other = std::make_shared<rt::Sprite>();
    HouseLook dog(puppy, kennel, *other, sources);
    auto dogArt = std::dynamic_pointer_cast<rt::MovieClip>(dog.art());
    ASSERT_NE(dogArt, nullptr);
    EXPECT_EQ(dogArt->currentFrameLabel(), "dog");
    EXPECT_EQ(dog.offsetY(), static_cast<int>(dogArt->height() * 0.6));
}

TEST_F(PetArt, TheVictoryStandsBehindAndInFrontOfTheHouse) {
    Pet kitten("kitten", 1);
    House house = houseOf(kitten, "P&K04");
    HouseLook look(kitten, house, *holder, sources);
    // The three victory clips already exist at this point, as the loop below shows, but the art is
    // the holder's one child until petArrived.
    ASSERT_EQ(holder->numChildren(), 1) << "the victory waits for the pet";
    for (const auto& clip : {look.victoryFront(), look.victoryBack(), look.victoryBackLoop()}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_DOUBLE_EQ(clip->scaleX(), HouseLook::VICTORY_SCALE);
        // The clips are placed relative to the art and shifted left and up by the same offset, so
        // moving the art without them would break the alignment.
        EXPECT_DOUBLE_EQ(clip->x(), look.art()->x() - HouseLook::VICTORY_OFFSET);
        EXPECT_DOUBLE_EQ(clip->y(), look.art()->y() - HouseLook::VICTORY_OFFSET);
    }
    look.petArrived();
    ASSERT_EQ(holder->numChildren(), 4);
    // Child 0 is drawn first, so from back to front the order is loop, back, house, front.
    EXPECT_EQ(holder->getChildAt(0), look.victoryBackLoop());
    EXPECT_EQ(holder->getChildAt(1), look.victoryBack());
    EXPECT_EQ(holder->getChildAt(2), look.art());
    EXPECT_EQ(holder->getChildAt(3), look.victoryFront());
    EXPECT_TRUE(look.victoryBackLoop()->isPlaying()) << "the loop keeps turning";
}

TEST_F(PetArt, WithoutItsFilesADeviceShowsNothingAndSaysSoOnce) {
    // The flag must be set before the look is built, because the checks that follow are on what
    // construction alone did.
    sources.mobile = true;
    Pet puppy("puppie", 5);
    PetLook look(puppy, *holder, sources);
    EXPECT_EQ(holder->numChildren(), 0);
    // With no clip to measure, the offset falls back to a constant and not to a fraction of a
    // height.
    EXPECT_EQ(look.offsetY(), DeviceArt::PET_HOT_SPOT);
    EXPECT_EQ(logged.size(), 3u) << "one line a file";
    // There is no clip to pose here, and the call has to cope with that.
    look.playAnim(Pet::ANIM_WALK);

    logged.clear();
    auto home = std::make_shared<rt::Sprite>();
    // A house built from no items has no set to show, and the look made from it reports no house
    // and a zero offset.
    House none(puppy, {}, {});
    HouseLook empty(puppy, none, *home, sources);
    EXPECT_FALSE(empty.isHouse());
    EXPECT_EQ(empty.offsetY(), 0) << "a missing set";
    empty.petArrived();
    // One child is on the holder after the arrival, against four when the house and its victory
    // are complete on the web.
    EXPECT_EQ(home->numChildren(), 1);
}

} // namespace
} // namespace rooms::pets
