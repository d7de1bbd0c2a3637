/*
 * Turns game events into story posts. An operation builds an ObjectDescription, either a verb with
 * parameters or a title, description and image, hands it to the matching call of the Action and
 * then tracks the post. Without an Action these calls do nothing. Playing a room, winning a bingo
 * and collecting daily tickets or gold first ask offSocial(), and a true answer ends the operation
 * before the Action and the tracking. The flag e goes on to the Action, and in shareCoins() it
 * also decides the title.
 */
#include "social/GameAction.h"

#include "framework/dev/Dev.h"

namespace social {

namespace {

const std::string kNbsp = "\u00a0";

// The texts use no-break spaces where the posts carry them.
std::string nb(std::string text) {
    // Each "~" becomes a no-break space, so "I~won" stays on one line. Going byte by byte is fine
    // for UTF-8, because the "~" byte never occurs inside a longer character.
    std::string out;
    for (char c : text) out += c == '~' ? kNbsp : std::string(1, c);
    return out;
}

} // namespace

// "Paris Room 2" gives "Paris". A name without " Room" is returned whole, since find() then gives
// npos and substr() takes everything.
std::string roomKey(const std::string& roomName) { return roomName.substr(0, roomName.find(" Room")); }

std::string fillAmount(std::string text, const std::string& amount, const std::string& plural) {
    const auto at = text.find("{amount}");
    // 8 is the length of "{amount}".
    if (at != std::string::npos) text.replace(at, 8, amount);
    // With "1" and "tickets", "here's {amount} tickets" becomes "here's 1 tickets" and then
    // "here's 1 ticket". The word's last character is what goes, so the plural passed in must end
    // in the letter to drop.
    if (amount == "1" && !plural.empty()) {
        const auto word = text.find(plural);
        if (word != std::string::npos) text.erase(word + plural.size() - 1, 1);
    }
    return text;
}

bool GameAction::offSocial(const std::string& text, const std::string& image) {
    // An unset offSocialWeb counts as being on the social network, so the caller goes on to its
    // normal post.
    if (!(m_ctx.offSocialWeb && m_ctx.offSocialWeb())) return false;
    // Off the social network but not on the portal, nothing is posted and the result is still
    // true, so the caller stops either way.
    if (m_ctx.portava && m_ctx.portava() && m_ctx.postActivity) m_ctx.postActivity(text, url(image));
    return true;
}

void GameAction::track(const std::string& caller, const std::string& object) {
    if (m_ctx.action) m_ctx.action->trackPostKT(caller, object);
}

ObjectDescription GameAction::mystery(const std::string& og, int roomId) const {
    ObjectDescription d;
    // Room 330 uses the bare name, such as "clue"; another room adds its number, so room 331 gives
    // "clue_331".
    d.og = roomId == MYSTERY_ROOM_ID ? og : og + "_" + std::to_string(roomId);
    return d;
}

ObjectDescription GameAction::generic(const std::string& title, const std::string& description,
                                      const std::string& image) const {
    ObjectDescription d;
    d.title = title;
    d.description = description;
    d.image = url(image);
    return d;
}

void GameAction::playRoom(int roomNumber) {
    const std::string n = name(roomNumber);
    // Asked before the Action is looked at, so the portal activity is posted even when there is no
    // Action or the room has no story of its own.
    if (offSocial("You played " + n, "content/facebook/actions/room" + std::to_string(roomNumber) + ".jpg")) return;
    // The room key serves both as the name checked for availability and as the room_name sent, so
    // the two must stay the same. An unavailable room is neither posted nor tracked.
    if (!m_ctx.action || !m_ctx.action->isAvailable(roomKey(n))) return;
    m_ctx.action->playRoomCall({"playroom", {{"room_name", roomKey(n)}}, {}, {}, {}});
    track("play_action", "room" + std::to_string(roomNumber));
}

void GameAction::unlockRoom(int roomNumber, bool e) {
    const std::string key = roomKey(name(roomNumber));
    // Same availability rule as in playRoom(), but without a portal activity: off the social
    // network this still goes to the Action.
    if (!m_ctx.action || !m_ctx.action->isAvailable(key)) return;
    m_ctx.action->unlockRoomCall({"room", {{"room_name", key}}, {}, {}, {}}, e);
    track("unlock", "room" + std::to_string(roomNumber));
}

void GameAction::wonBingo(int roomNumber) {
    // The result is not needed, because a won bingo has no story post; on the social network this
    // does nothing.
    offSocial("You won bingo in " + name(roomNumber), "content/facebook/actions/room" + std::to_string(roomNumber) + ".jpg");
}

void GameAction::reachLevel(int level, bool e) {
    if (!m_ctx.action) return;
    m_ctx.action->levelUpCall({"level", {{"num", std::to_string(level)}}, {}, {}, {}}, e);
    track("reach", "level" + std::to_string(level));
}

void GameAction::collectDailyTickets(int total, bool e) {
    // The portal activity carries the total as text, while the story below sends it as the
    // ticket_num parameter.
    if (offSocial("You collected " + std::to_string(total) + " daily tickets", "content/facebook/share/collectTickets.jpg"))
        return;
    if (!m_ctx.action) return;
    m_ctx.action->collectDailyTicketsCall({"reward", {{"ticket_num", std::to_string(total)}}, {}, {}, {}}, e);
    track("collect", "daily_ticket_reward");
}

void GameAction::startInvestigation(int roomId, bool e) {
    if (!m_ctx.action) return;
    m_ctx.action->startInvestigationCall(mystery("investigation", roomId), e);
    track("mistery", "mistery_start_investigation");
}

void GameAction::discoverClue(int roomId, const std::string& clueName, bool e) {
    if (!m_ctx.action) return;
    ObjectDescription d = mystery("clue", roomId);
    // The clue's name travels as a parameter; the room is told only by the object name that
    // mystery() built.
    d.params = {{"clue", clueName}};
    m_ctx.action->discoverClueCall(d, e);
    track("mistery", "mistery_discover_clue");
}

void GameAction::interrogateSuspect(int roomId, bool e) {
    if (!m_ctx.action) return;
    m_ctx.action->interrogateSuspectCall(mystery("suspect", roomId), e);
    track("mistery", "mistery_interrogate_suspect");
}

void GameAction::solveMistery(int roomId, bool e) {
    if (!m_ctx.action) return;
    m_ctx.action->solveMisteryCall(mystery("mystery", roomId), e);
    track("mistery", "mistery_solve");
}

ObjectDescription GameAction::shareCoinsObject(long long earned, bool e) const {
    const std::string title = e ? nb("I~won~" + std::to_string(earned) + "~coins~in~Bingo~Glimmo!") : std::string();
    // nb() runs before the amount is filled in, so the configured amount is inserted unchanged. An
    // amount of "1" turns "coins" into "coin".
    const std::string description = fillAmount(nb("Click~here~and~I'll~share~{amount} coins~of~my~winnings~with~you!"),
                                               m_ctx.coinsAmount ? m_ctx.coinsAmount() : std::string(), "coins");
    return generic(title, description, "content/facebook/share/shareIcons_coins.png");
}

void GameAction::shareCoins(double, long long earned, bool e) {
    if (!m_ctx.action) return;
    // The object comes from the public builder, so a caller of shareCoinsObject() sees exactly
    // what is posted.
    m_ctx.action->shareCoinsCall(shareCoinsObject(earned, e), e);
    track("share", "coins");
}

void GameAction::firstPlaceBingo(double, bool e) {
    if (!m_ctx.action) return;
    m_ctx.action->firstPlaceBingoCall({"bingo", {}, {}, {}, {}}, e);
    track("share", "first_place_bingo");
}

void GameAction::requestPowerUp(double) {
    if (!m_ctx.action) return;
    m_ctx.action->requestPowerUpCall(generic("Let's trade Power Ups!", "You can't say no to a free gift, right?",
                                             "content/facebook/share/shareIcons_power_up.png"));
    track("request", "powerup");
}

void GameAction::inviteAFriend() {
    if (!m_ctx.action) return;
    m_ctx.action->inviteAFriendCall(generic(
        "Hey Buddy!", "Join me as a Bingo teammate for tickets, tournaments, and the chance to chat with me everyday :)",
        "content/facebook/actions/inviteFriend.png"));
    track("invite", "friend");
}

void GameAction::winTournament(double) {
    if (!m_ctx.action) return;
    m_ctx.action->winTournamentCall(generic("My Team won the Tourney!", "Click here to join us for the next win!",
                                            "content/facebook/share/shareIcons_tournament.png"));
    track("win", "tournament");
}

ObjectDescription GameAction::masteredRoomObject(int roomId) const {
    std::string n = name(roomId);
    // A name such as "Paris" becomes "Paris Room", while one that already has "Room" in it is left
    // alone, so the word is not doubled.
    if (n.find("Room") == std::string::npos) n += " Room";
    return generic("I've just mastered the " + n + "!", "Click here and join us so we can share all the fun.",
                   "content/facebook/share/shareIcons_mastered.png");
}

void GameAction::masteredRoom(int roomId, bool e) {
    if (!m_ctx.action) return;
    m_ctx.action->masterRoomCall(masteredRoomObject(roomId), e);
    track("mastered", "room" + std::to_string(roomId));
}

void GameAction::collectDailyGold(long long gold) {
    // Shared by the portal activity and the story, so both show the same picture.
    const std::string image = "content/facebook/share/collectSpinner.jpg";
    if (offSocial("You collected " + std::to_string(gold) + " coins", image)) return;
    if (!m_ctx.action) return;
    // The empty plural switches off the singular rule of fillAmount(), so the wording is the same
    // for every amount.
    m_ctx.action->collectDailyGoldCall(generic(
        std::to_string(gold) + " coins",
        fillAmount(nb("{amount}~Free~Coins~Everyday?~I~could~get~used~to~this."), std::to_string(gold), ""), image));
    track("collect", "daily_gold_reward");
}

void GameAction::shareDailyTickets(double) {
    if (!m_ctx.action) return;
    m_ctx.action->shareTicketsCall(
        generic("I collected my free daily tickets!",
                fillAmount("Play Bingo Glimmo with me, here's {amount} tickets to get started!",
                           m_ctx.ticketsAmount ? m_ctx.ticketsAmount() : std::string(), "tickets"),
                "content/facebook/share/shareIcons_tickets.png"));
    track("share", "daily_tickets");
}

void GameAction::earnedAchievement(int roomId, const std::string& itemName, const std::string& pictureFile) {
    if (!m_ctx.action) return;
    // Rooms 13 and 14 have a fixed wording; elsewhere the item is named, as in "the Golden Key".
    // The tracking below uses the item name in all rooms.
    const std::string what = roomId == 13 ? "a Jewel" : roomId == 14 ? "a Puppies&Kittens achievement" : "the " + itemName;
    std::string picture = pictureFile;
    // "star.png" is posted as "star.jpg". The size test keeps substr() in range for short names
    // and leaves a bare ".png" alone.
    if (picture.size() > 4 && picture.substr(picture.size() - 4) == ".png") picture.replace(picture.size() - 4, 4, ".jpg");
    std::string objectName = itemName;
    // Only the first space is replaced: "Golden Key" is tracked as "achievement_Golden_Key".
    if (auto sp = objectName.find(' '); sp != std::string::npos) objectName[sp] = '_';
    m_ctx.action->earnAchievementCall(generic((m_ctx.firstName ? m_ctx.firstName() : std::string()) + " just earned " +
                                                  what + "!",
                                              "You should probably join their team while they still have room.",
                                              "content/facebook/share/" + picture));
    track("earned", "achievement_" + objectName);
}

} // namespace social
