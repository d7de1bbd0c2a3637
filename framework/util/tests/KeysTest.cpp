/*
 * Drives the Keys singleton with simulated key events on a stage and reads back its list of
 * pressed keys. The fixture creates the instance before each test and destroys it afterwards, so
 * no pressed key carries over. Direct edits of the list and local handlers are tested apart from
 * the stage events.
 */
#include <gtest/gtest.h>

#include "framework/util/Errors.h"
#include "framework/util/Keys.h"
#include "runtime/display/Sprite.h"

using fw::Keys;

namespace {

class FwKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_stage->addChild(m_game);
        // The game must already be on the stage here, since create throws for an object that is
        // not.
        Keys::create(*m_game);
    }
    void TearDown() override { Keys::destroy(); }
    Keys& keys() { return *Keys::i(); }

    // The stage is built with the loop, so the loop is declared first and destroyed last.
    rt::Loop m_loop{true};
    std::shared_ptr<rt::Stage> m_stage = rt::make<rt::Stage>(m_loop);
    std::shared_ptr<rt::Sprite> m_game = rt::make<rt::Sprite>();
};

} // namespace

TEST_F(FwKeysTest, PressedListFollowsKeyEvents) {
    m_stage->keyDown(Keys::A, 'a');
    m_stage->keyDown(Keys::S, 's');
    m_stage->keyDown(Keys::S, 's'); // the platform repeats a held key
    m_stage->keyUp(Keys::A, 'a');
    EXPECT_EQ(keys().keysCount(), 1u);
    EXPECT_TRUE(keys().isDown(Keys::S));
    EXPECT_FALSE(keys().isDown(Keys::A));
    EXPECT_EQ(keys().getKey(0), 83u);
    // An index past the end of the list gives 0 instead of failing.
    EXPECT_EQ(keys().getKey(5), 0u);
    EXPECT_EQ(keys().keyIndex(Keys::A), -1);
    keys().reset();
    EXPECT_EQ(keys().keysCount(), 0u);
}

TEST_F(FwKeysTest, ManualCopiesAreKept) {
    keys().addKey(65);
    // Unlike a repeated key event, a second addKey stores a second copy, so one removeKey leaves
    // the key down.
    keys().addKey(65);
    keys().removeKey(65);
    EXPECT_EQ(keys().keysCount(), 1u);
    EXPECT_TRUE(keys().isDown(65));
}

TEST_F(FwKeysTest, LocalHandlersRunBeforeTheList) {
    rt::Lifetime owner;
    std::vector<bool> seen;
    keys().addLocalHandler(rt::KeyboardEvent::KEY_DOWN, owner, [&](rt::Event&) { seen.push_back(keys().isDown(Keys::Z)); });
    keys().addLocalHandler(rt::KeyboardEvent::KEY_UP, owner, [&](rt::Event&) { seen.push_back(keys().isDown(Keys::Z)); });
    m_stage->keyDown(Keys::Z, 'z');
    m_stage->keyUp(Keys::Z, 'z');
    // On key down the list does not hold Z yet, and on key up it still does.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(FwKeysTest, DestroyStopsTracking) {
    rt::Lifetime owner;
    int localRuns = 0;
    keys().addLocalHandler(rt::KeyboardEvent::KEY_DOWN, owner, [&](rt::Event&) { ++localRuns; });
    Keys::destroy();
    EXPECT_EQ(Keys::i(), nullptr);
    m_stage->keyDown(Keys::A, 'a'); // must not reach the destroyed instance
    EXPECT_EQ(localRuns, 1);        // local handlers stay until their owners go
    Keys& again = Keys::create(*m_game);
    EXPECT_EQ(again.keysCount(), 0u);
    auto offStage = rt::make<rt::Sprite>();
    EXPECT_THROW(Keys::create(*offStage), fw::IllegalStateError);
}
