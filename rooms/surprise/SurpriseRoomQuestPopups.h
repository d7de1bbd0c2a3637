#pragma once
// The surprise-room quest's two popups, drawn in "ui_extras": today's quest
// ("quest_popup": what to do, where, the progress and the completions, and
// a play button into the surprise room) and the completion notice
// ("questcompleted_popup": the completions and the reward). Both read the
// quest manager once, when they are built; their texts are fixed English.
#include <functional>
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"
#include "rooms/surprise/SurpriseRoomQuests.h"

namespace rooms {

struct QuestPopupServices {
    SurpriseRoomQuestManager* manager = nullptr;
    // A message popup that closes itself after the time given.
    std::function<void(const std::string& text, int ms)> notice;
    std::function<void(int roomId)> playRoom;
    // The lobby goes on with its own popups when it is the current screen.
    std::function<bool()> inMainMenu;
    std::function<void()> continueLobby;
    // The help, opened over the popup it explains.
    std::function<void(const std::shared_ptr<fw::BaseUIScreen>& explained)> openHelp;
};

class QuestPopupBase : public fw::BingoUIScreen {
public:
    static constexpr const char* LIBRARY = "ui_extras";
    static constexpr const char* FAIL_TEXT = "Error loading surpriseRoom quest Popup";
    static constexpr const char* LIMIT_TEXT = "You reached the maximum Playable Count, Come back tomorrow";
    static constexpr int NOTICE_MS = 5000;

    void close();
    bool closed() const { return m_closed; }
    std::string textOf(const std::string& name) const;

protected:
    QuestPopupBase(fw::PropertySet props, std::shared_ptr<const QuestPopupServices> services)
        : fw::BingoUIScreen(std::move(props)), m_services(std::move(services)) {}
    void setText(const std::string& name, const std::string& text);
    // Makes the popup from its symbol and adds it to the popup layer; the
    // failure message in its place when the symbol is missing.
    template <class T>
    static std::shared_ptr<T> openFrom(const char* symbol, std::shared_ptr<const QuestPopupServices> services,
                                       const char* failText = FAIL_TEXT);

    std::shared_ptr<const QuestPopupServices> m_services;

private:
    bool m_closed = false;
};

class SurpriseRoomQuestPopup : public QuestPopupBase {
public:
    static constexpr const char* SYMBOL = "quest_popup";
    const char* className() const override { return "SurpriseRoomQuestPopup"; }
    static std::shared_ptr<SurpriseRoomQuestPopup> open(std::shared_ptr<const QuestPopupServices> services);
    void play();

    SurpriseRoomQuestPopup(fw::PropertySet props, std::shared_ptr<const QuestPopupServices> services)
        : QuestPopupBase(std::move(props), std::move(services)) {}

protected:
    void init() override;
};

class SurpriseRoomQuestCompletedPopup : public QuestPopupBase {
public:
    static constexpr const char* SYMBOL = "questcompleted_popup";
    const char* className() const override { return "SurpriseRoomQuestCompletedPopup"; }
    static std::shared_ptr<SurpriseRoomQuestCompletedPopup> open(std::shared_ptr<const QuestPopupServices> services);

    SurpriseRoomQuestCompletedPopup(fw::PropertySet props, std::shared_ptr<const QuestPopupServices> services)
        : QuestPopupBase(std::move(props), std::move(services)) {}

protected:
    void init() override;
};

// The quest's one-page help: what a quest is and how it pays. Continue and
// close both remove it, and the lobby then goes on with its own popups.
// Opened over the quest popup, it takes that popup's place while it is on
// show, so the player reads one popup at a time, and gives it back when it
// goes.
class SurpriseRoomQuestHelpPopup : public QuestPopupBase {
public:
    static constexpr const char* SYMBOL = "quest_information";
    static constexpr const char* HELP_FAIL_TEXT = "Error loading quest Help Popup";
    const char* className() const override { return "SurpriseRoomQuestHelpPopup"; }
    static std::shared_ptr<SurpriseRoomQuestHelpPopup> open(std::shared_ptr<const QuestPopupServices> services,
                                                            std::weak_ptr<fw::BaseUIScreen> explained = {});

    SurpriseRoomQuestHelpPopup(fw::PropertySet props, std::shared_ptr<const QuestPopupServices> services)
        : QuestPopupBase(std::move(props), std::move(services)) {}
    void destroy() override;

protected:
    void init() override;

private:
    std::weak_ptr<fw::BaseUIScreen> m_explained;
};

} // namespace rooms
