// The upsell checks' steps over the other features' neighbours: each
// neighbour left out is listed by name while the steps live; the like reward
// redraws the top bar's power-ups only once the economy credited it; a like
// answer reaches the lobby's check; what the private record was handed is
// kept by the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lobby/UpsellCheck.h"
#include "app/lobby/UpsellFeatures.h"
#include "runtime/core/Wiring.h"

namespace {

using bingo::UpsellFeatures;

// Every neighbour over one object, with what the steps asked of it.
class UpsellFakes final : public bingo::UpsellStartUp,
                          public bingo::UpsellEconomy,
                          public bingo::UpsellRootServices {
public:
    bool upsellDone() override { return false; }
    void setUpsellDone() override {}
    void markNeedsExporting() override {}
    void saveRecord() override {}
    void addMailingRecord() override {}
    bool fbConnected() override { return true; }
    bool profileReady() override { return true; }
    nlohmann::json profile() override { return {{"name", "Ann"}}; }
    void writePrivateRecord(const nlohmann::json& info) override { note("private " + info.dump()); }
    void consumeRequests() override {}
    void requestLikes(std::function<void(const nlohmann::json&)> answer) override { answer({{"page", 1}}); }
    void requestNextPage(const nlohmann::json&, std::function<void(const nlohmann::json&)> answer) override {
        answer({{"page", 2}});
    }
    bool mergePending() override { return false; }
    void markMergeDone() override {}
    bool claimLikeReward(std::function<void()> done) override {
        if (!economyMade) return false;
        claimed = std::move(done);
        return true;
    }
    void refreshTopBar(const std::string& kind) override { note("bar " + kind); }
    bool lobbyClear() override { return true; }
    void addSavingIcon() override {}
    void hideLoading() override {}

    void note(const std::string& what) { record.push_back(what); }
    bool economyMade = true;
    std::function<void()> claimed;
    std::vector<std::string> record;
};

UpsellFeatures allOf(const std::shared_ptr<UpsellFakes>& fakes) { return {fakes, fakes, fakes}; }

bool listed(const std::string& slot) {
    const auto slots = rt::Wiring::emptySlots();
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

TEST(UpsellFeatures, EachLeftOutIsListedWhileTheStepsLive) {
    const struct {
        const char* name;
        void (*leaveOut)(UpsellFeatures&);
    } cases[] = {
        {"startup", [](UpsellFeatures& n) { n.startup.reset(); }},
        {"economy", [](UpsellFeatures& n) { n.economy.reset(); }},
        {"root", [](UpsellFeatures& n) { n.root.reset(); }},
    };
    const auto fakes = std::make_shared<UpsellFakes>();
    for (const auto& c : cases) {
        const std::string slot = std::string("upsell neighbours: ") + c.name;
        {
            UpsellFeatures n = allOf(fakes);
            c.leaveOut(n);
            bingo::UpsellSteps steps;
            bingo::fillUpsellFeatures(steps, std::move(n), {});
            EXPECT_TRUE(listed(slot)) << c.name;
            for (const auto& other : cases) {
                if (other.name == c.name) continue;
                EXPECT_FALSE(listed(std::string("upsell neighbours: ") + other.name))
                    << other.name << " with " << c.name << " left out";
            }
        }
        EXPECT_FALSE(listed(slot)) << c.name << ": the steps are gone";
    }
}

// The pack's kinds are the service's draw: the counter is redrawn when the
// economy has credited it, and not at all without an economy.
TEST(UpsellFeatures, TheLikeRewardRedrawsThePowerUpsOnceCredited) {
    for (const bool made : {true, false}) {
        const auto fakes = std::make_shared<UpsellFakes>();
        fakes->economyMade = made;
        bingo::UpsellSteps steps;
        bingo::fillUpsellFeatures(steps, allOf(fakes), {});
        steps.grantLikeReward();
        EXPECT_TRUE(fakes->record.empty()) << "nothing before the credit";
        ASSERT_EQ(static_cast<bool>(fakes->claimed), made);
        if (made) fakes->claimed();
        EXPECT_EQ(fakes->record, made ? std::vector<std::string>{"bar PowerUps"} : std::vector<std::string>{});
        fakes->claimed = nullptr; // the credit's callback holds the neighbours, which hold the fakes
    }
}

// The likes' pages reach the lobby's check; the profile handed to the
// private record is what the lobby compares the next one with.
TEST(UpsellFeatures, LikeAnswersAndThePrivateRecordReachTheLobby) {
    const auto fakes = std::make_shared<UpsellFakes>();
    std::vector<nlohmann::json> answers;
    nlohmann::json kept = nlohmann::json::object();
    bingo::UpsellSteps steps;
    bingo::fillUpsellFeatures(steps, allOf(fakes),
                              {.readPrivateUserInfo = [&] { return kept; },
                               .keepPrivateUserInfo = [&](const nlohmann::json& info) { kept = info; },
                               .likeAnswer = [&](const nlohmann::json& a) { answers.push_back(a); }});
    steps.requestLikes();
    steps.requestNextPage({{"page", 1}});
    EXPECT_EQ(answers, (std::vector<nlohmann::json>{{{"page", 1}}, {{"page", 2}}}));
    steps.writePrivateUserInfo({{"name", "Ann"}});
    EXPECT_EQ(fakes->record, std::vector<std::string>{"private {\"name\":\"Ann\"}"});
    EXPECT_EQ(steps.readPrivateUserInfo(), (nlohmann::json{{"name", "Ann"}}));
}

} // namespace
