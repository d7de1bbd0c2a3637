/*
 * Checks how the language is chosen, how strings are looked up and what the shipped locale
 * document contains. The first tests feed small documents written here through Locale::create();
 * the last two parse the document at defaultDataPath() and compare its entries with fixed rows.
 * Since the language choice reads the process environment, the fixture clears the locale variables
 * before each test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/core/Loop.h"
#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"

using fw::Locale;

namespace {

class FwLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // All three are cleared because systemLang() takes the first non-empty one: an LC_ALL left
        // over from the host would hide the LANG a test sets.
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            // Only variables that were set are saved, copied into strings because unsetenv() may
            // invalidate the pointer from getenv().
            if (const char* old = std::getenv(v)) m_saved.emplace_back(v, old);
            unsetenv(v);
        }
    }
    void TearDown() override {
        // Everything is unset first, so a variable that was absent before the test is absent
        // again, even if the test set it.
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
        for (const auto& [k, v] : m_saved) setenv(k.c_str(), v.c_str(), 1);
    }
    static rt::XmlDocumentPtr doc(const char* xml) { return rt::XmlDocument::parseOrThrow(xml, "locale.xml"); }
    std::vector<std::pair<std::string, std::string>> m_saved;
    // The context is built from the loop, so the loop has to be declared before it.
    rt::Loop m_loop{true};
    fw::AppContext m_context{m_loop};
};

// IDS_TAVI_X appears twice on purpose, to show which duplicate is kept, and fr lacks it.
const char* kTwoLangs = R"(<locale>
  <lang id="en"><s id="IDS_TAVI_PLAY" t="Play"/><s id="IDS_TAVI_X" t="first"/><s id="IDS_TAVI_X" t="second"/></lang>
  <lang id="fr"><s id="IDS_TAVI_PLAY" t="Jouer"/></lang>
</locale>)";

} // namespace

TEST_F(FwLocaleTest, LanguageChoice) {
    struct Case { const char* env; fw::LocaleParams params; const char* lang; };
    // The rows go from the system language, through the fallback when it has no table, to the
    // forced language. For example, de_DE gives "de", which has no table here, so the result is
    // "en", or "fr" when that is the default. The forced "it" has no table either and is still
    // kept.
    const Case cases[] = {
        {"fr_FR.UTF-8", {}, "fr"},
        {"de_DE.UTF-8", {}, "en"},
        {"de_DE.UTF-8", {.defaultLang = "fr"}, "fr"},
        {"fr_FR.UTF-8", {.defaultLang = "en", .forceLang = "en"}, "en"},
        {"", {.forceLang = "it"}, "it"},
        {"C", {}, "en"},
    };
    for (const auto& c : cases) {
        // The last argument makes setenv() overwrite the value left by the previous row.
        setenv("LANG", c.env, 1);
        EXPECT_EQ(Locale::create(c.params, doc(kTwoLangs)).lang(), c.lang) << c.env;
    }
    // Chinese keeps its region, unlike fr_FR, which is cut to "fr". This asks systemLang()
    // directly because the test tables hold no zh-CN and create() would fall back.
    setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Locale::systemLang(), "zh-CN");
}

TEST_F(FwLocaleTest, LookupsAndReplacement) {
    Locale& first = Locale::create({}, doc(kTwoLangs));
    EXPECT_EQ(Locale::i(), &first);
    EXPECT_EQ(first.getString("IDS_TAVI_PLAY"), "Play");
    EXPECT_EQ(first.getString("IDS_TAVI_X"), "second"); // the later entry wins
    EXPECT_EQ(first.getString("IDS_TAVI_NONE"), std::nullopt);
    // The switch changes which table getString() reads; the tables themselves are not rebuilt.
    first.setLang("fr");
    EXPECT_EQ(first.getString("IDS_TAVI_PLAY"), "Jouer");
    EXPECT_TRUE(first.hasLang("fr"));
    EXPECT_FALSE(first.hasLang("ja"));

    // The document has no fr table, so the forced language stands but even "A", present in en, is
    // not found: a lookup does not fall back to another language.
    Locale& forced = Locale::create({.forceLang = "fr"}, doc("<locale><lang id=\"en\"><s id=\"A\" t=\"a\"/></lang></locale>"));
    EXPECT_EQ(Locale::i(), &forced);
    EXPECT_EQ(forced.lang(), "fr");
    EXPECT_EQ(forced.getString("A"), std::nullopt);
}

TEST_F(FwLocaleTest, BadDocuments) {
    // A null document and a wrong root element are reported with the same exception type.
    EXPECT_THROW(Locale::create({}, nullptr), fw::LocaleError);
    EXPECT_THROW(Locale::create({}, doc("<strings/>")), fw::LocaleError);
}

TEST_F(FwLocaleTest, ShippedEnglishTable) {
    auto parsed = rt::XmlDocument::parseFile(Locale::defaultDataPath());
    // An ASSERT rather than an EXPECT, since the code below uses parsed.document.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // Forcing "en" keeps the result independent of the machine's locale.
    Locale& locale = Locale::create({.defaultLang = "en", .forceLang = "en"}, parsed.document);
    struct Row { const char* id; const char* text; };
    const Row rows[] = {
        {"IDS_TAVI_CREDITS", "Gold"},
        {"IDS_TAVI_PLAY", "Play"},
        {"IDS_TAVI_CHAT_WELCOME", "Welcome to the "},
        {"IDS_TAVI_WAIT_BINGO", "WAITING..."},
        {"IDS_TAVI_TICKET_POWERUPS_REFUND",
         "Game closed before entering your last game. You've got a $X tickets and $Y power ups refund."},
        {"IDS_TAVI_AMAZON_PROMO",
         "And thanks for playing Bingo Glimmo! For downloading this week on Amazon, we've credited you with:"},
        {"IDS_TAVI_COINSCONVERT", "Buy Tickets"},
    };
    // Compares whole texts, so the trailing space in "Welcome to the " counts too.
    for (const auto& r : rows) EXPECT_EQ(locale.getString(r.id), r.text) << r.id;
    const auto strings = parsed.document->root().child("lang").children("s");
    // Guards the index 67 below, which needs at least 68 entries.
    ASSERT_GE(strings.size(), 68u);
    // Pins the document order of the first and the 68th entry; the tables are sorted maps and lose
    // that order, so the test reads the XML itself.
    EXPECT_EQ(strings.front().attribute("id"), "IDS_TAVI_CREDITS");
    EXPECT_EQ(strings[67].attribute("id"), "IDS_TAVI_COINSCONVERT");
}

// Screens look these ids up and fill the placeholder in their text; an entry
// missing from the shipped table, or one without its placeholder, shows
// nothing or a text without its number or name.
TEST_F(FwLocaleTest, ShippedTableHoldsTheIdsScreensFill) {
    auto parsed = rt::XmlDocument::parseFile(Locale::defaultDataPath());
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Locale& locale = Locale::create({.defaultLang = "en", .forceLang = "en"}, parsed.document);
    struct Row { const char* id; const char* placeholder; };
    const Row rows[] = {
        {"IDS_TAVI_NOMONEY", "$money"},
        {"IDS_TAVI_BEACH_DAYS_LEFT", "$X"},
        {"IDS_TAVI_COLLECTION_COMPLETE_TITLE", "$X"},
        {"IDS_TAVI_DAILY_COLLECTION_DESC", "$collections"},
        {"IDS_TAVI_DAILY_FRIEND_BONUS_DESC", "$friends"},
        {"IDS_TAVI_DAILY_FRIEND_BONUS_DESC_ONE", "$friends"},
        {"IDS_TAVI_INVITE_MESSAGE", "*"},
        {"IDS_TAVI_ITEM_COLLECTION_RARITY", "[RARITY]"},
        {"IDS_TAVI_ITEM_WEEKLY", "#"},
        {"IDS_TAVI_LEVEL_UP_MESSAGE", "#"},
        {"IDS_TAVI_LEVEL_UP_ROOM", "[ROOM]"},
        {"IDS_TAVI_MEGACARD_DESC", "$X"},
        {"IDS_TAVI_MEGACARD_FOR_ITEM", "$X"},
        {"IDS_TAVI_MESSAGES_SEND_GIFT_TODAY", "$X"},
        {"IDS_TAVI_POWER_UP_REQUEST_AGAIN", "$X"},
        {"IDS_TAVI_REQUEST_GIFT_SELECT_FRIEND_TITLE", "[GIFT]"},
        {"IDS_TAVI_SPECIAL_CLOSE_DAY", "$X"},
        {"IDS_TAVI_SPECIAL_CLOSE_DAYS", "$X"},
        {"IDS_TAVI_UNLOCK_ACHIEVEMENT_COUNT", "[ROOM]"},
        {"IDS_TAVI_UNLOCK_ACHIEVEMENT_MESSAGE", "[ITEM]"},
        {"IDS_TAVI_UNLOCK_CLUE_MESSAGE", "[ITEM]"},
        {"IDS_TAVI_UNLOCK_COLLECTIBLE_MESSAGE", "[ITEM]"},
        {"IDS_TAVI_UNREAD_MESSAGES_SINGULAR", "#"},
        {"IDS_TAVI_UNREAD_MESSAGES_PLURAL", "#"},
        {"IDS_TAVI_WEEKLY_TOOLTIP_1", "[N]"},
        {"IDS_TAVI_WEEKLY_TOOLTIP_4", "#"},
        {"IDS_TAVI_YOU_COMPLETED_THE_X_COLLECTION", "$X"},
        // Plain labels and titles.
        {"IDS_TAVI_BLOCK_CHAT", ""},
        {"IDS_TAVI_CHAR_BLOCK_CHAT", ""},
        {"IDS_TAVI_LOADING_TUTORIAL", ""},
        {"IDS_TAVI_PROFILE_SMILYES", ""},
        {"IDS_TAVI_RESULT_TITLE", ""},
        {"IDS_TAVI_TOURNAMENT_ROUND", ""},
        {"IDS_TAVI_TYPE_GUEST", ""},
        {"IDS_TAVI_WAIT_TIME_TOURNAMENT_ALONE", ""},
        {"IDS_TAVI_WAIT_TOURNAMENT", ""},
    };
    for (const auto& r : rows) {
        const auto text = locale.getString(r.id);
        // Stops at the first missing or empty entry, naming its id, because the next line
        // dereferences the text.
        ASSERT_TRUE(text && !text->empty()) << r.id;
        // Only the presence of the placeholder is checked, not its place or how often it occurs,
        // so the wording may change freely around it.
        EXPECT_NE(text->find(r.placeholder), std::string::npos) << r.id << ": " << *text;
    }
    // The no-money text runs on into the name of what was to be bought.
    EXPECT_EQ(locale.getString("IDS_TAVI_NOMONEY")->back(), ' ');
}
