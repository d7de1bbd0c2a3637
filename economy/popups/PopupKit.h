#pragma once
// What the reward popups need from the rest of the game, handed in once by
// the shell: the collection catalogue, the rooms, the build kind, the social
// posts, the tracking facade and the notices of the lobby. The base of every
// reward popup, and the one way to open one, live here too.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/RoomData.h"
#include "economy/CollectionStore.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace eco {

struct PopupServices {
    CollectionStore* collections = nullptr;
    // A room of the rooms document; null for an unknown id.
    std::function<const content::RoomData*(int roomId)> room;
    // The room being played (or last played) and its type.
    std::function<int()> currentRoomId;
    std::function<std::string()> currentRoomType;
    bool mobile = false;
    bool amazon = false;
    std::function<bool()> socialConnected;
    std::function<bool()> tutorialShowing;
    std::function<bool(int roomId)> isMysteryRoom;
    std::function<int()> mysteryTicketsReward;
    // The missing-asset notice of the lobby, shown for a time in ms.
    std::function<void(const std::string& text, double ms)> assetFail;
    // Refreshes the top bar's coins, tickets and power-ups.
    std::function<void()> refreshTopBar;
    // The ads layer's content placement; done runs when it closes.
    std::function<void(const std::string& placement, std::function<void()> done)> contentPlacement;
    // A social-network story ("reachLevel", "unlockRoom", "masteredRoom",
    // "discoverClue") with its arguments.
    std::function<void(const std::string& story, const nlohmann::json& args)> post;
    // An analytics event with its fields.
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    // The summary's own showRewards(), set while the summary is the screen.
    std::function<void()> showRewards;
    // Loads a content picture into a holder, fitted into a square.
    std::function<void(const std::shared_ptr<rt::DisplayObjectContainer>& holder, const std::string& path, double side)>
        loadPicture;
    // The game's sounds.
    std::function<void(const std::string& sound)> playSound;
    // Places a popup drawn for the 960 x 640 stage on the build's own stage;
    // none leaves it where its art puts it.
    std::function<void(rt::DisplayObject& popup)> place;
};

class PopupKit {
public:
    static void install(PopupServices services);
    static void reset();
    // Throws when none was installed.
    static const PopupServices& i();
    static bool installed();
};

// A reward popup: it knows whether it closed, and whether the popup list
// holds it. One that closed inside its own construction never joins it.
class RewardPopup : public fw::BingoUIScreen {
public:
    bool closed() const { return m_closed; }
    bool listed() const { return m_listed; }

    // Set by openPopup when the popup joins the popup list.
    void markListed() { m_listed = true; }
    // Its art stands in the middle of any stage by its panel as it is built,
    // so the kit's place leaves it where it is.
    virtual bool placesItself() const { return false; }

protected:
    explicit RewardPopup(fw::PropertySet props) : fw::BingoUIScreen(std::move(props)) {}
    // Marks the popup closed and takes it off the popup list (or, when it
    // never joined it, destroys it).
    void leave();
    // Runs the popup's closing callback once (it is spent first, so a callback
    // that closes the popup again runs nothing), then leaves; the popup lives
    // through its callback.
    void finishWith(std::function<void()>& callBack);
    void setText(const std::string& child, const std::string& text);
    std::shared_ptr<rt::MovieClip> clip(const std::string& child) const;
    // The content's child, or none when the popup has no content.
    std::shared_ptr<rt::DisplayObject> child(const std::string& name) const;

private:
    bool m_closed = false;
    bool m_listed = false;
};

// Builds the popup and lists it, unless it already closed while it was
// being built (nothing to show, a mystery room's completion).
template <class T, class... Args>
std::shared_ptr<T> openPopup(Args&&... args) {
    std::shared_ptr<T> popup = fw::create<T>(std::forward<Args>(args)...);
    if (popup->closed()) return popup;
    if (PopupKit::installed() && PopupKit::i().place && popup->content() && !popup->placesItself())
        PopupKit::i().place(*popup->content());
    popup->markListed();
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

// The locale text of an id, the id itself when the locale lacks it.
std::string localeText(const std::string& id);
std::string replaceAll(std::string text, const std::string& from, const std::string& to);
// The text with its first blank turned into "_".
std::string firstBlankToUnderscore(std::string text);
// The property set of a class of a library in the popup layer; empty (and
// *error set) when the art is missing.
fw::PropertySet popupArt(const std::string& library, const std::string& className, std::string* error);

} // namespace eco
