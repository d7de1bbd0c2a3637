/*
 * Shows the profile popup of the player or of one friend, with a header page and tabs for
 * collections, power-ups and smileys. init starts loading the art library and build runs once it
 * is there: it makes the content, sets m_built and lets buildSteps fill the header and wire the
 * buttons. Before that the tab methods do nothing, except that gotoRoom keeps its room for
 * buildSteps to open. A tab switch takes the old page off and drops its tab object through
 * leaveTabs, then adds the new page. destroy cuts m_buildLife before dropping the parts, so late
 * callbacks no longer reach the popup.
 */
#include "profile/Profile.h"

#include "content/Rooms.h"
#include "economy/collections/Collections.h"
#include "framework/context/AppContext.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "profile/ProfileArt.h"
#include "runtime/display/Event.h"
#include "runtime/display/InteractiveObject.h"

namespace profile {

namespace {
constexpr double kDeviceTabDelayMs = 500;
}

Profile::Profile(const ProfileServices& services, bool mobile, std::string friendId, std::function<void()> closeCallback)
    : fw::BingoUIScreen(fw::PropertySet{}), m_services(services), m_mobile(mobile), m_closeCallback(std::move(closeCallback)) {
    // An empty friendId means the player, whose own id is then the viewed one. m_friend stays
    // empty for the player and is set in every other case, so the rest of the class tells the two
    // apart by it.
    m_viewedId = !friendId.empty() ? friendId : (services.userId ? services.userId() : std::string());
    if (!friendId.empty()) {
        if (services.friendOf) m_friend = services.friendOf(friendId);
        // Never the player's own figures under another id.
        if (!m_friend) {
            fw::Dev::log("profile: " + friendId + " is not among the player's friends; an empty profile is shown");
            m_friend = ProfileFriend{};
            m_friend->id = friendId;
        }
    }
}

void Profile::init() {
    fw::BingoUIScreen::init();
    if (m_built || m_destroyed) return;
    if (m_services.showLoading) m_services.showLoading();
    if (!m_services.loadLibrary) {
        build();
        return;
    }
    // Tied to m_buildLife, so a library that arrives after destroy does not call into a dead
    // popup. build checks m_built as well, so a second arrival does not build twice.
    m_services.loadLibrary(rt::owned(m_buildLife, std::function<void()>([this] { build(); })));
}

void Profile::build() {
    if (m_built || m_destroyed) return;
    fw::PropertySet art;
    try {
        art = fw::fromLibrary(kLibrary, "profileScreen", fw::UIManager::i()->popupContainer);
    } catch (const std::exception& e) {
        if (m_services.hideLoading) m_services.hideLoading();
        fw::Dev::log(std::string("Error loading Profile: ") + e.what());
        if (m_services.assetFail) m_services.assetFail("Error loading Profile", 5000);
        return;
    }
    makeContent(art);
    if (!content()) return;
    // The base init already ran in init, before there was any content; this call comes with the
    // content in place.
    fw::BingoUIScreen::init();
    // Beneath the popups already shown: an overlay opened with it stays on top.
    if (auto* layer = content()->parent()) layer->addChildAt(layer->removeChild(*content()), 0);
    if (m_services.place) m_services.place(*content());
    if (m_services.hideLoading) m_services.hideLoading();
    // Set before buildSteps, because that calls gotoRoom, which would otherwise only store the
    // room and return.
    m_built = true;
    // A step that throws leaves the popup open with whatever was set up before it; the steps after
    // it are skipped.
    try {
        buildSteps();
    } catch (const std::runtime_error& e) {
        fw::Dev::log(std::string("Error loading Profile: ") + e.what());
        if (m_services.assetFail) m_services.assetFail("Error loading Profile", 5000);
    }
}

void Profile::buildSteps() {
    fw::ClipUtil::stopAllTimelines(content().get());
    if (auto board = patternsMc()) board->setVisible(false);
    // The pages are looked up while they are still on the content. Once removePage has taken them
    // off, a lookup by name no longer finds them, and these members are what keeps them alive.
    m_profilePage = pageClip("profileMc");
    m_collectionsPage = pageClip("collectionsMc");
    m_powerUpsPage = pageClip("powerUpsMc");
    m_smileysPage = m_mobile ? nullptr : pageClip("smilyesMc");
    // The smileys page is looked up afresh here, since on devices m_smileysPage is null but the
    // clip still has to come off.
    for (const auto& clip : {m_collectionsPage, m_powerUpsPage, pageClip("smilyesMc")}) removePage(clip);
    if (m_mobile) {
        show(content().get(), "tabs.smileysBtn", false);
        show(content().get(), "tabs.smileysTabTxt", false);
    }
    // Needed before fillHeader, which prints it as the second half of the collections count.
    m_totalCollections = m_services.rooms && m_services.rooms() ? m_services.rooms()->countRooms() : 0;
    fillHeader();
    if (auto close = childAs<rt::MovieClip>(content().get(), "closeBtn"))
        m_closeButton = addButtonInstance(close, [this](rt::Event&) { pressClose(); });
    refreshClose();
    bindPlay(true);
    bindConnect();
    loadPictures();
    strip("profile_Tab");
    m_tab = Tab::Profile;
    for (const char* name : {"profileBtn", "colectionsBtn", "powerUpsBtn", "smileysBtn"}) {
        if (m_mobile && std::string(name) == "smileysBtn") continue;
        if (auto button = childAs<rt::MovieClip>(content().get(), std::string("tabs.") + name))
            addButtonInstance(button, [this, n = std::string(name)](rt::Event&) { pressTab(n); });
    }
    askRankings();
    // The room the collections tab opens at until gotoRoom or leaveTabs stores another.
    m_door = 1;
    // Opens the room asked for before the build. The current room's gotoRoom further down runs
    // later, so when both are given the current room is the one left on show.
    if (m_pendingRoom >= 0) gotoRoom(static_cast<std::uint32_t>(m_pendingRoom));
    const bool premium = m_services.premium && m_services.premium();
    show(content().get(), "backgroundPremium", premium);
    show(content().get(), "adornmentPremium", premium);
    const std::int32_t room = m_services.currentRoomId ? m_services.currentRoomId() : 0;
    const bool patternRoom = m_services.currentRoomType && m_services.currentRoomType() == "pattern";
    std::optional<JewelFlyIn> flyIn;
    // Asked for only in a pattern room, so a profile opened elsewhere does not take the waiting
    // jewels.
    if (patternRoom && m_services.takeJewelFlyIn) flyIn = m_services.takeJewelFlyIn();
    if (room > 0) gotoRoom(static_cast<std::uint32_t>(room));
    // After the jewel page lit the board from the counts, which already hold the new jewels.
    if (flyIn) flyInJewels(*flyIn);
    if (m_services.inLobby && m_services.inLobby() && m_services.hideTeamBoard) m_services.hideTeamBoard();
    if (auto doors = childAs<rt::DisplayObjectContainer>(content().get(), "doorsMc")) fw::ClipUtil::removeChilds(doors.get());
}

void Profile::fillHeader() {
    rt::DisplayObjectContainer* p = m_profilePage.get();
    setText(content().get(), "tabs.profileTabTxt", localeText("IDS_TAVI_PROFILE_TAB"));
    setText(content().get(), "tabs.collectionsTabTxt", localeText("IDS_TAVI_COLLECTIONS_TAB"));
    setText(content().get(), "tabs.powUpsTabTxt", localeText("IDS_TAVI_POWERUPS_TAB"));
    if (!m_mobile) setText(content().get(), "tabs.smileysTabTxt", localeText("IDS_TAVI_SMILEYS"));
    const ProfileFriend* f = viewed();
    eco::Collections* collections = m_services.collections ? m_services.collections() : nullptr;
    setText(p, "nameTxt", f ? f->firstName : (m_services.firstName ? m_services.firstName() : std::string()));
    setText(p, "levelTxt", localeText("IDS_BAR_LEVEL"));
    // A friend comes with xp only, which levelOfXp turns into a level. Without the service needed,
    // either case shows level 1.
    const std::int32_t level = f ? (m_services.levelOfXp ? m_services.levelOfXp(f->xp) : 1)
                                 : (m_services.level ? m_services.level() : 1);
    setText(p, "levelNumberTxt", std::to_string(level));
    setText(p, "weekTxt", localeText("IDS_TAVI_PROFILE_WEEK"));
    setText(p, "myBingosTxt", localeText("IDS_TAVI_PROFILE_MYBINGOS"));
    setText(p, "myBingosNumberTxt",
            std::to_string(f ? f->weekBingos : (m_services.weekBingos ? m_services.weekBingos() : 0)));
    setText(p, "teamBingosTxt", localeText("IDS_TAVI_PROFILE_TEAMBINGO"));
    setText(p, "teamBingosNumberTxt", std::to_string(m_services.teamBingos ? m_services.teamBingos() : 0));
    setText(p, "allbingosTxt", localeText("IDS_TAVI_ALL_TIME_BINGOS") + ":");
    setText(p, "allbingosNumberTxt",
            f ? std::to_string(f->bingos) : withThousands(m_services.allTimeBingos ? m_services.allTimeBingos() : 0));
    const int complete = collections ? collections->completedCollections(f ? &f->collections : nullptr) : 0;
    setText(p, "collectionsNumbertTxt", std::to_string(complete) + "/" + std::to_string(m_totalCollections));
    const content::Rooms* rooms = m_services.rooms ? m_services.rooms() : nullptr;
    // An empty node tests false, and the line under the heading then stays blank.
    const rt::XmlNode highest = rooms ? rooms->highestClassicRoomUnlocked() : rt::XmlNode();
    setText(p, "messageUnlockTxt", "Highest Unlocked Room:\n" + (highest ? highest.attribute("name") : std::string()));
    if (auto icon = childAs<rt::DisplayObjectContainer>(p, "roomIcon")) fw::ClipUtil::removeChilds(icon.get());
}

void Profile::loadPictures() {
    rt::DisplayObjectContainer* p = m_profilePage.get();
    if (auto avatar = childAs<rt::DisplayObjectContainer>(p, "avatarPic"); avatar && m_services.avatarUrl) {
        const double side = m_mobile ? 90 : 80;
        m_avatar = std::make_unique<fw::LoadingImage>(m_services.avatarUrl(m_viewedId), avatar, side, side, false, true);
    }
    const std::int32_t room = highestRoomId();
    if (auto bg = childAs<rt::DisplayObjectContainer>(p, "roomIconBg"); bg && room > 0) {
        const std::string address =
            contentAddress("mobile/btn_main/btn_main_" + std::to_string(room) + "_carrousel.png", m_services.assetUrl);
        if (!address.empty()) {
            // Measured in the clip's own coordinates, since its art need not start at its origin:
            // art from -50 to 50 both ways puts the holder at -50, -50 and asks for a 100 by 100
            // picture.
            const rt::Rect box = bg->getBounds(bg.get());
            auto holder = rt::make<rt::Sprite>();
            holder->setX(box.x);
            holder->setY(box.y);
            bg->addChild(holder);
            m_roomIcon = std::make_unique<fw::LoadingImage>(address, holder, box.width, box.height, false, true);
        }
    }
}

std::int32_t Profile::highestRoomId() const {
    const content::Rooms* rooms = m_services.rooms ? m_services.rooms() : nullptr;
    const rt::XmlNode highest = rooms ? rooms->highestClassicRoomUnlocked() : rt::XmlNode();
    // 0 stands for no room; loadPictures then loads no icon and pressPlay starts no room.
    return highest ? static_cast<std::int32_t>(highest.attributeInt("id")) : 0;
}

std::shared_ptr<rt::DisplayObjectContainer> Profile::pageClip(const std::string& name) const {
    return childAs<rt::DisplayObjectContainer>(content().get(), name);
}

void Profile::addPage(const std::shared_ptr<rt::DisplayObjectContainer>& clip) {
    // A page already on the content is left where it is, so calling this again changes nothing.
    if (clip && content() && clip->parent() != content().get()) {
        // Below the tab strip and the close button.
        auto tabs = content()->getChildByName("tabs");
        // With the tabs at index 4 the page goes in at 4 and the tabs move up to 5. Without a tab
        // strip the page goes on top.
        content()->addChildAt(clip, tabs ? content()->getChildIndex(*tabs) : content()->numChildren());
    }
}

void Profile::removePage(const std::shared_ptr<rt::DisplayObjectContainer>& clip) {
    if (clip && clip->parent()) clip->parent()->removeChild(*clip);
}

void Profile::strip(const std::string& label) {
    goTo(content().get(), "tabs", label);
    // The tab on show is lit; its button would only build the same page
    // again, so it takes no clicks until another tab is shown. The
    // collections tab's button stays: it leads back from a room's page.
    const struct {
        const char* button;
        const char* litOn;
    } tabs[] = {{"profileBtn", "profile_Tab"}, {"powerUpsBtn", "powUp_Tab"}, {"smileysBtn", "smileys_Tab"}};
    // Each button is set either way on every call: "powUp_Tab" turns powerUpsBtn off and the other
    // two on again, while "collections_Tab" turns all three on.
    for (const auto& tab : tabs)
        if (auto button = childAs<rt::InteractiveObject>(content().get(), std::string("tabs.") + tab.button))
            button->setMouseEnabled(label != tab.litOn);
}

void Profile::bindPlay(bool on) {
    auto play = childAs<rt::MovieClip>(m_profilePage.get(), "playBtn");
    if (!play) return;
    // The old binding goes first in both cases, so binding twice in a row still leaves one handler
    // and a press counts once.
    removeButton(play.get());
    if (on) {
        setText(play.get(), "text", "Play");
        addButtonInstance(play, [this](rt::Event&) { pressPlay(); });
    }
}

// A device player who came from the web page (a web guest, or one with a
// site account) can link the social network from here; the guest's
// progress is stored first, so the login's merge carries it over.
// "fb" + the viewed id; on the product's own web page a web guest's own id,
// and a site account's name over either.
std::string Profile::rankingId() const {
    // A viewed id of 42 gives "fb42". On the web page a guest whose user id is 7 gives plain "7",
    // and a non-empty account name replaces either.
    std::string id = "fb" + m_viewedId;
    if (m_services.standaloneWeb && m_services.standaloneWeb()) {
        if (m_services.webGuest && m_services.webGuest()) id = m_services.userId ? m_services.userId() : std::string();
        const std::string account = m_services.siteAccount ? m_services.siteAccount() : std::string();
        if (!account.empty()) id = account;
    }
    return id;
}

void Profile::askRankings() {
    if (m_services.askRankings) m_services.askRankings(rankingId());
    else fw::Dev::log("profile: no rankings service; the ranking request is not sent");
}

void Profile::bindConnect() {
    auto connect = childAs<rt::MovieClip>(m_profilePage.get(), "connectBtn");
    if (!connect) return;
    // Needs a device as well as the offer, so on the web the button is hidden and never wired.
    const bool offered = m_mobile && m_services.connectOffered && m_services.connectOffered();
    connect->setVisible(offered);
    if (!offered) return;
    addButtonInstance(connect, [this](rt::Event&) {
        if (m_services.saveGuest) m_services.saveGuest();
        if (m_services.registerFacebook) m_services.registerFacebook();
    });
}

void Profile::flyInJewels(const JewelFlyIn& flyIn) {
    // With 3 jewels held before and 4 wins only the sockets "d" and "e" are free, so two jewels
    // fly. A pattern that already held five gives no targets and no flight.
    auto targets = jewelTargets(flyIn.pattern, flyIn.wins, flyIn.previous);
    auto board = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(patternsMc());
    if (targets.empty() || !board) return;
    std::shared_ptr<rt::MovieClip> clip;
    try {
        // The board is already lit from the counts, so failing to make the clip costs only the
        // animation.
        clip = std::dynamic_pointer_cast<rt::MovieClip>(makeArt("jewelsAnim"));
    } catch (const std::runtime_error& e) {
        fw::Dev::log(std::string("profile: the new jewels show without their flight: ") + e.what());
    }
    if (!clip) return;
    // The sound handler holds a bare this. That works because the popup owns the animation and
    // destroy drops it, which stops the flight.
    m_jewels = std::make_unique<JewelsAnim>(
        clip, board, m_mobile,
        [this] {
            if (m_services.playSound) m_services.playSound("daubPatterns");
        },
        m_services.jewelPictures);
    m_jewels->start(std::move(targets));
}

void Profile::showProfilePage(bool on) {
    if (on) addPage(m_profilePage);
    else removePage(m_profilePage);
}

std::shared_ptr<rt::DisplayObject> Profile::patternsMc() const {
    // The path runs through collectionsMc, so the board is found only while the collections page
    // is on the content. buildSteps therefore hides it before taking the pages off, and flies the
    // jewels after gotoRoom has put the page back.
    return content() ? childAt(content().get(), "collectionsMc.patternscreenMc.patterns") : nullptr;
}

// Drops the power-ups and smileys tabs in every case, but the collections tab only when
// leavingCollections is true. gotoRoom passes false to keep an open tab and move it to another
// room.
void Profile::leaveTabs(bool leavingCollections) {
    if (m_powerUps) {
        removePage(m_powerUpsPage);
        m_powerUps.reset();
    }
    if (m_smileysPage && m_smileysPage->parent()) removePage(m_smileysPage);
    m_smileys.reset();
    if (m_collections && leavingCollections) {
        removePage(m_collectionsPage);
        // Remembers the place in the collections, so the next press of colectionsBtn opens there
        // again.
        m_door = m_services.currentCollectionsId ? m_services.currentCollectionsId() : 0;
        m_collections.reset();
    }
}

void Profile::refreshClose() {
    // Updated only on building and on a tab press. A tutorial can start or end in between, so
    // pressClose asks for itself.
    if (m_closeButton) m_closeButton->setEnabled(!(m_services.tutorialShowing && m_services.tutorialShowing()));
}

void Profile::pressTab(const std::string& button) {
    if (!m_built) return;
    refreshClose();
    // Everything on show is cleared before the branches below, each of which then only has to put
    // up its own page.
    leaveTabs(true);
    showProfilePage(false);
    bindPlay(false);
    if (button == "colectionsBtn") {
        if (m_mobile) {
            // Devices build the tab behind the loading indicator, a moment later.
            if (m_services.showLoading) m_services.showLoading();
            // m_door is read when the timer fires, not at the press. The guard drops the call if
            // the popup was destroyed in the meantime.
            fw::AppContext::current().loop().setTimeout(
                kDeviceTabDelayMs, m_buildLife.guard([this] { gotoRoom(static_cast<std::uint32_t>(m_door)); }));
        } else {
            gotoRoom(static_cast<std::uint32_t>(m_door));
        }
    } else if (button == "powerUpsBtn") {
        strip("powUp_Tab");
        m_powerUps = std::make_unique<ProfileTabPowerUps>(m_powerUpsPage, m_friend, m_services, [this] { updatePowerUps(); });
        addPage(m_powerUpsPage);
        m_tab = Tab::PowerUps;
    } else if (button == "profileBtn") {
        strip("profile_Tab");
        bindPlay(true);
        showProfilePage(true);
        m_tab = Tab::Profile;
    } else if (button == "smileysBtn" && m_smileysPage) {
        strip("smileys_Tab");
        addPage(m_smileysPage);
        m_smileys = std::make_unique<ProfileTabSmileys>(m_smileysPage, m_friend, m_services,
                                                        m_buildLife.guard([this] { updateSmileys(); }));
        m_tab = Tab::Smileys;
    }
}

void Profile::buildCollectionsTab() {
    // An existing tab is reused, so moving between rooms does not build it again. The board is
    // passed as a function because it can be found only while the page is on the content.
    if (m_collections) return;
    m_collections = std::make_unique<ProfileTabCollections>(m_collectionsPage, m_friend, m_services, m_mobile,
                                                            [this] { return patternsMc(); });
}

void Profile::gotoRoom(std::uint32_t roomId) {
    // Stored even before the build, when nothing can be shown yet; buildSteps picks it up from
    // here.
    m_pendingRoom = roomId;
    if (!m_built) return;
    m_door = static_cast<std::int32_t>(roomId);
    strip("collections_Tab");
    leaveTabs(false);
    buildCollectionsTab();
    const bool patternRoom = m_services.currentRoomType && m_services.currentRoomType() == "pattern";
    if (!patternRoom)
        if (auto board = patternsMc()) board->setVisible(false);
    addPage(m_collectionsPage);
    showProfilePage(false);
    bindPlay(false);
    m_tab = Tab::Collections;
    // Comes last, once the page is on the content, so that the tab can find the pattern board
    // through patternsMc.
    m_collections->gotoRoom(roomId);
}

// Puts the collections page up without opening a room: m_door and the tab's own room are not
// touched. A call before the build is dropped, not kept as in gotoRoom.
void Profile::showCollectionsTutorial() {
    if (!m_built) return;
    strip("glimmos_selected");
    leaveTabs(false);
    buildCollectionsTab();
    addPage(m_collectionsPage);
    showProfilePage(false);
    m_tab = Tab::Collections;
}

void Profile::updatePowerUps() {
    // The tab object exists only while its tab is open, so an update arriving under another tab
    // does nothing.
    if (m_built && m_powerUps) m_powerUps->updatePowerUps();
}

void Profile::updateSmileys() {
    if (m_built && m_smileys) m_smileys->updateSmileys();
}

void Profile::lobbyAfterClose() {
    if (m_services.inLobby && m_services.inLobby() && m_services.lobbyClosed) m_services.lobbyClosed();
}

void Profile::pressClose() {
    if (m_services.tutorialShowing && m_services.tutorialShowing()) return;
    // Keeps the popup alive to the end of this method, since the callback or the removal may let
    // go of the last other reference.
    auto keep = shared_from_this();
    if (m_closeCallback) {
        // Moved out and cleared before the call, so a callback that closes the popup again does
        // not run a second time.
        auto callback = std::move(m_closeCallback);
        m_closeCallback = nullptr;
        callback();
    }
    if (fw::UIManager::i()->hasPopupScreen())
        fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(keep));
    lobbyAfterClose();
}

