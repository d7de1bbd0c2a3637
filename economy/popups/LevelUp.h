#pragma once
// The level-up popup of the round summary: building it grants the level's
// two rewards (power-ups, coins or tickets; a room grants nothing itself),
// then shows one of three layouts of "ui_extras": one reward, two rewards or
// the room unlocked. Brag posts the level or the room; skip posts the level
// unasked and, on phones, asks for a content placement. Closing refreshes
// the top bar and hands control back.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "economy/popups/PopupKit.h"
#include "framework/controls/CheckBox.h"

namespace eco {

struct LevelGrant {
    int level = 0;
    std::string reward1, reward2;
    int rewardVar1 = 0, rewardVar2 = 0;
    int coins = 0, tickets = 0, powerUps = 0;
    std::string layout;
    int roomUnlocked = -1;
    std::string artError;
};

class LevelUp : public RewardPopup {
public:
    const char* className() const override { return "LevelUp"; }
    // The power-up id of a reward type; none for the other types.
    static std::optional<std::string> powerUpOf(const std::string& rewardType);
    static std::string chooseLayout(const std::string& roomType, const std::string& reward1, const std::string& reward2);
    // "IDS_TAVI_LEVEL_UP_" + the type in upper case, "#" the amount, "[s]" the plural.
    // A "Room" reward's amount is the room id: its line carries the room's
    // name from the catalogue (" Room" appended for rooms 14 and 15).
    static std::string rewardLine(const std::string& rewardType, int amount);
    static std::string roomName(int roomId);
    static std::string placementFor(const std::string& layout, int roomUnlocked);

    const LevelGrant& grant() const { return m_grant; }
    const std::string& layout() const { return m_grant.layout; }
    int roomUnlocked() const { return m_grant.roomUnlocked; }
    std::function<void()> closeCallBack;

    void brag();
    void skip();
    void close();
    void destroy() override;

protected:
    LevelUp(bool goToMenu, std::function<void()> callback);
    void init() override;

private:
    LevelUp(LevelGrant grant, std::function<void()> callback);
    static LevelGrant grantRewards();
    void fill();
    void showReward(const char* holder, const std::string& rewardType);
    void fillUnlockRoom();
    void fillTutorial();
    void finish();

    LevelGrant m_grant;
    std::function<void()> m_callBack;
    std::optional<std::string> m_entry;
    std::shared_ptr<fw::CheckBox> m_share;
    bool m_closing = false;
    bool m_done = false;
};

} // namespace eco
