#pragma once
// The friend picker: which team mates receive a gift or a help request of
// one kind. `PickerModel` holds the choice rules (today's lists disable a
// friend, select-all ticks at most 50, a collection gift keeps one copy);
// `SelectFriendContainer` draws it on a clip its host supplies and closes
// the host after sending; `SelectFriend` is the one-kind popup around one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/CheckBox.h"
#include "framework/controls/CheckBoxGroup.h"
#include "framework/controls/LoadingImage.h"
#include "framework/controls/Panel.h"
#include "framework/screens/BingoUIScreen.h"
#include "social/Messages.h"

namespace social {

class Gifts;
class GiftSender;

struct PickerHooks {
    bool mobile = false;
    Gifts* gifts = nullptr;
    GiftSender* sender = nullptr;
    std::function<GiftAmounts()> amounts;
    std::function<std::int64_t(const std::string& key)> itemCount;
};

// One row of the picker.
struct PickerRow {
    std::string uid;
    bool enabled = true;   // not sent one today
    bool ticked = false;
    bool sentToday = false;
};

class PickerModel {
public:
    static constexpr int TOTAL = 50;

    // `copies` is the player's copies of the item of a collection kind.
    PickerModel(std::string kind, bool request, std::int64_t copies);
    void setRows(std::vector<PickerRow> rows);
    void setKind(std::string kind) { m_kind = std::move(kind); }
    const std::string& kind() const { return m_kind; }
    bool collectionGift() const { return m_collection && !m_request; }
    std::int64_t copies() const { return m_copies; }

    void selectAll(bool on);
    // The player ticked or unticked a row.
    void tick(std::size_t row, bool on);
    bool canSend() const;
    bool anyEnabled() const;
    int tickedCount() const;
    // The ticked uids, last row first.
    std::vector<std::string> chosen() const;
    const std::vector<PickerRow>& rows() const { return m_rows; }

private:
    void applyCopiesLimit();

    std::string m_kind;
    bool m_request;
    bool m_collection;
    std::int64_t m_copies;
    std::vector<PickerRow> m_rows;
};

class SelectFriendContainer {
public:
    SelectFriendContainer(fw::BaseUIScreen& host, std::shared_ptr<rt::DisplayObjectContainer> content, PickerHooks hooks,
                          std::string kind, bool isRequest = false, std::function<void()> updateCallback = {},
                          bool hasPicture = false, bool multipleColumns = false,
                          std::string checkBoxClass = "CheckBoxFriends");
    ~SelectFriendContainer();
    SelectFriendContainer(const SelectFriendContainer&) = delete;
    SelectFriendContainer& operator=(const SelectFriendContainer&) = delete;

    void setGiftType(const std::string& kind);
    void send();
    void selectAll(bool on);
    void tick(std::size_t row, bool on);
    const PickerModel& model() const { return m_model; }
    bool sendEnabled() const;
    const std::vector<std::shared_ptr<fw::CheckBox>>& boxes() const { return m_boxes; }
    bool tooltipShown() const;

private:
    void buildRows();
    void show();
    // The pointer over (or off) a row: a disabled row tells why it cannot be chosen.
    void hoverRow(std::size_t row, const rt::DisplayObject& clip, bool over);

    fw::BaseUIScreen& m_host;
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    PickerHooks m_hooks;
    PickerModel m_model;
    bool m_request;
    std::function<void()> m_update;
    bool m_pictures, m_columns;
    std::string m_rowClass;
    std::shared_ptr<fw::Panel> m_panel;
    std::shared_ptr<fw::CheckBoxGroup> m_group;
    std::vector<std::shared_ptr<fw::CheckBox>> m_boxes;
    std::shared_ptr<fw::CheckBox> m_selectAll;
    std::shared_ptr<fw::Button> m_send;
    std::shared_ptr<rt::DisplayObject> m_tooltip;
    std::vector<std::shared_ptr<fw::LoadingImage>> m_pictureLoaders;
    double m_firstRowY = 0;
    double m_columnWidth = 175;
    bool m_syncing = false;
};

class SelectFriend : public fw::BingoUIScreen {
public:
    static std::shared_ptr<SelectFriend> open(PickerHooks hooks, std::string kind, bool isRequest = false,
                                              std::function<void()> updateCallback = {});
    SelectFriend(fw::PropertySet props, PickerHooks hooks, std::string kind, bool isRequest,
                 std::function<void()> updateCallback);
    const char* className() const override { return "SelectFriend"; }
    SelectFriendContainer* container() { return m_container.get(); }
    void destroy() override;

protected:
    void init() override;

private:
    PickerHooks m_hooks;
    std::string m_kind;
    bool m_request;
    std::function<void()> m_update;
    std::unique_ptr<SelectFriendContainer> m_container;
};

} // namespace social
