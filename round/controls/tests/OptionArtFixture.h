/*
 * Loads the real option art before each test and gives tests short ways to build an option, read
 * its texts and send it pointer events. SetUp points the global asset lookup at this fixture's own
 * store, fills that store through a loader queue run on the fixture's loop, and stops the test if
 * the library is absent. Options are then built from that art and put on the stage, and TearDown
 * unhooks the store again.
 */
#pragma once
// The "ingameUI" library read from the data folder, on a stage of the
// virtual clock with captured debug lines, and the purchase options made
// from its art.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "framework/tests/DebugLinesTest.h"
#include "round/controls/OptionCard.h"
#include "runtime/core/Loop.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/Stage.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/tween/Tweener.h"

namespace bingo::round::test {

using rt::MouseEvent;

class OptionArtFixture : public fwtest::DebugLinesTest {
protected:
    void SetUp() override {
        DebugLinesTest::SetUp();
        fw::Assets::setLoads(&loads);
        fw::Locale::create({}, rt::XmlDocument::parseOrThrow("<locale/>"));
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({"ingameUI", "content/ingameUI/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        // Also stops on a failed item, so a load error reaches the assertion below with its
        // message instead of being waited out.
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("ingameUI")) << queue.item("ingameUI")->error();
    }
    void TearDown() override {
        // The store is a member of this fixture, so the global pointer must be cleared before the
        // fixture is destroyed, or it would dangle.
        fw::Assets::setLoads(nullptr);
        DebugLinesTest::TearDown();
    }

    std::shared_ptr<rt::Sprite> art(const char* name) {
        auto made = std::dynamic_pointer_cast<rt::Sprite>(fw::Assets::getLibraryClass("ingameUI", name).create());
        // A missing or wrongly typed symbol fails the test but does not stop it, and the caller
        // gets null.
        EXPECT_TRUE(made) << name;
        return made;
    }
    std::unique_ptr<OptionCard> option(unsigned price, OptionCardSetup setup = {}) {
        setup.freeText = "Free";
        auto clip = art("buyCardOption");
        clip->setName("buy_1");
        stage->addChild(clip);
        // Fetched before the OptionCard is made, because the payment animation is off the option
        // until it plays and could not be found by name afterwards.
        lastPay = clip->getChildByNameAs<rt::MovieClip>("payMc");
        return std::make_unique<OptionCard>(clip, price, setup);
    }
    static std::shared_ptr<rt::DisplayObject> child(OptionCard& o, const char* name) {
        return o.content()->getChildByName(name);
    }
    static std::string text(OptionCard& o, const char* name) {
        auto field = o.content()->getChildByNameAs<rt::TextField>(name);
        // A field that is not on the option reads as "<off>", so it cannot be mistaken for an
        // empty text.
        return field ? field->text() : "<off>";
    }
    // The payment texts live in the payment animation, also while it is off.
    static std::string payText(const std::shared_ptr<rt::MovieClip>& pay, const char* name) {
        auto credits = pay->getChildByNameAs<rt::DisplayObjectContainer>("creditsMc");
        return credits->getChildByNameAs<rt::TextField>(name)->text();
    }
    static void send(rt::DisplayObject& target, const char* type) {
        // Dispatched straight at the target, without the stage's pointer handling, so only the
        // named event is raised.
        MouseEvent e(type);
        target.dispatchEvent(e);
    }

    // The last option's payment animation, which is off the option until it plays.
    std::shared_ptr<rt::MovieClip> lastPay;
    // Declared before the stage, tweener and context that are built on it, since members are
    // constructed in this order and destroyed in reverse.
    rt::Loop loop{true};
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    rt::LoadedItems loads;
    fw::AppContext context{loop, tweener, *stage};
};

} // namespace bingo::round::test
