#include <gtest/gtest.h>

#include "app/UpsellCheck.h"
#include "runtime/core/Loop.h"

namespace {

using bingo::UpsellCheck;
using nlohmann::json;

struct UpsellWorld {
    UpsellWorld() {
        auto note = [this](const char* what) { return [this, what] { log.push_back(what); }; };
        s.upsellDone = [this] { return upsellDone; };
        s.setUpsellDone = [this] { upsellDone = true; };
        s.isFirstTime = [this] { return firstTime; };
        s.clearFirstTime = [this] { firstTime = false; };
        s.markNeedsExporting = note("export");
        s.save = note("save");
        s.profileReady = [] { return true; };
        s.profile = [this] { return profile; };
        s.readPrivateUserInfo = [this] { return privateInfo; };
        s.writePrivateUserInfo = [this](const json& info) { privateInfo = info, ++privateWrites; };
        s.consumeRequests = note("requests");
        s.likeRewarded = [] { return false; };
        s.requestLikes = note("likes");
        s.fbConnected = [this] { return fb; };
        s.disposeLobbySounds = note("disposeSounds");
        s.hideLoading = note("hide");
        s.mergePending = [this] { return merge; };
        s.markMergeDone = [this] { merge = false; };
        s.clearGuestUpsell = note("clearUpsell");
        s.lobbyClear = [this] { return clear; };
        s.openUpsellPopup = [this] { log.push_back("popup"); return true; };
        s.addSavingIcon = note("savingIcon");
    }
    rt::Loop loop{true};
    bingo::UpsellSteps s;
    std::vector<std::string> log;
    json profile = {{"name", "Ana"}, {"email", "a@x"}, {"location_name", "Lima"}, {"location_id", "9"},
                    {"gender", "F"}, {"birthday", "01/02/1990"}};
    json privateInfo = json::object();
    int privateWrites = 0;
    bool upsellDone = false, firstTime = false, fb = true, merge = false, clear = true;
};

TEST(UpsellCheck, AFirstTimePlayerGetsTheProfileCopyAndTheExportMarkButNoContinuation) {
    UpsellWorld w;
    w.firstTime = true;
    UpsellCheck(w.loop, w.s).checkInfoUpsell();
    EXPECT_EQ(w.log, std::vector<std::string>{"export"});
    EXPECT_EQ(w.privateInfo, w.profile) << "the personal fields go to the private record";
    EXPECT_TRUE(w.upsellDone);
    EXPECT_FALSE(w.firstTime);
}

TEST(UpsellCheck, TheProfileCopyWritesOnlyWhatChangedAndAnEmptiedValueOverwrites) {
    UpsellWorld w;
    UpsellCheck check(w.loop, w.s);
    EXPECT_TRUE(check.saveUserInfo());
    EXPECT_FALSE(check.saveUserInfo()) << "equal values leave the record untouched";
    EXPECT_EQ(w.privateWrites, 1);
    w.profile["email"] = "";
    EXPECT_TRUE(check.saveUserInfo());
    EXPECT_EQ(w.privateInfo["email"], "");
    w.s.profileReady = [] { return false; };
    w.profile["name"] = "Bea";
    EXPECT_FALSE(UpsellCheck(w.loop, w.s).saveUserInfo()) << "nothing while the name is still loading";
}

TEST(UpsellCheck, ADeviceGuestWhoConnectedGetsThePopupOnceTheLobbyIsClear) {
    UpsellWorld w;
    w.upsellDone = true;
    w.merge = true;
    w.clear = false;
    UpsellCheck check(w.loop, w.s);
    check.checkInfoUpsell();
    EXPECT_EQ(w.log, (std::vector<std::string>{"requests", "disposeSounds", "hide", "export", "save", "clearUpsell",
                                               "savingIcon"}));
    w.loop.advanceMs(3500);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "popup"), 0);
    w.clear = true;
    w.loop.advanceMs(1000);
    EXPECT_EQ(std::count(w.log.begin(), w.log.end(), "popup"), 1);
    EXPECT_EQ(check.popupTries(), 5);
    EXPECT_FALSE(w.merge);
    EXPECT_EQ(w.privateWrites, 0) << "the short way copies nothing";
}

} // namespace
