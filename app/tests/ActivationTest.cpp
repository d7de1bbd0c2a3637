/*
 * Drives Activation on a loop whose time the tests move by hand, checking what going to the
 * background and coming back does, and when. Each step handed to Activation is a recorder that
 * writes its name and the loop's time into one log, so a test can compare order, count and moment
 * alike. Two flags stand for the answers Activation asks for.
 */
#include <gtest/gtest.h>

#include "app/startup/Activation.h"
#include "runtime/core/Loop.h"

namespace {

using bingo::Activation;

struct ActivationWorld {
    ActivationWorld() {
        // Builds a step that logs its name and time, such as "attach@1500". The steps keep a
        // pointer to this object, so it must stay where it was built.
        auto note = [this](const char* what) {
            return [this, what] { log.push_back(what + std::string("@") + std::to_string(static_cast<long>(loop.nowMs()))); };
        };
        s.startAnalyticsSession = note("startSession");
        s.endAnalyticsSession = note("endSession");
        // Read at each call, so a test can flip the flag midway.
        s.roomListCheckedToday = [this] { return checkedToday; };
        s.downloadRoomList = note("roomList");
        s.attachRoomHandlers = note("attach");
        s.detachRoomHandlers = note("detach");
        s.applyMusicSwitch = note("music");
        s.stopMusicStream = note("stopStream");
        s.stopMusics = note("stopMusics");
        s.stopSounds = note("stopSounds");
        s.forceSave = note("forceSave");
        s.canFetchMessages = [this] { return connected; };
        s.fetchMessages = note("fetch");
    }
    int count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) {
            // The "@" closes the name, so a longer name with the same beginning is not counted.
            return l.rfind(prefix + "@", 0) == 0;
        }));
    }
    rt::Loop loop{true};
    bingo::ActivationSteps s;
    std::vector<std::string> log;
    bool checkedToday = true, connected = true;
};

TEST(Activation, HandlersComeBackAtTheFirstTickAndMusicAtTheSecondWhenTheTimerEnds) {
    ActivationWorld w;
    Activation a(w.loop, w.s);
    a.deactivateHandler();
    EXPECT_FALSE(a.active());
    EXPECT_EQ(w.log, (std::vector<std::string>{"stopStream@0", "stopMusics@0", "stopSounds@0", "detach@0", "endSession@0"}));
    w.log.clear();
    a.activateHandler();
    w.loop.advanceMs(500);
    a.deactivateHandler(); // back out within the second: the old timer stops
    a.activateHandler();
    // The second activation comes at 500 ms, so its ticks fall at 1500 and 2500; a surviving first
    // timer would add a second attach.
    w.loop.advanceMs(5000);
    EXPECT_EQ(w.count("attach"), 1);
    EXPECT_EQ(w.count("music"), 1);
    EXPECT_NE(std::find(w.log.begin(), w.log.end(), "attach@1500"), w.log.end());
    EXPECT_NE(std::find(w.log.begin(), w.log.end(), "music@2500"), w.log.end());
    EXPECT_FALSE(a.activationTimerRunning());
    EXPECT_TRUE(a.active());
    EXPECT_EQ(w.count("roomList"), 0) << "checked today: no new room list";
}

TEST(Activation, TheMessagePollRestartsWithEachActivationAndFetchesOnlyForAConnectedPlayer) {
    ActivationWorld w;
    Activation a(w.loop, w.s);
    a.createTimerUpdateMessages();
    a.createTimerUpdateMessages();
    w.loop.advanceMs(180000);
    // Ticks at 90 s and 180 s; two timers running side by side would have fetched four times.
    EXPECT_EQ(w.count("fetch"), 2);
    a.deactivateHandler();
    EXPECT_FALSE(a.messageTimerRunning());
    w.loop.advanceMs(50000);
    w.checkedToday = false;
    a.activateHandler();
    EXPECT_EQ(w.count("roomList"), 1) << "a room list last checked before today is downloaded again";
    w.loop.advanceMs(89000);
    EXPECT_EQ(w.count("fetch"), 2) << "the 90 s start afresh";
    w.loop.advanceMs(1000);
    EXPECT_EQ(w.count("fetch"), 3);
    w.connected = false;
    w.loop.advanceMs(90000);
    EXPECT_EQ(w.count("fetch"), 3);
}

TEST(Activation, TheStageDeactivationWritesTheSaveAndStopsNothing) {
    ActivationWorld w;
    Activation a(w.loop, w.s);
    a.createTimerUpdateMessages();
    a.onStageDeactive();
    // The whole log is compared, so any stop or detach step would fail here.
    EXPECT_EQ(w.log, std::vector<std::string>{"forceSave@0"});
    EXPECT_TRUE(a.messageTimerRunning());
    EXPECT_TRUE(a.active());
}

} // namespace
