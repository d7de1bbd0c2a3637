#pragma once
// The per-room statistics the collection award conditions read: one value
// per statistic and room in the save attribute "achievements", the
// condition-kind vocabulary, and the summary's event that changes them.
// Reading an absent value stores its default without asking for a save;
// every change asks for one (the save is debounced, so a bingo's dozen
// changes cost one write).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "service/Save.h"

namespace eco {

struct AchievementClock {
    // Unix seconds of the server clock: weekdays and month days follow it.
    std::function<double()> nowSeconds;
    // The start of the current UTC day of the server clock.
    std::function<double()> todayStamp;
    // fw::TimeStamp's utcTime and todayTime.
    static AchievementClock standard();
};

class Achievements {
public:
    // The condition kinds.
    static constexpr const char* CONDITION_1PLACE = "1Place";
    static constexpr const char* CONDITION_INSTANTWIN = "InstantWin";
    static constexpr const char* CONDITION_BINGOBEFOREBALL = "BingoBeforeBall";
    static constexpr const char* CONDITION_EARNXP = "EarnXP";
    static constexpr const char* CONDITION_EARNCOINS = "EarnCoins";
    static constexpr const char* CONDITION_USEAMOUNTPOWERUPS = "UseAmountPowerUps";
    static constexpr const char* CONDITION_AMOUNTBINGOS = "AmountBingos";
    static constexpr const char* CONDITION_OPENGIFTBOXES = "OpenGiftBoxes";
    static constexpr const char* CONDITION_PLAYCARDS = "PlayCards";
    static constexpr const char* CONDITION_LEVELUP = "LevelUp";
    static constexpr const char* CONDITION_BINGOSINONEROUND = "BingosInOneRound";
    static constexpr const char* CONDITION_BINGOSCENTER = "BingosCenter";
    static constexpr const char* CONDITION_PLAYROOMDAYS = "PlayRoomDays";
    static constexpr const char* CONDITION_PLAYROOMSATURDAYS = "PlayRoomSaturdays";
    static constexpr const char* CONDITION_BINGOSCORNER = "BingosCorner";
    static constexpr const char* CONDITION_BINGOSB = "BingosB";
    static constexpr const char* CONDITION_BINGOSI = "BingosI";
    static constexpr const char* CONDITION_BINGOSN = "BingosN";
    static constexpr const char* CONDITION_BINGOSG = "BingosG";
    static constexpr const char* CONDITION_BINGOSO = "BingosO";
    static constexpr const char* CONDITION_BINGOSHORIZONTAL = "BingosHorizontal";
    static constexpr const char* CONDITION_BINGOSTHUNDER = "BingosThunder";
    static constexpr const char* CONDITION_WINXBINGOSWEEKEND = "WinXBingosWeekend";
    static constexpr const char* CONDITION_WINXBINGOSMONDAYS = "WinXBingosMondays";
    static constexpr const char* CONDITION_WINXBINGOSLAST5DAYSM = "WinXBingosLast5DaysM";
    static constexpr const char* CONDITION_WINXBINGOSFIRST3DAYSW = "WinXBingosFirst3DaysW";
    static constexpr const char* CONDITION_USEXPOWERUPSWEEKEND = "UseXPowerUpsWeekend";
    static constexpr const char* CONDITION_USEXPOWERUPSMONDAY = "UseXPowerUpsMonday";
    static constexpr const char* CONDITION_USEXPOWERUPSLAST5DAYSM = "UseXPowerUpsLast5DaysM";
    static constexpr const char* CONDITION_USEXPOWERUPSFIRST3DAYSW = "UseXPowerUpsFirst3DaysW";
    static constexpr const char* CONFITION_BINGOINLASTPLACE = "BingoInLastPlace";
    static constexpr const char* CONDITION_BINGOWITHOUTPOWERUP = "BingoWithoutPowerUp";
    static constexpr const char* CONDITION_USEXDIFFERENTPOWERUPS = "UseXDifferentPowerUps";
    static constexpr const char* CONDITION_WINXBINGOSDOUBLEDAUB = "WinXBingosDoubleDaub";
    static constexpr const char* CONDITION_WINXBINGOSSINGLEDAUB = "WinXBingosSingleDaub";
    static constexpr const char* CONDITION_WINXBINGOSLOTTERY = "WinXBingosLottery";
    static constexpr const char* CONDITION_PLAYXGAMESNOBINGO = "PlayXGamesNoBingo";
    static constexpr const char* CONDITION_PLAYXCONSECUTIVE4CARDS = "PlayXConsecutive4Cards";
    static constexpr const char* CONDITION_GATHERCOINS = "GatherCoins";
    static constexpr const char* CONDITION_GATHEREXPERIENCE = "GatherExperience";
    static constexpr const char* CONDITION_JOINEDCUSEXPOWERUPS = "JoinedCUseXPowerUps";
    static constexpr const char* CONDITION_JOINEDCGATHERXCOINS = "JoinedCGatherXCoins";
    static constexpr const char* CONDITION_JOINEDCGATHERXEXPERIENCE = "JoinedCGatherXExperience";
    static constexpr const char* CONDITION_JOINEDCINXCONSECUTIVEGAMES = "JoinedCInXConsecutiveGames";
    static constexpr const char* CONDITION_JOINEDCEARNBINGOINBETWEENXPLACE = "JoinedCEarnBingoInBetweenXPlace";
    static constexpr const char* CONDITION_JOINEDCANDXPLACE = "JoinedCAndXPlace";

