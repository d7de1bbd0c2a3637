#pragma once
// The top object of a game on the framework: one container owning the
// background, play-world and interface layers (bottom to top), the letterbox
// scaling of the last two on devices, and the background operations. The
// main game object derives from it.
#include <functional>
#include <memory>
#include <vector>

#include "framework/templates/TemplateGame.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/Sprite.h"

namespace bingo {

// A play world of this game: the framework's play world that reports the
// end of its level and knows how many levels there are.
class GameWorld : public fw::PlayWorld, public rt::EventDispatcher {
public:
    static constexpr const char* LEVEL_LOSE = "LevelLose";
    static constexpr const char* LEVEL_WIN = "LevelWin";
    virtual int getLevelCount() const = 0;
    virtual std::shared_ptr<rt::DisplayObject> view() = 0;
    virtual void destroy() = 0;
};

// What the level flow needs of the player's save.
class GameSave {
public:
    virtual ~GameSave() = default;
    virtual int levelCompleted() const = 0;
    virtual void setLevelCompleted(int level) = 0;
    // -1 when no prize is stored.
    virtual int levelPrize(int level) const = 0;
    virtual void setLevelPrize(int level, int prize) = 0;
    virtual int helpPageShown() const = 0;
    virtual void setHelpPageShown(int count) = 0;
    virtual void addMoney(int amount) = 0;
    virtual void save() = 0;
};

struct Letterbox {
    double scaleX = 1;
    double scaleY = 1;
    double xOffset = 0;
    double yOffset = 0;
};

// The design size fitted into the stage: uniform and centred, except on a
// retina iPad, where it is stretched to fill and keeps no offsets.
Letterbox letterbox(double stageWidth, double stageHeight, double designWidth, double designHeight, bool retinaIpad);

class Game : public fw::TemplateGame {
public:
    Game();
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    const std::shared_ptr<rt::Sprite>& root() const { return m_root; }
    const std::shared_ptr<rt::Sprite>& uiContainer() const { return m_uiContainer; }
    const std::shared_ptr<rt::Sprite>& gameContainer() const { return m_gameContainer; }
    const std::shared_ptr<rt::Sprite>& bgContainer() const { return m_bgContainer; }

    std::uint32_t gameWidth = 760;
    const Letterbox& scaling() const { return m_scale; }
    // Devices: scales and offsets the play-world and interface layers.
    // A device background then covers the design area, whatever its size.
    void applyLetterbox(double stageWidth, double stageHeight, double designWidth, double designHeight, bool retinaIpad);

    // The splash gate, one of the two gates to the first screen: open once
    // the splash sequence is over, or as the start-up chain begins when no
    // splash is shown. It only ever opens.
    bool splashCompleted() const { return m_splashCompleted; }
    void openSplashGate() { m_splashCompleted = true; }

    void changeBackGround(std::shared_ptr<rt::BitmapData> bitmap, bool device);
    void removeBackGround();

    // The level flow of a game on the framework: the play world made for a
    // level chosen on the level selection, redone by the retry buttons.
    // optional: without a class createGameWorld makes no world and a retry finds none to redo; the bingo game has no levels and replaces this flow (its level selection is the lobby, its rooms build their play world through the room link)
    std::function<std::unique_ptr<GameWorld>(int level)> gameWorldClass;
    std::vector<int> helpPagesArray;
    void setSave(GameSave* save) { m_save = save; }
    GameWorld* gameWorld() override { return m_gameWorld.get(); }
    void createGameWorld(int level = 1) override;
    void destroyGame() override;
    void startGame() override;
    int levelPrize(int level) const override { return m_save ? m_save->levelPrize(level) : -1; }
    virtual void onLevelLose();
    virtual void onLevelWin();
    virtual void onHelpComplete();
    virtual void moneyCheat(int money = 10000);

protected:
    std::shared_ptr<rt::Sprite> m_root = rt::make<rt::Sprite>();
    std::shared_ptr<rt::Sprite> m_bgContainer = rt::make<rt::Sprite>();
    std::shared_ptr<rt::Sprite> m_gameContainer = rt::make<rt::Sprite>();
    std::shared_ptr<rt::Sprite> m_uiContainer = rt::make<rt::Sprite>();
    Letterbox m_scale;
    // The design size of the last letterbox (0: none applied yet).
    double m_designWidth = 0, m_designHeight = 0;
    GameSave* m_save = nullptr;
    bool m_splashCompleted = false;
    std::unique_ptr<GameWorld> m_gameWorld;
    rt::ListenerId m_loseListener = 0;
    rt::ListenerId m_winListener = 0;
};

} // namespace bingo
