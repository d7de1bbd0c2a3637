#pragma once
// The screen object of a bingo room: it builds and orders the in-room
// panels, turns the room's messages into panel updates, carries the
// player's round from the purchase panel through the cards to the round-over
// overlay and the summary, and keeps the round's state for the panels and
// the summary. It lives from the room connection until the player leaves,
// and is reused from one round and room to the next.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framework/templates/GameWorld.h"
#include "round/engine/RoomProtocol.h"
#include "round/cards/BackGroundAnimation.h"
#include "round/cards/BlackOutMsg.h"
#include "round/cards/FourCards.h"
#include "round/cards/DownloadedDaubArt.h"
#include "round/cards/FourCardsView.h"
#include "round/cards/LineBalls.h"
#include "round/cards/LineBallsView.h"
#include "round/cards/MegaCardAlert.h"
#include "round/cards/ResumeView.h"
#include "round/cards/ReadyGo.h"
#include "round/cards/RoomPanel.h"
#include "round/cards/RoundOver.h"
#include "round/controls/AchievementCounters.h"
#include "round/chat/Chat.h"
#include "round/controls/BuyCard.h"
#include "round/controls/BuyCardPanel.h"
#include "round/controls/AutoModeDauber.h"
#include "round/controls/Compensation.h"
#include "round/controls/PowerUpPanel.h"
#include "round/cards/PowerUpAnimation.h"
#include "round/controls/Lottery.h"
#include "round/controls/LotteryArt.h"
#include "round/controls/RoundCountdown.h"
#include "round/controls/Winners.h"
#include "round/controls/WinnersView.h"
#include "round/engine/Room.h"
#include "round/world/RoomTutorialHooks.h"
#include "round/world/RoomWidgets.h"
#include "round/world/RoundFlowHooks.h"
#include "round/world/SpecialRoomHooks.h"
#include "round/world/WorldServices.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"

namespace bingo::round {

class SpecialPoints;

class BingoWorld final : public fw::GameWorld, public RoomWorld {
public:
    static constexpr double FADE_IN_WEB_S = 3.5;
    static constexpr int NO_SPARKLE_ROOM_ID = 14;
    static constexpr double FADE_IN_MOBILE_S = 1.0;
    static constexpr double FADE_IN_MOBILE_DELAY_S = 0.7;
    static constexpr double RESET_RETRY_MS = 1000;
    static constexpr double PANEL_FADE_MS = 900;
    static constexpr double CARDS_AFTER_MS = 1000;
    static constexpr double ROUND_OVER_AFTER_MS = 1300;
    static constexpr double WIDE_PHONE_X = 88;
    static constexpr int FIRST_SPECIAL_ROOM_ID = 300;
    static constexpr double PATTERN_WIN_AFTER_MS = 1000;
    static constexpr double PATTERN_CARDS_GO_MS = 2000;

    // The layers of the world, by name.
    static constexpr const char* BUY_CARDS = "buyCards";
    static constexpr const char* LINE_BALLS = "lineBalls";
    static constexpr const char* RESUME = "resume";
    static constexpr const char* ROOM_PANEL = "roomPan";
    static constexpr const char* READY_GO = "readyGo";
    static constexpr const char* BLACKOUT_MSG = "blackOutMsg";
    static constexpr const char* ROUND_OVER = "roundOver";
    static constexpr const char* POWER_UP_PANEL = "powerUpPanel";
    static constexpr const char* WINNERS = "winners";
    static constexpr const char* SETTINGS_BOX = "settingsBox";
    static constexpr const char* CHAT = "chat";
    static constexpr const char* FOUR_CARDS = "fourCards";
    static constexpr const char* BACKGROUND = "backGroundAnimation";
    static constexpr const char* LOTTERY = "lottery";

    BingoWorld(Room& room, rt::Loop& loop, WorldServices services);
    ~BingoWorld() override;

