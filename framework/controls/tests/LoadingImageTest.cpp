#include <fstream>
#include <iterator>

#include "framework/controls/LoadingImage.h"
#include "framework/controls/tests/ControlsFixture.h"
#include "runtime/loader/FakeLoadTransport.h"

namespace {

using fw::LoadingImage;

class LoadingImageTest : public fwtest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        std::ifstream png(std::string(BINGO_DATA_DIR) + "/examples/demo/coin.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
        transport.serve("http://cdn/coin.png", bytes, 100);
        transport.fail("http://cdn/missing.png", "404", 100);
        LoadingImage::setTransport(&transport);
        container = stage->addChild(rt::make<rt::Sprite>());
    }
    void TearDown() override {
        LoadingImage::setTransport(nullptr);
        ControlsFixture::TearDown();
    }
    std::unique_ptr<LoadingImage> load(const std::string& path, double w = 0, double h = 0, bool center = true,
                                       bool mobile = false, bool allowMalformed = false) {
        auto image = std::make_unique<LoadingImage>(path, container, w, h, center, true, mobile, allowMalformed);
        image->addEventListener(LoadingImage::FINISHED, [this](rt::Event&) { ++finished; });
        return image;
    }
    rt::FakeLoadTransport transport{loop};
    std::shared_ptr<rt::Sprite> container;
    int finished = 0;
};

TEST_F(LoadingImageTest, SpinnerUntilTheImageIsInThenTheNotice) {
    container->setScaleX(0.5);
    container->setScaleY(0.5);
    auto image = load("http://cdn/coin.png", 32, 32);
    ASSERT_TRUE(image->spinner());
    EXPECT_EQ(image->spinner()->parent(), container.get());
    EXPECT_EQ(image->spinner()->scaleX(), 2); // natural size on screen
    EXPECT_EQ(image->spinner()->x(), 16);
    loop.advanceMs(500);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(image->spinner()->parent());
    ASSERT_TRUE(image->image());
    EXPECT_EQ(image->image()->width(), 32); // a 16 px picture fitted into 32 x 32
    EXPECT_EQ(image->image()->x(), -16);    // centred on the origin
}

TEST_F(LoadingImageTest, AMissingMobileSpinnerFallsBackToTheSmallOne) {
    auto image = load("http://cdn/coin.png", 0, 0, false, true);
    ASSERT_TRUE(image->spinner());
    loop.advanceMs(500);
    EXPECT_EQ(image->image()->x(), 0);
    EXPECT_EQ(image->image()->width(), 16);
}

TEST_F(LoadingImageTest, FailuresAndMalformedAddressesLeaveTheSpinner) {
    auto failed = load("http://cdn/missing.png");
    auto malformed = load("http://cdn/my coin.png");
    loop.advanceMs(500);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(failed->spinner()->parent(), container.get());
    EXPECT_EQ(logCount("malformed address"), 1);
}

// A caller that needs a substitute hears of a failure: by the notice for a
// load that failed, by `failed` at once for one that could not start.
TEST_F(LoadingImageTest, AFailureIsAnnouncedOnceAndAStartThatCannotBeMadeAtOnce) {
    auto failed = load("http://cdn/missing.png");
    int failures = 0;
    failed->addEventListener(LoadingImage::FAILED, [&](rt::Event&) { ++failures; });
    EXPECT_FALSE(failed->failed());
    auto malformed = load("http://cdn/my coin.png");
    EXPECT_TRUE(malformed->failed()) << "known before any listener could be added";
    auto fine = load("http://cdn/coin.png");
    loop.advanceMs(500);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(failed->failed());
    EXPECT_FALSE(fine->failed());
    EXPECT_EQ(finished, 1);
    LoadingImage::setTransport(nullptr);
    EXPECT_TRUE(load("http://cdn/coin.png")->failed()) << "no transport";
}

TEST_F(LoadingImageTest, DestroyWorksOnceAndCanFlushTheImage) {
    auto image = load("http://cdn/coin.png");
    loop.advanceMs(500);
    auto shown = image->image();
    image->destroy(true);
    EXPECT_FALSE(shown->parent());
    image->destroy(true);
    EXPECT_TRUE(image->destroyed());

    auto pending = load("http://cdn/coin.png");
    pending->destroy();
    loop.advanceMs(500);
    EXPECT_EQ(finished, 1); // nothing arrives after destroy
}

// An image kept past the run that made it (its transport gone) neither
// waits on nor calls into that transport: the change of transport ends its
// load while the old one still stands.
TEST_F(LoadingImageTest, ATransportChangeEndsTheLoadsStillUnderWayOnTheOldOne) {
    auto own = std::make_unique<rt::FakeLoadTransport>(loop);
    own->stall("http://cdn/slow.png");
    LoadingImage::setTransport(own.get());
    auto image = load("http://cdn/slow.png");
    loop.advanceMs(50);
    ASSERT_EQ(own->activeCount(), 1u);
    LoadingImage::setTransport(&transport);
    EXPECT_EQ(own->activeCount(), 0u) << "the old transport's transfer is cancelled";
    own.reset();
    image.reset(); // must not reach the transport that is gone
    EXPECT_EQ(finished, 0);
}

} // namespace
