#pragma once
// One row of a message list: who sent the message, what it is, and the
// buttons to collect a gift, send one back, answer a help request or delete
// the message (after a confirmation the player may turn off for good). The
// row holds all of its behaviour; the concrete row only makes its content.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/controls/LoadingImage.h"
#include "framework/ui/Button.h"
#include "runtime/core/Lifetime.h"
#include "social/WrpMessage.h"

namespace social {

class AMessenger;

// What a row shows for its message.
struct RowLook {
    std::string textId;
    bool collect = false, send = false, sendBack = false, remove = false;
    std::string sendLabel;  // the send button's label
    std::string icon;       // "tickets", "power_ups", "coins" or "item"
    bool operator==(const RowLook&) const = default;
};
// `owned` is the player's copies of a collection item asked for.
RowLook rowLook(const WrpMessage& message, std::int64_t owned);
// The room part of a collection item's text: "from " and the room's name, or nothing.
std::string roomPart(const std::string& roomName);

class AMessageEntry {
public:
    virtual ~AMessageEntry();
    AMessageEntry(const AMessageEntry&) = delete;
    AMessageEntry& operator=(const AMessageEntry&) = delete;

    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    const WrpMessage& message() const { return m_message; }
    // The collection item's picture (none for other gifts).
    const std::shared_ptr<fw::LoadingImage>& itemPicture() const { return m_itemPicture; }
    void collect();
    void sendGiftBack();
    void pressDelete();
    std::string text() const;

protected:
    // Builds the row on its content; a row without content shows and does nothing.
    // `canDelete` lets the row take out a message of a newer client.
    AMessageEntry(const WrpMessage& message, AMessenger& screen, bool canDelete,
                  std::shared_ptr<rt::DisplayObjectContainer> content);

private:
    void showSender();
    // The collection item's picture in the icon's holder, 38 pixels square.
    void showItemPicture(const std::string& key);
    void setMessageText(const std::string& text);
    void scheduleReminder();
    std::shared_ptr<rt::DisplayObject> part(const std::string& name) const;

    WrpMessage m_message;
    AMessenger& m_screen;
    bool m_collection = false;
    std::string m_senderName;
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    std::shared_ptr<fw::Button> m_collect, m_send, m_delete, m_sendBack;
    std::shared_ptr<fw::LoadingImage> m_picture, m_itemPicture;
    rt::Lifetime m_life;
};

} // namespace social