    // ---- RoomWorld ----
    void fadeIn() override;
    void updateCards(int count) override;
    void updateBingoLeft(int left) override;
    // Lines are dropped on phones and while a special room's tutorial shows.
    void updateMsgChat(const std::string& id, const std::string& name, const std::string& text,
                       const std::string& colour) override;
    void updatePlayers(int count) override;
    void lobbyVisible(bool visible) override;
    void reset() override;
    void autoBuyCard() override {
        if (!specialTutorial()) m_options.optionBuyClickInstant();
    }
    void resetWinners() override {
        if (!specialTutorial()) resetWinnersBoard();
    }
    void preStartGame() override;
    void setNumbers(int card, const std::string& numbers) override;
    void setCardItem(int card, const std::string& item) override;
    void setCardThunders(int card, const std::string& thunder, const std::string& doubleThunder) override;
    void setRandomSeed(unsigned seed) override;
    void updateBingoBall(int number) override;
    void addWinner(const std::vector<std::string>& winners) override {
        if (specialTutorial()) return;
        if (m_winnersView) m_winnersView->addWinner(winners);
        else m_winners.addWinner(winners);
    }
    void confirmBingo(int card, bool valid, const std::vector<std::string>& patterns) override;
    void preconfirmBingo(int card, bool isBingo) override;
    void bingoGaveItem(int /*card*/, const std::string& item) override { m_bingoItems.push_back(item); }
    void tellSpecialPanda(int card, const std::string& key) override;
    void tellRoundItems(const std::vector<std::string>& given, const std::vector<std::string>& judged) override {
        m_roundItemsTold = RoundItems{given, judged};
    }
    void updateStartEndPath(int card, int startRow, int startColumn, int endRow, int endColumn, int pet) override;
    // The pet endings the round's end waits for.
    int runningPetEndings() const;
    void setPandaBoard(int card, const std::string& colours, int x1, int y1, int x2, int y2) override;
    void refusePandaBoard(int card) override;
    void updatePandaBingo(int card, bool isBingo) override;
    void selectCardNumber(int card, int number, bool selected) override;
    void endGame(bool byServer) override;
    void optionsReset() override;
    // The extra-balls offer is due: it opens over the world (not while a
    // special room's tutorial runs) and ends in the summary.
    void showLottery() override;
    void extraBallsTold(bool accepted, const std::vector<int>& numbers) override {
        if (m_lottery) m_lottery->told(accepted, numbers);
    }
    void resetTimer() override;
    void resetPanelTimer() override { m_countdown.resetTimer(); }
    bool hasCardHolder() const override { return m_fourCards != nullptr; }
    bool hasCard(int card) const override;
    bool holderHasBingo() const override { return m_fourCards && m_fourCards->doBingo(); }
    bool holderAllPressed() const override { return m_fourCards && m_fourCards->allPressed(); }
    int calledBallCount() const override { return static_cast<int>(m_lineBalls.allBalls().size()); }
    void setPowerUpNumbers(const std::vector<std::string>& results) override;
    void cardsBought(bool accepted, int cards, int paid) override { m_options.roomAnswered(accepted, cards, paid); }
    void showPatternPopup(const std::string& ids) override;
    // ---- power-ups (round/world/PowerUpEffects.cpp) ----
    void animationPowerUp(const std::string& id) override;
    void enablePowerUp() override;
    void showBuyPowerUp(int stock) override;
    std::shared_ptr<PowerUpAnimation> getAnimationIntro(const std::string& clip, double x = 0, double y = 0,
                                                        double scale = 1);
    std::shared_ptr<PowerUpAnimation> getAnimationFall(const std::string& clip, double x, double y,
                                                       std::function<void()> callback, double delayMs);
    void getAnimationThunder(double x, double y, const std::function<void()>& callback);
    void specialAnimation(const std::string& special, int card, double x, double y);
    // A card's cell (card index, cell index) on the world's display; (0, 0)
    // without the cards' drawing.
    std::pair<double, double> cellPlace(int card, int cell) const;
    void showFlashThunder();
    // Where a cell's reward animation goes on a screen class.
    static FallPlacement fallPlacement(const std::string& clip, double x, double y, bool mobile, bool forceRetina,
                                       bool hd);
    PowerUpPanel* powerUpPanel() const { return m_powerUpPanel.get(); }
    const PowerUpUses& powerUpUses() const { return m_powerUpUses; }
    int totalPowerUpsUsed() const { return m_powerUpUses.total(); }
    int differentPowerUpsUsed() const { return m_powerUpUses.different(); }
    bool doublePayout() const { return m_doublePayout; }
    bool doubleXp() const { return m_doubleXp; }
    void changePattern(int card, int patternId) override;
    // The cards drawn again after a change made from outside the round (the
    // tutorial's pattern highlights).
    void redrawCards() { notify(); }

