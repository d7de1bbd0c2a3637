#pragma once
// The common ground of the display core tests: a stage and tweens on the
// virtual clock, captured developer log lines, a device profile that is
// put back afterwards, and asset libraries loaded from inline XML into a
// registry of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/assets/Assets.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/dev/Dev.h"
#include "framework/tests/FakeSave.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/loader/FakeLoadTransport.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/loader/LoaderQueue.h"
#include "runtime/tween/Tweener.h"

namespace fwtest {

class DisplayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousSink = rt::setDebugSink([this](std::string_view line) { logLines.emplace_back(line); });
        fw::Assets::setLoads(&loads);
    }
    void TearDown() override {
        fw::Assets::setLoads(nullptr);
        fw::DeviceProfile::set(fw::DeviceProfile::web());
        rt::setDebugSink(m_previousSink);
        fw::Dev::reset();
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

    // Developer log lines (without the "[DEV-TRACE] " prefix) that contain text.
    int logCount(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    FakeSave save; // the developer log writes only while a save exists
    rt::Loop loop{true};
    std::shared_ptr<rt::Stage> stageHolder = rt::make<rt::Stage>(loop);
    rt::Stage& stage = *stageHolder;
    rt::Tweener tweener{loop};
    rt::LoadedItems loads;
    std::vector<std::string> logLines;

private:
    rt::DebugSink m_previousSink;
};

} // namespace fwtest
