#pragma once
// The base of a message centre: the scrolled list of message rows over the
// content's "panel_mc", one row per listed message, and the operations a row
// calls on the screen that built it. The concrete screen supplies the rows'
// kind and what the base leaves undone (the reward clips, the automatic
// close, the collect-all button).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/Panel.h"
#include "framework/screens/BingoUIScreen.h"
#include "runtime/core/Wiring.h"
#include "social/WrpMessage.h"
#include "social/screens/InboxHooks.h"

namespace social {

class AMessageEntry;

// The gift kinds this client collects: the four currencies and items of the catalogue.
bool handledKind(const std::string& kind, const std::function<bool(const std::string&)>& itemKnown);
// The text of the unread count: the id for none, one or more, "#" the count.
std::string unreadTextId(std::size_t total);

class AMessenger : public fw::BingoUIScreen {
public:
    AMessenger(fw::PropertySet props, InboxHooks hooks);

    // Takes out the messages of newer clients whose kind this one does not
    // handle, then builds every row and the texts around the list again.
    void showMessages();
    void deleteMessage(const std::string& uid);
    // A credited gift's clip ("tickets", "power_ups", coins); none here.
    virtual void showAnimation(const std::string& /*kind*/) {}
    // Closes a screen left without messages; the base stays.
    virtual void checkCloseWindow() {}
    virtual void detectShowCollectAll() {}
    // Reports a collected gift.
    void trackCollected(const WrpMessage& message);

    const InboxHooks& hooks() const { return m_hooks; }
    std::size_t total() const { return m_total; }
    const std::vector<std::unique_ptr<AMessageEntry>>& rows() const { return m_rows; }

    void destroy() override;

protected:
    // Builds the panel, then the list.
    void init() override;
    // The row of one message; one without content is left out of the list.
    virtual std::unique_ptr<AMessageEntry> makeEntry(const WrpMessage& message) = 0;
    // Destroys the rows and empties the panel.
    void clean();
    std::shared_ptr<rt::DisplayObject> part(const std::string& name) const;

    InboxHooks m_hooks;

private:
    void setTotal(std::size_t total);

    std::shared_ptr<fw::Panel> m_panel;
    std::vector<std::unique_ptr<AMessageEntry>> m_rows;
    std::size_t m_total = 0;
    double m_firstRowY = 0;
    bool m_building = false;
    std::vector<std::string> m_deferredDeletes;
    rt::Wiring::Holder m_wiring = rt::Wiring::addHolder([this] { return m_hooks.missingSlots(); });
};

} // namespace social
