#pragma once
// A screen manager on the test stage, and small screen kinds that write
// what happens to them into one shared log.
#include <string>
#include <vector>

#include "framework/screens/BingoUIScreen.h"
#include "framework/screens/UIManager.h"
#include "framework/tests/display/DisplayFixture.h"
#include "runtime/display/MovieClip.h"
#include "runtime/loader/SourceTransport.h"

namespace fwtest {

inline std::vector<std::string>& screenLog() {
    static std::vector<std::string> log;
    return log;
}

// A screen over an empty clip, named A, B, C ... in the order made.
class PlainScreen : public fw::BingoUIScreen {
public:
    const std::string& label() const { return m_label; }
    void destroy() override {
        screenLog().push_back(m_label + " destroyed");
        fw::BingoUIScreen::destroy();
    }
    static inline int made = 0;

protected:
    explicit PlainScreen(fw::PropertySet props = fw::PropertySet::withContent(rt::make<rt::MovieClip>()))
        : fw::BingoUIScreen(std::move(props)), m_label(1, static_cast<char>('A' + made++)) {}

private:
    std::string m_label;
};

class DerivedScreen : public PlainScreen {};

// No content at all.
class EmptyScreen : public PlainScreen {
protected:
    EmptyScreen() : PlainScreen(fw::PropertySet{}) {}
};

class ScreenFixture : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        screenLog().clear();
        PlainScreen::made = 0;
        manager = &fw::UIManager::create(stage);
        manager->setTransitionStarted([] { screenLog().push_back("started"); });
        manager->setTransitionEnded([] { screenLog().push_back("ended"); });
    }
    void TearDown() override {
        fw::UIManager::destroyInstance();
        DisplayFixture::TearDown();
    }
    // The game's own "ui" library from the data folder.
    void loadUiLibrary() {
        rt::SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
        rt::LoaderQueue queue(transport, loads);
        queue.add({"ui", "content/ui/library.xml", rt::LoadKind::Library, 100, "", {}, {}, {}});
        queue.start();
        loop.runUntil([&] { return queue.complete() || queue.failedCount() > 0; }, 100);
        ASSERT_TRUE(loads.library("ui")) << queue.item("ui")->error();
    }
    // The log since the last call, joined by ", ".
    static std::string takeLog() {
        std::string all;
        for (const std::string& line : screenLog()) all += (all.empty() ? "" : ", ") + line;
        screenLog().clear();
        return all;
    }
    static std::string labelOf(const std::shared_ptr<fw::BaseUIScreen>& screen) {
        auto plain = std::dynamic_pointer_cast<PlainScreen>(screen);
        return plain ? plain->label() : "-";
    }
    fw::UIManager::Callback done(const std::string& what) {
        return [what] { screenLog().push_back(what); };
    }

    fw::UIManager* manager = nullptr;
    const fw::ScreenKind plainKind = fw::ScreenKind::of<PlainScreen>("plain");
    const fw::ScreenKind derivedKind = fw::ScreenKind::of<DerivedScreen>("derived");
    const fw::ScreenKind emptyKind = fw::ScreenKind::of<EmptyScreen>("empty");
};

} // namespace fwtest