void Profile::pressPlay() {
    // Read before the current game is destroyed. With no room unlocked it is 0: no room is
    // started, but the popup still closes.
    const std::int32_t room = highestRoomId();
    auto keep = shared_from_this();
    if (m_services.destroyGameToNull) m_services.destroyGameToNull();
    if (m_services.playRoom && room > 0) m_services.playRoom(room);
    if (m_closeCallback) {
        auto callback = std::move(m_closeCallback);
        m_closeCallback = nullptr;
        callback();
    }
    if (fw::UIManager::i()->hasPopupScreen())
        fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(keep));
    lobbyAfterClose();
    // Unlike pressClose, this also clears the other popups, so none stays over the room being
    // started.
    fw::UIManager::i()->removeAllPopupScreens();
}

void Profile::destroy() {
    if (m_destroyed) return;
    // Set at the start, so a destroy called again from one of the steps below returns at once.
    m_destroyed = true;
    m_buildLife.reset();
    // Goes before the pages and the base class's teardown, because its destructor still takes a
    // clip off the board.
    m_jewels.reset();
    m_collections.reset();
    m_powerUps.reset();
    m_smileys.reset();
    if (m_avatar) m_avatar->destroy();
    if (m_roomIcon) m_roomIcon->destroy();
    m_avatar.reset();
    m_roomIcon.reset();
    m_profilePage.reset();
    m_collectionsPage.reset();
    m_powerUpsPage.reset();
    m_smileysPage.reset();
    // From here the tab methods return early, should someone still hold the popup and call them.
    m_built = false;
    fw::BingoUIScreen::destroy();
}

} // namespace profile
