#pragma once
// The mega card's own screen (room 300): the 75 numbers of the current card
// with the daubed ones marked, how many are marked, the card's number, the
// item it rewards, or the finished look once the whole sequence is done.
// Built from the class "MegaCardScreen" of the library "megacard" once that
// library is loaded; it reads the progress once, when it is built.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/CollectionStore.h"
#include "framework/screens/BingoUIScreen.h"
#include "rooms/megacard/MegaCardNew.h"
#include "runtime/core/Lifetime.h"

namespace rooms {

struct MegaCardRoomServices {
    MegaCardNew* megaCard = nullptr;
    const eco::CollectionStore* collections = nullptr;
    bool mobile = false;
    std::function<std::string(const std::string& id)> text;
    // Loads the library when no load of that name exists yet, then calls
    // back (at once when it is there); false when it could not even start.
    std::function<bool(std::function<void()> loaded)> loadLibrary;
    std::function<void()> showLoading, hideLoading;
    // The reward's picture into the holder, fitted into a square of that
    // side and centred; whatever is returned is the load, dropped with the
    // screen. The path is already resolved for this platform.
    std::function<std::shared_ptr<void>(const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                                        const std::string& path, double side)>
        loadPicture;
    std::function<std::string(const std::string& path)> resolvePath;
    // The tutorial flags and the screen's tutorial popup over the screen's
    // clip (none when it cannot be shown).
    std::function<bool()> tutorialPlayed;
    std::function<void()> setTutorialPlayed;
    std::function<bool()> tutorialsSkipped;
    std::function<std::shared_ptr<fw::BaseUIScreen>(std::shared_ptr<rt::DisplayObject> screen)> openTutorial;
    // The profile: whether its tutorial comes first, that tutorial, and the
    // profile popup itself (at a room's collections, or its first page).
    std::function<bool()> profileTutorialDue;
    std::function<void()> openProfileTutorial;
    std::function<std::shared_ptr<fw::BaseUIScreen>(std::optional<int> room)> openProfile;
    std::function<void()> hideTopBarButtons;  // the bar's rooms and settings buttons
    std::function<void()> showBackground;      // the world's "wide_bg"
    std::function<void()> close;               // back to the lobby
};

class MegaCardRoom : public fw::BingoUIScreen {
public:
    static constexpr const char* LIBRARY = "megacard";
    static constexpr const char* CLASS = "MegaCardScreen";
    static constexpr double WIDTH = 42;
    static constexpr double WIDTH_MB = 80;
    const char* className() const override { return "MegaCardRoom"; }

    explicit MegaCardRoom(std::shared_ptr<const MegaCardRoomServices> services)
        : fw::BingoUIScreen(fw::PropertySet{}), m_services(std::move(services)) {}

    // Hands the screen to the screen manager and builds it once its library
    // is there; meanwhile it has no content.
    static std::shared_ptr<MegaCardRoom> open(std::shared_ptr<const MegaCardRoomServices> services);

    void destroy() override;

    const std::vector<int>& marks() const { return m_marks; }
    const std::shared_ptr<fw::BaseUIScreen>& tutorialPopup() const { return m_tutorial; }
    const std::shared_ptr<fw::BaseUIScreen>& profilePopup() const { return m_profile; }
    bool built() const { return m_built; }

protected:
    void init() override;

private:
    void build();
    void setUp();
    void showReward();
    void onProfile();
    std::string said(const std::string& id) const;

    std::shared_ptr<const MegaCardRoomServices> m_services;
    std::vector<int> m_marks;
    std::shared_ptr<fw::BaseUIScreen> m_tutorial;
    std::shared_ptr<fw::BaseUIScreen> m_profile;
    std::shared_ptr<void> m_picture;
    bool m_built = false;
    rt::Lifetime m_life; // last
};

} // namespace rooms