    // Every condition kind above, in declaration order.
    static const std::vector<std::string>& conditionKinds();

    // The stored key prefixes (the room id follows).
    static constexpr const char* FIRST_PLACE = "1stPlaceBingo_";
    static constexpr const char* INSTANT_WIN = "instantWin_";
    static constexpr const char* BINGOS = "bingos_";
    static constexpr const char* PLAY_CARDS = "playCards_";
    static constexpr const char* BINGOS_CENTER = "bingosCenter_";
    static constexpr const char* BINGOS_CORNER = "bingosCorner_";
    static constexpr const char* BINGOS_B = "bingosB_";
    static constexpr const char* BINGOS_I = "bingosI_";
    static constexpr const char* BINGOS_N = "bingosN_";
    static constexpr const char* BINGOS_G = "bingosG_";
    static constexpr const char* BINGOS_O = "bingosO_";
    static constexpr const char* BINGOS_HORIZONTAL = "bingosHorizontal_";
    static constexpr const char* BINGOS_THUNDER = "bingosThunder_";
    static constexpr const char* PLAY_ROOM_DAYS = "playRoomDays";
    static constexpr const char* PLAY_ROOM_SATURDAYS = "playRoomSaturdays";
    static constexpr const char* PLAYED_LAST_DAY = "playedLastDay_";
    static constexpr const char* BINGOS_SATURDAYS = "bingosSaturdays_";
    static constexpr const char* BINGOS_SUNDAYS = "bingosSundays_";
    static constexpr const char* BINGOS_MONDAYS = "bingosMondays_";
    static constexpr const char* BINGOS_LAST5_DAYS_M = "bingosLast5DaysM_";
    static constexpr const char* BINGOS_FIRST3_DAYS_W = "bingosFirst3DaysW_";
    static constexpr const char* POWERUPS_SATURDAYS = "powerUpsSaturdays_";
    static constexpr const char* POWERUPS_SUNDAYS = "powerUpsSundays_";
    static constexpr const char* POWERUPS_MONDAYS = "powerUpsMondays_";
    static constexpr const char* POWERUPS_LAST5_DAYS_M = "powerUpsLast5DaysM_";
    static constexpr const char* POWERUPS_FIRST3_DAYS_W = "powerUpsFirst3DaysW_";
    static constexpr const char* BINGOS_DOUBLE_DAUB = "bingosDoubleDaub_";
    static constexpr const char* BINGOS_SINGLE_DAUB = "bingosSingleDaub_";
    static constexpr const char* BINGOS_WITHOUT_POWERUP = "bingosWithoutPowerUp_";
    static constexpr const char* BINGOS_LOTTERY = "bingosLottery_";
    static constexpr const char* GAMES_WITHOUT_BINGO = "gamesWithoutBingo_";
    static constexpr const char* CONSECUTIVE_GAMES_4_CARDS = "consecutiveGames4Cards_";
    static constexpr const char* WAS_LAST_GAME_4_CARDS = "wasLastGame4Cards_";
    static constexpr const char* CONSECUTIVE_GAMES_WITH_POWERUPS = "consecutiveGamesWithPowerups_";
    static constexpr const char* LAST_GAME_POWERUPS_AMOUNT = "lastGamePowerupsAmount_";
    static constexpr const char* CONSECUTIVE_GAMES_COINS_GAINED = "consecutiveGamesCoinsGained_";
    static constexpr const char* CONSECUTIVE_COINS_GAINED = "consecutiveCoinsGained_";
    static constexpr const char* CONSECUTIVE_GAMES_EXPERIENCE_GAINED = "consecutiveGamesExperienceGained_";
    static constexpr const char* CONSECUTIVE_EXPERIENCE_GAINED = "consecutiveExperienceGained_";
    static constexpr const char* COINS_GAINED = "coinsGained_";
    static constexpr const char* EXPERIENCE_GAINED = "experienceGained_";
    static constexpr const char* LAST_ROOM_PLAYED = "lastRoomPlayed";

