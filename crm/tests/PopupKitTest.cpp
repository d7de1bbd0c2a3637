// The popup kit on the virtual clock with scripted pictures: completion
// counting and failure, the countdown's formats, ticks and resume, the
// button's fallback and states, and the text effects' defaults.
#include <gtest/gtest.h>

#include <map>

#include "crm/Popup.h"
#include "runtime/display/Filters.h"

namespace {

// A picture loads only if its URL is in the map with the value true; one that is unknown or set to
// false fails. Both outcomes arrive 10 ms later on the virtual clock, so tests with pictures must
// advance the loop.
struct KitWorld : ::testing::Test {
    rt::Loop loop{true};
    double now = 1'800'000'000;
    std::map<std::string, bool> pictures; // url -> loads
    int loads = 0;
    crm::PopupKit kit;

    void SetUp() override {
        kit.loop = &loop;
        kit.nowSeconds = [this] { return now; };
        kit.pictures = [this](const std::string& url, const rt::Lifetime& owner,
                              std::function<void(std::shared_ptr<rt::BitmapData>)> done,
                              std::function<void(const std::string&)> failed) {
            ++loads;
            // `count` is asked first because `operator[]` alone would insert an entry for an
            // unknown URL.
            const bool ok = pictures.count(url) && pictures[url];
            loop.setTimeout(10, owner.guard([ok, done, failed] {
                // The 20 by 10 size matters to tests that check scaling.
                if (ok) done(std::make_shared<rt::BitmapData>(20, 10));
                else failed("no picture");
            }));
        };
    }
    crm::Campaign campaign(nlohmann::json popup) {
        return std::make_shared<nlohmann::json>(nlohmann::json{{"_id", "c"}, {"popup", std::move(popup)}});
    }
    // The callbacks share ownership of this record, so a completion that comes after `render` has
    // returned still has somewhere to write.
    struct Outcome {
        std::shared_ptr<crm::Popup> popup;
        int successes = 0, failures = 0;
    };
    std::shared_ptr<Outcome> render(const crm::Campaign& c, bool withFailure = true) {
        auto out = std::make_shared<Outcome>();
        crm::PopupManager::Failure failure;
        // Otherwise `failure` stays an empty function, which is how a caller without a failure
        // handler looks to the manager.
        if (withFailure) failure = [out] { ++out->failures; };
        crm::PopupManager::render(kit, c, [out](std::shared_ptr<crm::Popup> p) { ++out->successes; out->popup = p; }, failure);
        return out;
    }
};

TEST_F(KitWorld, CompletesOnlyOnceTheBackgroundAndEveryPartAreIn) {
    pictures["bg"] = true;
    nlohmann::json text = {{"type", "text"}, {"text", "hello"}};
    // The video and the entry without a type produce no part and do not hold up completion. The
    // popup ends with four children: the background and three texts.
    auto out = render(campaign({{"bgImg", "bg"}, {"width", 40}, {"height", 20},
                                {"assets", {text, text, text, {{"type", "video"}}, {{"x", 1}}}}}));
    EXPECT_EQ(out->successes, 0); // the texts are done, the background is not
    loop.advanceMs(20);
    ASSERT_EQ(out->successes, 1);
    ASSERT_EQ(out->popup->numChildren(), 4);
    EXPECT_STREQ(out->popup->getChildAt(0)->className(), "Bitmap");
    // The 20 pixel wide picture is stretched to the popup's width of 40, hence 2.0.
    EXPECT_DOUBLE_EQ(out->popup->getChildAt(0)->scaleX(), 2.0);
    // A popup without a countdown has no time left to report, which differs from zero.
    EXPECT_FALSE(out->popup->getTimeLeft());
}

TEST_F(KitWorld, EmptyAndFailedDescriptions) {
    // With nothing to load, completion comes during `render` itself, before the loop has run.
    auto empty = render(campaign(nlohmann::json::object()));
    EXPECT_EQ(empty->successes, 1);
    // The text part succeeds, but the missing background alone fails the whole popup, once and
    // with no success after it.
    auto failed = render(campaign({{"bgImg", "missing"}, {"assets", {{{"type", "text"}, {"text", "x"}}}}}));
    loop.advanceMs(20);
    EXPECT_EQ(failed->failures, 1);
    EXPECT_EQ(failed->successes, 0);
    // This button has neither a picture nor an `alt` to draw, so it fails. Without a failure
    // handler the success callback is called with a null popup, so such callers must check the
    // pointer.
    auto noFailure = render(campaign({{"assets", {{{"type", "button"}, {"id", "b"}}}}}), false);
    loop.advanceMs(20);
    EXPECT_EQ(noFailure->successes, 1);
    EXPECT_EQ(noFailure->popup, nullptr);
    // A campaign with no "popup" member fails at once, unlike one whose popup is an empty object.
    auto noPopup = render(std::make_shared<nlohmann::json>(nlohmann::json{{"_id", "x"}}));
    EXPECT_EQ(noPopup->failures, 1);
}

TEST_F(KitWorld, ButtonClicksCarryTheirId) {
    // No picture URL is given, so the button is drawn from `alt` and the popup is complete without
    // advancing the clock.
    auto out = render(campaign({{"assets", {{{"type", "button"}, {"id", "buy"}, {"width", 50}, {"height", 20},
                                             {"alt", {{"color", 0xFF0000}, {"shape", "roundRect"}}}}}}}));
    ASSERT_EQ(out->successes, 1);
    std::vector<std::string> clicks;
    // The listener sits on the popup while the click is dispatched on the button: the popup passes
    // it on as a `ButtonEvent` that carries the part's id.
    out->popup->addEventListener(crm::ButtonEvent::CLICK, [&clicks](rt::Event& e) {
        clicks.push_back(static_cast<crm::ButtonEvent&>(e).id());
    });
    auto button = std::dynamic_pointer_cast<crm::Button>(out->popup->parts().at(0));
    ASSERT_TRUE(button);
    rt::Event click(rt::MouseEvent::CLICK);
    button->dispatchEvent(click);
    EXPECT_EQ(clicks, std::vector<std::string>{"buy"});
}

TEST_F(KitWorld, ButtonStatesFollowThePointerAndAFailedOverImageIsLeftOut) {
    pictures["n"] = true;
    pictures["h"] = true;
    // "o" is not among the pictures and fails to load. An over image is optional, so the popup
    // still succeeds.
    auto out = render(campaign({{"assets", {{{"type", "button"}, {"id", "b"}, {"url", "n"}, {"overUrl", "o"}, {"hitUrl", "h"}}}}}));
    loop.advanceMs(20);
    ASSERT_EQ(out->successes, 1);
    auto button = std::dynamic_pointer_cast<crm::Button>(out->popup->parts().at(0));
    button->pointerIn();
    EXPECT_EQ(button->state(), crm::Button::State::Normal); // no over image
    button->press();
    EXPECT_EQ(button->state(), crm::Button::State::Hit);
    // The pointer is still over the button, but without an over image releasing it leads back to
    // Normal.
    button->release();
    EXPECT_EQ(button->state(), crm::Button::State::Normal);
}

TEST(CountdownTextsTest, FormatsByTheFieldsPresent) {
    // `shared` stands for one field showing the whole time and `hide` drops its hours; `h`, `m`
    // and `s` say which separate fields exist.
    struct Case {
        std::int64_t t;
        bool shared, hide, h, m, s;
        std::string expected;
    };
    // 5400 seconds are 1 h 30 min. With separate fields the largest one present takes the rest, so
    // without hours the minutes read 90, and seconds alone read 5400. The shared form with hidden
    // hours does not carry them over and reads 30:00.
    const std::vector<Case> cases = {
        {5400, false, false, true, true, true, "1 30 00"}, {5400, false, false, false, true, true, "90 00"},
        {5400, false, false, false, false, true, "5400"},  {5400, true, false, false, false, false, "1:30:00"},
        {5400, true, true, false, false, false, "30:00"},  {65, true, false, false, false, false, "0:01:05"},
        {65, true, true, false, false, false, "01:05"},
    };
    for (const auto& c : cases) {
        const auto t = crm::countdownTexts(c.t, c.shared, c.hide, c.h, c.m, c.s);
        std::string got = t.shared.value_or("");
        // The separate fields are joined with spaces, so one string can check both forms; an
        // absent field adds nothing.
        for (const auto* f : {&t.hour, &t.minute, &t.second})
            if (*f) got += (got.empty() ? "" : " ") + **f;
        EXPECT_EQ(got, c.expected) << c.t;
    }
}

TEST_F(KitWorld, ACountdownTicksCompletesAndResumesLessTheTimeAway) {
    auto c = campaign({{"assets", {{{"type", "timer"}, {"time", 3}, {"shared", {{"text", ""}}}}}}});
    auto out = render(c);
    ASSERT_EQ(out->successes, 1);
    auto timer = std::dynamic_pointer_cast<crm::Timer>(out->popup->parts().at(0));
    int completions = 0;
    out->popup->addEventListener(crm::TimerEvent::COMPLETE, [&completions](rt::Event&) { ++completions; });
    // Starting shows the full time at once, before the first tick.
    timer->start();
    EXPECT_EQ(timer->shownText(), "0:00:03");
    loop.advanceMs(1000);
    EXPECT_EQ(timer->shownText(), "0:00:02");
    loop.advanceMs(1000);
    EXPECT_EQ(timer->shownText(), "0:00:01");
    EXPECT_EQ(completions, 0);
    // The third tick would show zero and raises COMPLETE instead; after two ticks, with one second
    // on display, nothing was raised yet.
    loop.advanceMs(1000);
    EXPECT_EQ(completions, 1);

    // Both renders below use the same campaign object, which is what lets the second popup go on
    // from the first.
    auto resumed = campaign({{"assets", {{{"type", "timer"}, {"time", 100}, {"shared", {{"text", ""}}}}}}});
    auto first = render(resumed);
    auto t1 = std::dynamic_pointer_cast<crm::Timer>(first->popup->parts().at(0));
    t1->start(); // shows 100, 99 left
    t1->stop();
    EXPECT_EQ(t1->getTimeLeft(), 99);
    // Only the wall clock moves, not the loop. The stopped timer had 99 seconds left, and 30
    // seconds away leave 69.
    now += 30;
    EXPECT_EQ(first->popup->getTimeLeft(), 69);
    first->popup->dispose();
    auto second = render(resumed);
    auto t2 = std::dynamic_pointer_cast<crm::Timer>(second->popup->parts().at(0));
    t2->start();
    // The new timer starts from 69 seconds and not from the described 100.
    EXPECT_EQ(t2->shownText(), "0:01:09");

    // A countdown of zero completes inside `start`, shows no text and schedules no tick, so three
    // more seconds bring no second COMPLETE.
    auto zero = render(campaign({{"assets", {{{"type", "timer"}, {"time", 0}, {"shared", {{"text", ""}}}}}}}));
    auto tz = std::dynamic_pointer_cast<crm::Timer>(zero->popup->parts().at(0));
    int zeroDone = 0;
    tz->addEventListener(crm::TimerEvent::COMPLETE, [&zeroDone](rt::Event&) { ++zeroDone; });
    tz->start();
    EXPECT_EQ(zeroDone, 1);
    EXPECT_EQ(tz->shownText(), "");
    loop.advanceMs(3000);
    EXPECT_EQ(zeroDone, 1);
}

TEST(TextPartTest, EffectDefaultsHoldWhereAMemberIsZero) {
    // A zero distance or size falls back to the default (4 and 12), but a zero colour is kept
    // because 0 is black. The alignment "justify" is not taken over and leaves `align` unset.
    crm::Text text({{"text", "x"}, {"shadow", {{"distance", 0}}}, {"outline", {{"color", 0}}},
                    {"format", {{"size", 0}, {"align", "justify"}}}});
    text.init();
    const auto& filters = text.field()->filters();
    ASSERT_EQ(filters.size(), 2u);
    // The outline's glow comes before the shadow. `std::get` throws if the order changes, so the
    // test fails instead of reading the wrong filter.
    EXPECT_EQ(std::get<rt::GlowFilter>(filters[0]).color, 0u);
    EXPECT_DOUBLE_EQ(std::get<rt::DropShadowFilter>(filters[1]).distance, 4);
    const rt::TextFormat f = crm::TextFormatObject({{"size", 0}, {"align", "justify"}});
    EXPECT_EQ(f.size, 12);
    EXPECT_FALSE(f.align);
}

} // namespace

