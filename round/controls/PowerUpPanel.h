#pragma once
// The in-room power-up panel: special daubs charge its energy meter; a full
// meter asks the room for a power-up, the granted one is offered on the
// ready button, firing it tells the room and starts the room's cool-down,
// after which the meter charges again. With no power-ups left it offers a
// pack for coins. The panel never changes cards: the play world applies a
// fired power-up's effect when the room accepts it.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/MovieClip.h"
#include "runtime/tween/Tweener.h"

namespace bingo::round {

// The first pack of the game data's `powerUpPackages`.
struct PowerUpPackage {
    std::string id;
    std::string priceText; // `price_coins` as written, for the button
    int price = 0;
    int amount = 0;
};

// What the panel needs of the room, the play world and the wallet. Missing
// hooks answer as nothing: no energy, no cool-down, nothing sent.
struct PowerUpPanelHooks {
    // The play world's release counter (`countRelease`).
    std::function<int()> countRelease;
    std::function<void(int)> setCountRelease;
    // The room's `matchToTips` and `coolDown` (seconds).
    std::function<int()> matchToTips;
    std::function<int()> coolDown;
    std::function<std::string()> roomType;
    // `activePowerUp` of the power-up stock: the id on offer.
    std::function<std::string()> activePowerUp;
    std::function<void(const std::string& id)> setActivePowerUp;
    // The room's messages.
    std::function<void()> requestPowerUp;
    std::function<void(const std::string& id, int column)> sendActivePowerUp;
    std::function<void()> updatePowerUps;
    // The panda-room tutorial runs: nothing is asked or sent.
    std::function<bool()> pandaTutorial;
    // The tutorial's fixed power-up (`getFakePowerUp`).
    std::function<std::string()> fakePowerUp;
    // Auto mode's power-upper is enabled: the column is drawn at random.
    std::function<bool()> autoPowerUpper;
    std::function<int()> randomColumn; // 0..4
    std::function<void(const std::string& sound)> playSound;
    std::function<void(const std::string& key, int value)> conversion;
    std::function<void(const std::string& event, const std::map<std::string, std::string>& fields)> track;
    std::function<std::string(const std::string& id)> text; // locale, without the "IDS_TAVI_" prefix
    // Pack purchase.
    std::function<PowerUpPackage()> package;
    std::function<int()> coins;
    std::function<void(const std::string& thing)> noMoney;
    std::function<void(const std::string& item, std::function<void()> bought, std::function<void()> failed)>
        buyCoinItems;
    // Adds the pack's power-ups (the service drew them in the in-game
    // manner); the count of each id added.
    std::function<std::map<std::string, int>(int amount)> addPack;
    std::function<int()> level;
    std::function<void()> forceSave;
    std::function<void()> refreshCoins;
    std::function<void()> refreshTopBar;
    // The panel's clip is missing.
    std::function<void(const std::string& text, int closeMs)> assetFail;
    std::function<void()> leaveRoom;
};

class PowerUpPanel : public rt::EventDispatcher {
public:
    static constexpr unsigned STATE_ENERGY = 0;
    static constexpr unsigned STATE_ACTIVE = 1;
    static constexpr unsigned STATE_COUNDOWN = 2;
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* CLIP = "powerUpPanel";
    static constexpr const char* ASSET_FAILURE = "Error loading PowerUp Panel";
    static constexpr int ASSET_FAILURE_MS = 5000;
    static constexpr double FILL_S = 0.5;
    static constexpr double ARROW_FIRST_MS = 5000;
    static constexpr double ARROW_SHOW_MS = 5000;
    static constexpr double ARROW_NEXT_MS = 20000;
    static constexpr double READY_AFTER_PURCHASE_MS = 200;

    // `clip` none: the panel is made from the "ingameUI" library.
    PowerUpPanel(rt::Loop& loop, PowerUpPanelHooks hooks, std::shared_ptr<rt::MovieClip> clip = nullptr);
    ~PowerUpPanel() override;
    PowerUpPanel(const PowerUpPanel&) = delete;
    PowerUpPanel& operator=(const PowerUpPanel&) = delete;

    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }

    void addEnergy();
    void getPowerUpServer();
    void enablePowerUp();
    void hideWaiting();
    void usePowerUp();
    void timePowerUp();
    void showBuyPowerUp(int total = 0);
    void showExtraColor();
    void showFlashThunder();
    void togglePowerUpAnimInfo(bool visible, const std::string& powerUpType = "");
    void reset();
    // The buy button's click.
    void buyPowerUps();

    unsigned state() const { return m_state; }
    unsigned useCount() const { return m_useCount; }
    int columExtraColor() const { return m_column; }
    bool buying() const { return m_buying; }
    bool fillPending() const { return m_fill != 0; }
    std::function<void()> usePowerCallBack;
    // The animations in progress: the intro's completion hides the banner.
    void setCurAnimation(std::shared_ptr<rt::EventDispatcher> animation);
    void setCurFallAnimation(std::shared_ptr<rt::EventDispatcher> animation);
    const std::shared_ptr<rt::EventDispatcher>& curAnimation() const { return m_curAnimation; }

    // The banner name of a power-up id ("Double Daub"); the id itself when
    // it has none.
    static std::string bannerName(const std::string& id);

    // The named parts, for tests and the room screen.
    std::shared_ptr<rt::DisplayObject> part(const std::string& name) const;
    std::shared_ptr<rt::MovieClip> meter() const { return m_meter; }
    std::shared_ptr<rt::MovieClip> coolDownClip() const { return m_coolDown; }
    std::shared_ptr<rt::MovieClip> icons() const { return m_icons; }
    std::shared_ptr<rt::MovieClip> letter() const { return m_letter; }

private:
    void bind();
    void show(const std::shared_ptr<rt::DisplayObject>& o, bool on) const;
    bool visible(const std::shared_ptr<rt::DisplayObject>& o) const;
    void rayOnTop();
    void rayUnderBanner();
    void removeRay();
    void tweenFrame(const std::shared_ptr<rt::MovieClip>& clip, int frame, double seconds, rt::Ease ease,
                    std::function<void()> done, rt::TweenId& id);
    void scheduleArrow(double ms);
    void cancelArrow();
    void finishCoolDown();
    void sound(const std::string& id) const {
        if (m_hooks.playSound) m_hooks.playSound(id);
    }

    rt::Loop& m_loop;
    rt::Tweener m_tweener;
    PowerUpPanelHooks m_hooks;
    std::shared_ptr<rt::MovieClip> m_content;
    std::shared_ptr<rt::DisplayObjectContainer> m_buyArea;
    std::shared_ptr<rt::DisplayObject> m_buyBtn, m_arrow, m_ray, m_charging, m_full, m_waiting;
    std::shared_ptr<rt::MovieClip> m_coolDown, m_meter, m_flash, m_ready, m_icons, m_letter, m_bannerIcons;
    std::shared_ptr<rt::DisplayObjectContainer> m_banner;
    std::shared_ptr<rt::EventDispatcher> m_curAnimation, m_curFallAnimation;
    rt::ListenerId m_animationListener = 0;
    unsigned m_state = STATE_ENERGY;
    unsigned m_useCount = 0;
    int m_column = -1;
    bool m_buying = false;
    rt::TweenId m_fill = 0, m_meterTween = 0, m_coolTween = 0;
    rt::TimerId m_arrowTimer = 0, m_readyTimer = 0;
    rt::Lifetime m_life;
};

} // namespace bingo::round
