#pragma once
// The in-room header: the room's name and icon, the players in the room,
// the cards in play and the bingos left in the round, whose counter plays an
// alert (with its sound) when the count falls to 15 and again at every drop
// below 11. The clip is "roomPanel" of "ingameUI"; without it every call
// does nothing. The play world passes the room's counters and resets the
// header between rounds.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace bingo::round {

// What the header shows of the current room, read at every reset.
struct RoomPanelRoom {
    int roomId = 0;
    std::string name;
    std::string type;
    std::string artId;
    bool downloaded = false; // the room's content was downloaded to the device
    bool standAlone = false;
};

struct RoomPanelHooks {
    bool mobile = false;
    std::function<RoomPanelRoom()> room;
    std::function<void(const std::string& sound)> playSound;
    // The developer log.
    std::function<void(const std::string& line)> log;
    // Loads a downloaded picture (a content path) into the holder, fitted
    // inside width by height; the returned loader is dropped to cancel it.
    std::function<std::shared_ptr<void>(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                                        double width, double height)>
        loadImage;
};

class RoomPanel {
public:
    static constexpr const char* CLIP = "roomPanel";
    static constexpr const char* SOUND_15 = "bingos_left_15";
    static constexpr const char* SOUND_ALERT = "bingo_alert";
    static constexpr const char* ICON_ERROR = "Error creating room icon: ";

    explicit RoomPanel(RoomPanelHooks hooks, std::string library = "ingameUI");
    ~RoomPanel();
    RoomPanel(const RoomPanel&) = delete;
    RoomPanel& operator=(const RoomPanel&) = delete;

    void setBingoLeft(int n);
    void setCards(int n);
    void setPlayersCount(int n);
    // Clears the alert state and rebuilds the name lines and the icon.
    void reset();

    // The header's clip; none when the art is missing.
    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }
    // The counter on top of the bingos-left holder: the alert or the normal one.
    bool alertShown() const;
    // The icon's holder (web builds), none on phones.
    const std::shared_ptr<rt::DisplayObjectContainer>& iconHolder() const { return m_stone; }

    // The city and room lines of a room's name (before the "Room " split).
    static std::pair<std::string, std::string> nameLines(int roomId, const std::string& name);
    // The plural word of a count: "card", "cards".
    static std::string countWord(const std::string& word, int n) { return n == 1 ? word : word + "s"; }

private:
    void showNormal();
    void writeAlertTexts() const;
    void resetNames();
    void resetIcon();
    void setField(const char* name, const std::string& text) const;
    void setFieldIn(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name,
                    const std::string& text) const;
    void showLine(const char* name, bool visible) const;

    RoomPanelHooks m_hooks;
    std::string m_library;
    std::shared_ptr<rt::MovieClip> m_content;
    std::shared_ptr<rt::DisplayObjectContainer> m_holder, m_normal, m_stone;
    std::shared_ptr<rt::MovieClip> m_alert;
    std::shared_ptr<void> m_iconLoader;
    std::shared_ptr<rt::MovieClip> m_patternIcon;
    std::string m_alertNumber, m_alertWords;
    double m_iconWidth = 0, m_iconHeight = 0;
    int m_last = 0;
    rt::Lifetime m_life;
};

} // namespace bingo::round