namespace {

struct CarouselWorld : KitWorld {
    std::shared_ptr<crm::Carousel> carousel;
    int failures = 0;
    // Each page holds one button drawn from `alt`, so the pages need no pictures; their ids run
    // from "p0".
    std::vector<crm::Campaign> pages(int n) {
        std::vector<crm::Campaign> out;
        for (int i = 0; i < n; ++i)
            out.push_back(std::make_shared<nlohmann::json>(nlohmann::json{
                {"_id", "p" + std::to_string(i)},
                {"popup", {{"assets", {{{"type", "button"}, {"id", "go"}, {"alt", {{"color", 1}}}}}}}}}));
        return out;
    }
    // The frame is the one picture to load, and 20 ms is enough for its 10 ms reply.
    void build(int n) {
        pictures["frame"] = true;
        nlohmann::json record = {{"bgImg", "frame"},
                                 {"close", {{"id", "x"}, {"alt", {{"color", 1}}}}},
                                 {"leftArrow", {{"alt", {{"color", 1}}}}},
                                 {"rightArrow", {{"alt", {{"color", 1}}}}},
                                 {"pageCount", {{"text", ""}}},
                                 {"popup", {{"x", 10}, {"y", 10}}}};
        crm::PopupManager::renderCarousel(
            kit, {{"carousel", record}, {"width", 300}, {"height", 200}}, pages(n),
            [this](std::shared_ptr<crm::Carousel> c) { carousel = c; }, [this] { ++failures; });
        loop.advanceMs(20);
    }
};

TEST_F(CarouselWorld, OnePageHasNoArrowsNorCount) {
    build(1);
    ASSERT_TRUE(carousel);
    // The record describes both arrows and a page count, but with a single page they are left out.
    EXPECT_FALSE(carousel->hasArrows());
    EXPECT_FALSE(carousel->pageCountText());
}

TEST_F(CarouselWorld, ThreePagesCountAndWrapAndClicksCarryTheirPage) {
    build(3);
    ASSERT_TRUE(carousel);
    // The text counts from 1 while `page()` and `pagePopup()` count from 0.
    EXPECT_EQ(carousel->pageCountText()->field()->text(), "1 of 3");
    carousel->next();
    std::string clicked;
    carousel->addEventListener(crm::CarouselEvent::CLICK, [&clicked](rt::Event& e) {
        // The event carries the campaign of the page that was clicked, so "p1" shows that the
        // click was matched to the second page.
        clicked = (*static_cast<crm::CarouselEvent&>(e).event())["_id"].get<std::string>();
    });
    auto button = std::dynamic_pointer_cast<crm::Button>(carousel->pagePopup(1)->parts().at(0));
    rt::MouseEvent click(rt::MouseEvent::CLICK);
    button->dispatchEvent(click);
    EXPECT_EQ(clicked, "p1");
    // From page 1 the two steps go to 2 and then wrap to 0; `previous` from there wraps back to
    // the last page.
    carousel->next();
    carousel->next();
    EXPECT_EQ(carousel->page(), 0);
    carousel->previous();
    EXPECT_EQ(carousel->pageCountText()->field()->text(), "3 of 3");
}

TEST_F(CarouselWorld, WithoutFrameOrPagesItFails) {
    // The first call has no pages and the second no `bgImg`. Each must report one failure and
    // never hand over a carousel.
    crm::PopupManager::renderCarousel(
        kit, {{"carousel", {{"bgImg", "frame"}}}}, {}, [this](std::shared_ptr<crm::Carousel> c) { carousel = c; },
        [this] { ++failures; });
    crm::PopupManager::renderCarousel(
        kit, {{"carousel", nlohmann::json::object()}}, pages(1), [this](std::shared_ptr<crm::Carousel> c) { carousel = c; },
        [this] { ++failures; });
    loop.advanceMs(20);
    EXPECT_EQ(failures, 2);
    EXPECT_FALSE(carousel);
}

} // namespace