    // ---- swipe tutorial and Back key (round/world/SwipeTutorial.cpp) ----
    // The device's Back key.
    static constexpr unsigned BACK_KEY_CODE = 16777238;
    // Opens the swipe tutorial's intro on a phone (never an iPad) when the
    // tutorial allows it or `force`, it was never done, its intro was not
    // shown in this run and a play world exists.
    static void tryToDisplaySwipeTutorial(bool force = false);
    static bool swipeHostessDisplayed() { return s_swipeHostessDisplayed; }
    // A new run of the application: the intro may show again.
    static void forgetSwipeHostess() { s_swipeHostessDisplayed = false; }
    // The play world that exists now, none between rooms.
    static BingoWorld* current() { return s_current; }
    // The swipe tutorial's demo cards: `cards` cards of random numbers that
    // never reach the room, over a fresh winners board and power-up panel.
    void addFourCardsSwipe(int cards);
    // Takes the demo cards off and brings the purchase panel back.
    void removeFourCardsSwipe();
    bool swipeTutorialShowing() const;
    // Four cards' numbers: per column c the numbers (c-1)*15+1 .. c*15
    // shuffled and the first five taken, column after column.
    static std::vector<std::string> swipeNumbers(std::mt19937_64& random);

    // ---- resets and teardown ----
    void softReset();
    void resetWithoutOptions();
    void destroy() override;
    void checkDepth();
    // Phones: the board on or off (not in the tutorial).
    void toggleResume();

    // ---- round flow ----
    void startGame();
    void checkEndGame();
    void showSummary();
    void updateSparkleAnim();

    // ---- bingos no claim reaches the room with (extra balls, console) ----
    // Count the card's bingo locally: true when one was counted; without one
    // the card and the board show a bad bingo.
    bool checkBingo(int card);
    bool checkBingoBlackout(int card);
    // An extra ball landed on one of the card's instant-win cells: its next
    // local check is a bingo (until the next reset).
    void lotterySpecialWin(int card);
    void usedExtraBalls(bool used) { m_usedExtraBalls = used; }
    bool hasUsedExtraBalls() const { return m_usedExtraBalls; }
    bool wasLastBingoWithExtraBall() const { return m_wasLastBingoWithExtraBall; }
    // The card's collectible joins the round's collections.
    void addCollectible(int card);

    // ---- special rooms' claims ----
    // The pattern room's win animation is waiting for its delay or playing.
    bool patternAnimating() const { return m_patternAnimating; }
    // The pattern room's patterns won this round, first ids of each bingo.
    const std::vector<int>& patternIdsWon() const { return m_patternIdsWon; }
    // The items the round's confirmed bingos gave, as the service told them.
    const std::vector<std::string>& bingoItems() const { return m_bingoItems; }
    // The summary's items the service judged this round; none when it told none.
    const std::optional<RoundItems>& roundItemsTold() const { return m_roundItemsTold; }
    // The pattern, caterpillar, puppies or panda tutorial shows: the room's
    // figures, the end of the cards and the round's end are left to it.
    bool specialTutorial() const;
    // The tutorials the purchase panel's rules look at.
    PanelTutorials panelTutorials() const;
    // The purchase options, with the panel's slot-machine and store buttons,
    // shown for the next round's choice (the summary) or hidden.
    void cardsAreVisible(bool visible);
    // The panda room's board of a card for the next card holder: its colour
    // text and its pandas' positions "x1,y1,x2,y2".
    std::pair<std::string, std::string> pandaBoard(int card) const;

    // The header, the phone settings box, the phone profile box and the
    // hostess with the panel's side buttons; none when not made.
    RoomPanel* header() const { return m_header.get(); }
    SettingsBox* settingsBox() const { return m_settings.get(); }
    ProfileBox* profileBox() const { return m_profile.get(); }
    PanelHostess* hostess() const { return m_hostess.get(); }
    // The device's back key in a room.
    void backKey();
    // The extra-balls offer on show, none otherwise (round/world/WorldExtraBalls.cpp).
    Lottery* lottery() const { return m_lottery.get(); }
    LotteryArt* lotteryArt() const { return m_lotteryArt.get(); }

    // The chat box (web builds only; null on phones).
    Chat* chat() const { return m_chat.get(); }
    // The smiley panel opened: the chat box comes to the front of the play area.
    void showSmileyPanel() { raise(CHAT); }

