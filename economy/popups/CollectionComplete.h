#pragma once
// The collection-complete popup: acknowledges the completion at the front
// of the completed list, credits the collection's tickets, stores the
// completion's ticket balances and offers the mastered-room post. Closing
// waits for the tickets' save to be confirmed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "economy/popups/PopupKit.h"
#include "framework/controls/CheckBox.h"

namespace eco {

class CollectionComplete : public RewardPopup {
public:
    const char* className() const override { return "CollectionComplete"; }
    // The room of a completed-list entry ("<room>_..."); 0 for none.
    static int roomOfEntry(const std::string& entry);
    // The title: the specials' for room 0, else the first word of the room's name.
    static std::string title(int roomId, const std::string& roomName);

    int roomId() const { return m_room; }
    int shareRoomId() const { return m_shareRoom; }
    std::int64_t tickets() const { return m_tickets; }
    bool confirmed() const { return m_confirmed; }
    std::function<void()>& closeCallBack() { return m_closeCallBack; }
    void pressContinue();
    void pressClose();

protected:
    explicit CollectionComplete(std::function<void()> closeCallback = {}, int roomId = 0);
    void init() override;

private:
    struct Confirmation {
        bool done = false;
        std::function<void()> then;
    };
    struct Credit {
        std::shared_ptr<Confirmation> confirm;
        int room = 0, shareRoom = 0;
        bool mystery = false;
        std::int64_t tickets = 0;
        std::optional<std::string> entry;
        std::string artError;
    };
    CollectionComplete(Credit credit, std::function<void()> closeCallback);
    static Credit credit(int roomId);
    void finish();
    void closeWhenConfirmed();
    void closingSteps();
    void disableButtons();

    int m_room, m_shareRoom;
    bool m_mystery;
    std::int64_t m_tickets;
    std::optional<std::string> m_entry;
    std::string m_artError;
    std::shared_ptr<Confirmation> m_confirm;
    std::function<void()> m_closeCallBack;
    bool m_confirmed = false;
    bool m_closeRequested = false;
    bool m_finished = false;
    std::shared_ptr<fw::Button> m_continue, m_close;
    std::shared_ptr<fw::CheckBox> m_share;
};

} // namespace eco
