#pragma once
// The in-room libraries "ingameUI" and "inGameSounds" read from the data
// folder, on a stage of the virtual clock with captured debug lines.
#include <memory>
#include <string>

#include "framework/assets/Assets.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "framework/tests/DebugLinesTest.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/tween/Tweener.h"
#include "runtime/data/XmlDocument.h"

namespace bingo::round::test {

class InGameArtFixture : public fwtest::DebugLinesTest {
protected:
    static constexpr const char* kLibraries[] = {"ingameUI", "inGameSounds"};

    void SetUp() override {
        DebugLinesTest::SetUp();
        fw::Assets::setLoads(&loads);
        // No strings: a label shows its locale id.
        fw::Locale::create({}, rt::XmlDocument::parseOrThrow("<locale/>"));
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        for (const char* name : kLibraries)
            queue.add({name, "content/" + std::string(name) + "/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        for (const char* name : kLibraries) ASSERT_TRUE(loads.library(name)) << queue.item(name)->error();
    }
    void TearDown() override {
        fw::Assets::setLoads(nullptr);
        fw::DeviceProfile::set(fw::DeviceProfile::web());
        DebugLinesTest::TearDown();
    }

    rt::Loop loop{true};
    std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(loop);
    rt::Tweener tweener{loop};
    rt::LoadedItems loads;
    // Last, so it goes first.
    fw::AppContext context{loop, tweener, *stage};
};

} // namespace bingo::round::test