    // ---- state ----
    bool gameStarted() const { return m_gameStarted; }
    // The height of the shell's bar kept free over the room.
    double topInset() const { return m_services.topInset; }
    bool endsByServer() const { return m_endsByServer; }
    int countRelease() const { return m_countRelease; }
    void setCountRelease(int v) { m_countRelease = v; }
    int currentBingos() const { return m_currentBingos; }
    int boughtCards() const { return m_options.boughtCards(); }
    const std::vector<int>& allBalls() const { return m_lineBalls.allBalls(); }
    const std::vector<std::string>& collections() const { return m_collections; }
    // An item the round won outside the cards' drops (the panda room's
    // special panda freed in the extra balls).
    void addCollectionItem(const std::string& key) { m_collections.push_back(key); }
    const std::vector<int>& patternIds() const { return m_patternIds; }
    int players() const { return m_players; }
    int cardsInPlay() const { return m_cardsInPlay; }
    int bingosLeftShown() const { return m_bingosLeftShown; }
    int timerResets() const { return m_timerResets; }
    const std::array<std::string, 4>& numbers() const { return m_numbers; }

    BuyCard& options() { return m_options; }
    RoundCountdown& countdown() { return m_countdown; }
    Winners& winners() { return m_winners; }
    // The collection items the round placed on the player's cards.
    RoundCollectibles& collectibles() { return m_roundCollectibles; }
    WinnersView* winnersView() { return m_winnersView.get(); }
    Compensation& compensation() { return m_compensation; }
    LineBalls& lineBalls() { return m_lineBalls; }
    Resume* resume() { return m_resume.get(); }
    ReadyGo* readyGo() { return m_readyGo.get(); }
    LineBallsView& lineBallsView() { return *m_lineBallsView; }
    ResumeView* resumeView() { return m_resumeView.get(); }
    MegaCardAlert& megaCardAlert() { return *m_megaCardAlert; }
    BlackOutMsg* blackOutMsg() { return m_blackOutMsg.get(); }
    BackGroundAnimation* backGroundAnimation() { return m_backGround.get(); }
    RoundOver& roundOver() { return m_roundOver; }
    FourCards* fourCards() { return m_fourCards.get(); }
    // The world's own drawing of the card holder, none until cards show or
    // when the world does not draw them.
    FourCardsView* cardsView() { return m_cardsView.get(); }
    SpecialCardsView* specialCardsView() { return m_specialCardsView.get(); }
    // The world's own purchase panel on screen, none when it does not draw it.
    BuyCardPanel* purchasePanel() { return m_panel.get(); }
    Room& room() { return m_room; }
    // The layer of a panel, none when it is not made.
    std::shared_ptr<rt::Sprite> layer(const std::string& name) const;
    bool shown(const std::string& name) const;
    // The names of the world's children, bottom first.
    std::vector<std::string> displayOrder() const;
    // A card holder is on show and the world draws it: the layer to draw in.
    std::function<void(FourCards& holder, rt::Sprite& layer)> holderMade;  // optional: a test driver's view; nothing else watches
    std::function<void()> changed;
    // The test driver's view of a called ball, after the world took it.
    std::function<void(int ball)> ballShown;  // optional: a test driver's view; nothing else watches

