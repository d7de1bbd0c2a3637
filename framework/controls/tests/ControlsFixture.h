#pragma once
// Common ground of the controls, template and gallery tests: a stage on the
// virtual clock, tweens, captured debug lines, and the art libraries the code
// looks classes up in, each loaded once from disk under its own name:
// "controls" (its classes also found by resource name), "ui" and
// "loadingOverlay".
#include <memory>
#include <string>

#include "framework/sound/SfxMgr.h"
#include "framework/locale/Locale.h"
#include "framework/context/AppContext.h"
#include "framework/assets/Assets.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/controls/LibraryTable.h"
#include "framework/tests/DebugLinesTest.h"
#include "runtime/core/Loop.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/tween/Tweener.h"

namespace fwtest {

class ControlsFixture : public DebugLinesTest {
protected:
    static constexpr const char* kTable = "test.ControlsArt";
    static constexpr const char* kLibraries[] = {"controls", "ui", "loadingOverlay"};

    void SetUp() override {
        DebugLinesTest::SetUp();
        fw::Assets::setLoads(&loads);
        // The parts every control reads; a test that needs its own replaces them.
        fw::Locale::create({}, rt::XmlDocument::parseOrThrow("<locale/>"));
        fw::SfxMgr::create({});
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        for (const char* name : kLibraries)
            queue.add({name, "content/" + std::string(name) + "/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        for (const char* name : kLibraries) ASSERT_TRUE(loads.library(name)) << queue.item(name)->error();
        fw::EmbeddedAssets::registerTable(kTable, fw::libraryTable(loads.library("controls")));
        fw::Assets::setAssetsClassPath(kTable);
        logLines.clear();
    }
    void TearDown() override {
        fw::Assets::setAssetsClassPath(fw::Assets::kDefaultClassPath);
        fw::EmbeddedAssets::unregisterTable(kTable);
        fw::Assets::setLoads(nullptr);
        fw::DeviceProfile::set(fw::DeviceProfile::web());
        DebugLinesTest::TearDown();
    }

    std::shared_ptr<rt::MovieClip> clip(const std::string& name) const {
        return std::dynamic_pointer_cast<rt::MovieClip>(loads.library("controls")->createInstance(name));
    }
    std::shared_ptr<rt::DisplayObject> instance(const std::string& name) const {
        return loads.library("controls")->createInstance(name);
    }

    rt::Loop loop{true};
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    rt::LoadedItems loads;
    // Last, so it goes first: its screens and sounds before the stage and loop.
    fw::AppContext context{loop, tweener, *stage};
};

} // namespace fwtest
