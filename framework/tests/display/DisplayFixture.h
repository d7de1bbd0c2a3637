#pragma once
// The common ground of the display core tests: an application context
// with a stage and tweens on the virtual clock, captured developer log lines, a device profile that is
// put back afterwards, and asset libraries loaded from inline XML into a
// registry of their own.
#include <memory>
#include <string>

#include "framework/sound/SfxMgr.h"
#include "framework/locale/Locale.h"
#include "framework/assets/Assets.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/tests/DebugLinesTest.h"
#include "framework/tests/FakeSave.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/loader/FakeLoadTransport.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/tween/Tweener.h"

namespace fwtest {

class DisplayFixture : public DebugLinesTest {
protected:
    void SetUp() override {
        DebugLinesTest::SetUp();
        fw::Assets::setLoads(&loads);
        // The parts every screen reads; a test that needs its own replaces them.
        fw::Locale::create({}, rt::XmlDocument::parseOrThrow("<locale/>"));
        fw::SfxMgr::create({});
    }
    void TearDown() override {
        fw::Assets::setLoads(nullptr);
        fw::DeviceProfile::set(fw::DeviceProfile::web());
        fw::Dev::reset();
        DebugLinesTest::TearDown();
    }

    // Loads a library from its XML text under a lookup name.
    void loadLibrary(const std::string& name, const std::string& xml) {
        rt::FakeLoadTransport transport(loop);
        rt::LoaderQueue queue(transport, loads);
        const std::string source = "lib/" + name + "/library.xml";
        transport.serve(source, xml);
        queue.add({name, source, rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library(name)) << queue.item(name)->error();
    }

    FakeSave save; // the developer log writes only while a save exists
    rt::Loop loop{true};
    std::shared_ptr<rt::Stage> stageHolder = rt::make<rt::Stage>(loop);
    rt::Stage& stage = *stageHolder;
    rt::Tweener tweener{loop};
    rt::LoadedItems loads;
    // Last, so it goes first: its screens and sounds before the stage and loop.
    fw::AppContext context{loop, tweener, stage};
};

} // namespace fwtest