    std::function<void()> startCallBack, bingoCallBack, bingoAniEndCallBack;

private:
    // The world's transparency goes to `alpha` after `delayS` over
    // `durationS` (round/world/WorldFade.cpp); stopFade leaves it where it is.
    void fadeTo(double alpha, double delayS, double durationS);
    void stopFade();
    // One layer's transparency goes from where it is to `alpha` over
    // `durationS`, as one of the round's start steps (cancelled with them).
    // Without a tween engine it jumps there after the same time.
    std::uint64_t fadeLayer(const std::shared_ptr<rt::DisplayObject>& target, double alpha, double durationS);
    void stopLayerFade(std::uint64_t& fade);
    // Phones: the swipe between card pairs over the drawn holder
    // (round/world/CardSwipe.cpp).
    void listenCardSwipe();
    void stopCardSwipe();
    // The purchase panel's swipe path and the holder's first switch to the
    // lower pair, which moves the swipe tutorial on (round/world/CardSwipe.cpp).
    void wireSwipePurchase(BuyCardHooks& hooks);
    void listenFirstSwitch();
    // Once per stage that has no key handler yet; it outlives the world.
    void installBackKey();
    void init();
    BuyCardHooks buyHooks();
    WinnersHooks winnersHooks();
    void makeWinnersBoard();
    void resetWinnersBoard();
    CountdownHooks countdownHooks();
    void resetOptions();
    std::shared_ptr<rt::Sprite> makeLayer(const char* name);
    void add(const char* name);
    void remove(const char* name);
    void pressableStrip();
    void raise(const char* name);
    void showHideBlackOut();
    bool roundOverDefers(void (BingoWorld::*again)());
    void putPanelBack();
    void removeFourCards();
    void removeOptions();
    void showFourCards();
    void replayStartBalls();
    bool cardsCanShow() const;
    // The start's and the end's steps beyond the room (round/world/WorldRoundFlow.cpp).
    bool outsideTutorials() const;
    void trackGamePage();
    void trackRoundStart(int price, int cards);
    void tournamentRoundStarts();
    void endRoundWithCards();
    void leaveAfterTutorialRound();
    void showRoundOver();
    void log(const std::string& line) const;
    void notify() const {
        refreshCardsView();
        if (changed) changed();
    }
    // The world's own drawing of its panels (round/world/WorldPanels.cpp).
    void makeCardsView(rt::Sprite& layer);
    // Each card that hides an item asks for its picture; the drawn card
    // shows it over its centre cell once loaded.
    void loadCollectiblePictures();
    void makePurchasePanel();
    // The layout's places of the chat, the winners board and the power-up
    // panel (round/world/RoomLayout.h); on the web the world below the top bar.
    void placePanels();
    void refreshCardsView() const;
    void cancelStartSteps();
    void hideReadyGo();
    void makeBallDisplays();
    void makeChat();
    // The header, the settings box and the panel's widgets (round/world/RoomWidgets.cpp).
    void makeRoomWidgets();
    void makePanelWidgets();
    void makeResume();
    void makePowerUpPanel();
    void resetPowerUps();
    void wirePowerUps(FourCardsSetup& setup);
    // The room's daub art for the single-daub animation; none outside a room.
    std::function<std::shared_ptr<rt::DisplayObject>()> singleDaubArt();
    void keepAnimation(const std::shared_ptr<PowerUpAnimation>& animation);
    bool autoMode() const { return m_services.autoModeOn && m_services.autoModeOn(); }
    void resetBallDisplays();
    BallVoice ballVoice();
    std::optional<std::uint32_t> daubColour() const;
    // The local checks' verdict on a card (round/world/LocalClaims.cpp).
    struct LocalClaim {
        bool bingo = false;
        bool instantWinOnly = false; // the instant-win flag alone made it a bingo
        std::vector<std::string> pattern;
    };
    LocalClaim localClaim(int card, bool blackout);
    bool countLocalBingo(int card, const LocalClaim& claim, bool blackout);
    // The description a confirmed bingo is read against, and whether it is
    // the room's own.
    std::pair<std::string, bool> claimDescription() const;
    // The pattern room's win: the animation of the round's first pattern id.
    void playPatternWin(bool afterDelay, bool recordWon);
    // The panda room's new card holder takes the stored boards.
    void handPandaBoards();
    void pandaBoardCame(int card);
    RoundPowerUps powerUpsUsed() const;
    // The extra-balls offer's view of the world, and its end.
    LotteryHooks lotteryHooks();
    void dropLottery();
    // Auto mode's view of the round's cards (round/world/WorldAutoMode.cpp).
    void giveCardsToAutoMode();
    void offerAutoMode();
    bool autoDaub(int ball);
    void countBingoAchievements();

