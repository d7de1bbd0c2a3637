#pragma once
// The chat's smileys: one smiley picture in its place (ChatSmile), the buy
// tooltip of a smiley the player does not own (SmiliesToolTip), and the
// panel that opens from the chat's smiley button (ChatSmilePanel): every
// smiley in a grid of three columns, owned ones first and clickable, the
// others faded and sold from the tooltip.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "round/chat/ChatSmileys.h"
#include "round/chat/ThumbDrag.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/Sprite.h"

namespace bingo::round {

// A smiley's picture (class `key` of "store"); null when it has none.
using SmileyPicture = std::function<std::shared_ptr<rt::DisplayObjectContainer>(const std::string& key)>;

class ChatSmile {
public:
    ChatSmile(SmileyEntry entry, std::string mode, const SmileyPicture& picture);
    const SmileyEntry& entry() const { return m_entry; }
    const std::string& mode() const { return m_mode; }
    const SmileLook& look() const { return m_look; }
    // An empty clip, without scale or mouse reactions, when the picture is missing.
    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    bool hasPicture() const { return m_hasPicture; }
    void destroy();

private:
    SmileyEntry m_entry;
    std::string m_mode;
    SmileLook m_look;
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    bool m_hasPicture = false;
};

class SmiliesToolTip {
public:
    // clip: class "SmileToolTip" of "store" ("buyBtn", maybe holding "fbMc");
    // without one the tooltip is an empty clip with no button.
    SmiliesToolTip(std::shared_ptr<rt::DisplayObjectContainer> clip, bool standaloneWeb);
    void setItem(const SmileyEntry& entry);
    const SmileyEntry& item() const { return m_item; }
    int price() const { return m_item.price; }
    const std::string& caption() const { return m_caption; }
    const std::string& value() const { return m_value; }
    bool premiumMarkShown() const { return m_premiumMark; }
    bool hasButton() const { return m_button != nullptr; }
    const std::shared_ptr<rt::DisplayObject>& button() const { return m_button; }
    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    void destroy();

private:
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    std::shared_ptr<rt::DisplayObject> m_button, m_mark;
    bool m_standaloneWeb;
    SmileyEntry m_item;
    std::string m_caption, m_value;
    bool m_premiumMark = false;
};

class ChatSmilePanel {
public:
    static constexpr double kCellWidth = 35, kCellHeight = 40;

    struct Hooks {
        SmileySource* source = nullptr;
        SmileyPicture picture;
        std::shared_ptr<rt::DisplayObjectContainer> tooltipClip;
        bool standaloneWeb = false;
        // A click on an owned smiley: into the chat input.
        std::function<void(const SmileyEntry&)> putIntoInput;
        // The panel hid itself (a click outside it).
        std::function<void()> hidden;
        double visibleHeight = 120;
    };
    explicit ChatSmilePanel(Hooks hooks);
    ~ChatSmilePanel();
    ChatSmilePanel(const ChatSmilePanel&) = delete;
    ChatSmilePanel& operator=(const ChatSmilePanel&) = delete;

    // The panel clip's visible area, which clips the grid, and its scroll
    // bar, shown once the grid outgrows the area; the bar's thumb
    // ("ruler_mc" on its track "background_mc") drags the grid.
    void attachArt(std::shared_ptr<rt::DisplayObject> mask, std::shared_ptr<rt::DisplayObject> bar);
    // A drag of the thumb to y (from the start of its track, clamped to it)
    // moves the grid.
    void dragThumbTo(double y);
    void addSmilies();
    void showSmileBuy();
    void showSmilieToolTip(int x, int y, const SmileyEntry& entry);
    void hideSmilieToolTip();
    void scrollDown();
    void reset();

    // The pointer over a grid smiley, and a click on one.
    void hover(std::size_t gridIndex);
    void click(std::size_t gridIndex);
    // The tooltip's buy button.
    void buyFromToolTip();
    // A click anywhere on the stage, at a point relative to the grid's
    // top-left corner, on an object of that name.
    void stageClicked(double x, double y, const std::string& objectName);

    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    bool toolTipShown() const { return m_toolTipShown; }
    const std::vector<SmileyEntry>& smilies() const { return m_smilies; }
    const std::vector<std::shared_ptr<ChatSmile>>& grid() const { return m_grid; }
    SmiliesToolTip& toolTip() { return m_toolTip; }
    const std::shared_ptr<rt::Sprite>& content() const { return m_content; }
    bool scrollBarVisible() const { return m_scrollBarVisible; }
    double widthMask() const { return 3 * kCellWidth; }
    double holderY() const { return m_holder->y(); }
    double thumbY() const { return m_thumbY; }

private:
    void watchStage();
    double holderHeight() const;
    double thumbRange() const;
    void pressThumb();
    Hooks m_hooks;
    std::shared_ptr<rt::Sprite> m_content, m_holder;
    SmiliesToolTip m_toolTip;
    std::vector<SmileyEntry> m_smilies;
    std::vector<std::shared_ptr<ChatSmile>> m_grid;
    bool m_visible = false, m_toolTipShown = false, m_scrollBarVisible = false;
    bool m_watchingStage = false;
    std::shared_ptr<rt::DisplayObject> m_bar;
    std::shared_ptr<rt::Sprite> m_thumb;
    double m_thumbTop = 0, m_thumbY = 0, m_trackHeight = 0, m_thumbHeight = 0;
    ThumbDrag m_drag;
    rt::Lifetime m_life;
};

} // namespace bingo::round
