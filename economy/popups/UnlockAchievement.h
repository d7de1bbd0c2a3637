#pragma once
// The item-unlocked popup: one page per collection item the player owns for
// the first time (count exactly 1), in the given order; in the mystery room
// a clue with a share box. The last page's close runs the callback.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/popups/PopupKit.h"
#include "framework/controls/CheckBox.h"

namespace eco {

class UnlockAchievement : public RewardPopup {
public:
    const char* className() const override { return "UnlockAchievement"; }
    // The items whose count is exactly 1, in order.
    static std::vector<CollectionItemInfo> newItems(const std::vector<CollectionItemInfo>& items, const CollectionStore& store);
    // The room's progress line: the count text for the room's name, cut to
    // "Victorian Fashion" or "Wearing Green" when it holds one, then " owned/total".
    static std::string counterText(const std::string& roomName, int owned, int total);
    // The "achievement" event's room and item fields.
    static std::string roomField(const std::string& roomName);

    const std::vector<CollectionItemInfo>& pending() const { return m_items; }
    const std::optional<CollectionItemInfo>& shown() const { return m_shown; }
    void closePage();

protected:
    UnlockAchievement(std::vector<CollectionItemInfo> items, std::function<void()> callback, bool showLevelUp = false,
                      bool goToMenu = false);
    void init() override;

private:
    struct Prepared {
        std::vector<CollectionItemInfo> items;
        bool mystery = false;
        std::string artError;
    };
    UnlockAchievement(Prepared prepared, std::function<void()> callback);
    static Prepared prepare(std::vector<CollectionItemInfo> items);
    void showPage();
    void finish();

    std::vector<CollectionItemInfo> m_items;
    bool m_mystery;
    std::string m_artError;
    std::function<void()> m_callBack;
    std::optional<CollectionItemInfo> m_shown;
    std::shared_ptr<fw::CheckBox> m_share;
};

} // namespace eco