    Room& m_room;
    rt::Loop& m_loop;
    WorldServices m_services;
    // Made before the panels, which draw into them.
    std::vector<std::pair<std::string, std::shared_ptr<rt::Sprite>>> m_layers;
    Compensation m_compensation;
    BuyCard m_options;
    std::unique_ptr<BuyCardPanel> m_panel; // shows m_options
    RoundCountdown m_countdown;
    LineBalls m_lineBalls;
    std::unique_ptr<Resume> m_resume;
    std::unique_ptr<ReadyGo> m_readyGo;
    std::unique_ptr<Chat> m_chat;
    std::unique_ptr<PowerUpPanel> m_powerUpPanel;
    std::vector<std::shared_ptr<PowerUpAnimation>> m_powerUpAnimations;
    std::vector<std::unique_ptr<SpecialPoints>> m_specialPoints;
    PowerUpUses m_powerUpUses;
    bool m_doublePayout = false;
    bool m_doubleXp = false;
    std::unique_ptr<RoomPanel> m_header;
    std::unique_ptr<SettingsBox> m_settings;
    std::unique_ptr<ProfileBox> m_profile;
    std::unique_ptr<PanelHostess> m_hostess;
    std::unique_ptr<LineBallsView> m_lineBallsView;
    std::unique_ptr<ResumeView> m_resumeView;
    std::unique_ptr<WinnersView> m_winnersView;
    std::unique_ptr<MegaCardAlert> m_megaCardAlert;
    std::unique_ptr<BlackOutMsg> m_blackOutMsg;
    std::unique_ptr<BackGroundAnimation> m_backGround;
    Winners m_winners;
    RoundOver m_roundOver;
    std::unique_ptr<FourCards> m_fourCards;
    std::unique_ptr<FourCardsView> m_cardsView; // drawn from m_fourCards, so dropped first
    std::unique_ptr<SpecialCardsView> m_specialCardsView; // drawn over m_cardsView, so dropped before it
    std::unique_ptr<AutoModeCards> m_autoCards; // auto mode's view of m_fourCards
    std::unique_ptr<LotteryArt> m_lotteryArt;
    // A view that draws nothing, for worlds that draw no panels.
    std::unique_ptr<LotteryView> m_lotteryQuietView;
    std::unique_ptr<Lottery> m_lottery;
    RoundCollectibles m_roundCollectibles;
    // The swipe tutorial's demo cards carry none; they keep the round's own untouched.
    RoundCollectibles m_swipeCollectibles;
    std::mt19937_64 m_random{20261231};

    std::array<bool, 4> m_lotterySpecialWin{};
    bool m_usedExtraBalls = false;
    bool m_wasLastBingoWithExtraBall = false;
    bool m_gameStarted = false;
    bool m_endsByServer = false;
    bool m_canChangeRounds = true;
    bool m_awaitingNumbers = false;
    int m_countRelease = 0;
    int m_currentBingos = 0;
    std::array<std::string, 4> m_numbers{};
    std::array<std::string, 4> m_cardItems{}; // the service's items of this start's cards
    // ... and their thunder cells (cell index, kind); none: the card draws them.
    std::array<std::optional<std::vector<std::pair<int, std::string>>>, 4> m_cardThunders{};
    unsigned m_randomSeed = 0;
    std::vector<int> m_patternIds;
    std::vector<int> m_patternIdsWon;
    std::vector<std::string> m_bingoItems;
    std::optional<RoundItems> m_roundItemsTold;
    std::unique_ptr<PatternAnimation> m_patternAnimation;
    bool m_patternAnimating = false;
    std::array<std::pair<std::string, std::string>, 4> m_pandaBoards{};
    // Whether each card's board (or its refusal) came this round.
    std::array<bool, 4> m_pandaBoardIn{};
    std::vector<std::string> m_collections;
    bool m_activeBingoLeft = true;
    bool m_helpBingoLeft = true;
    int m_bingosLeftShown = 0;
    int m_players = 0;
    int m_cardsInPlay = 0;
    int m_timerResets = 0;
    bool m_destroyed = false;
    rt::TimerId m_panelRemoval = 0, m_showCards = 0;
    std::uint64_t m_panelFade = 0, m_holderFade = 0; // the start's layer fades
    std::function<void()> m_stopCardSwipe;
    // This holder's switch has shown the lower pair (the swipe tutorial
    // hears of the first time only).
    bool m_switchedDown = false;
    rt::Lifetime m_switchLife; // the listener on the drawn holder's switch
    std::uint64_t m_fade = 0;   // the fade tween
    rt::TimerId m_fadeEnd = 0;  // its end without a tween engine
    rt::Lifetime m_fadeLife;
    static inline bool s_swipeHostessDisplayed = false;
    static inline BingoWorld* s_current = nullptr;
    rt::Lifetime m_roundSteps; // the delayed steps of one round's start and end
    rt::Lifetime m_life;
};

} // namespace bingo::round