    explicit Achievements(svc::Save& save, AchievementClock clock = AchievementClock::standard());
    ~Achievements();
    Achievements(const Achievements&) = delete;
    Achievements& operator=(const Achievements&) = delete;
    static Achievements* i();

    // The stored object (an empty one is stored when the save has none).
    nlohmann::json& achievementsObj();
    static std::string key(const std::string& prefix, std::int32_t room);

    // The value (0 when absent; stores the 0 without asking for a save).
    std::uint32_t get(const std::string& prefix, std::int32_t room);
    void add(const std::string& prefix, std::int32_t room, std::int64_t amount = 1);
    void set(const std::string& prefix, std::int32_t room, std::int64_t value);
    // A value by its whole stored name (a flag reads as 0 or 1; 0 when
    // absent), and its write, which asks for a save.
    std::int64_t value(const std::string& name) { return raw(name); }
    void setValue(const std::string& name, std::int64_t value) { store(name, value); }
    void setFlag(const std::string& name, bool value) { store(name, value); }

    std::uint32_t get1stPlaceBingo(std::int32_t room) { return get(FIRST_PLACE, room); }
    void save1stPlaceBingo(std::int32_t room) { add(FIRST_PLACE, room); }
    bool getWasLastGame4Cards(std::int32_t room);
    void saveWasLastGame4Cards(std::int32_t room, bool status);
    std::int32_t getLastRoomPlayed();
    void saveLastRoomPlayed(std::int32_t room);
    void savePlayedLastDay(std::int32_t room);

    // The streak savers and their reset forms.
    void saveConsecutiveGames4Cards(std::int32_t room, bool reset = false);
    void saveConsecutiveGamesWithPowerups(std::int32_t room, bool reset = false);
    void saveConsecutiveGamesCoinsGained(std::int32_t room, std::int64_t value = -1);
    void saveConsecutiveGamesExperienceGained(std::int32_t room, std::int64_t value = -1);
    void saveConsecutiveCoinsGained(std::int32_t room, std::int64_t value, bool reset = false);
    void saveConsecutiveExperienceGained(std::int32_t room, std::int64_t value, bool reset = false);

    // The round's own events (cards shown, bingos, patterns, the round's
    // end) are counted by the play world through the stored names above;
    // the summary adds its own.
    void instantWin(std::int32_t room) { add(INSTANT_WIN, room); }
    // The round summary's coins (before doubling) and XP as credited.
    void summaryCredited(std::int32_t room, std::int64_t coins, std::int64_t xp);

    // Calendar facts of the server clock.
    int weekday() const;
    // Whether the day of the month lies in the last-days window (the last
    // six days: from the month's last day less five).
    bool inLastDaysOfMonth() const;
    static bool inLastDaysOfMonth(double unixSeconds);

private:
    std::int64_t raw(const std::string& k);
    void store(const std::string& k, nlohmann::json value);

    svc::Save& m_save;
    AchievementClock m_clock;
};

} // namespace eco
