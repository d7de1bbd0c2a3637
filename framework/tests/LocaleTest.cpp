/*
 * These tests build Locale objects from small inline XML documents, and once from the shipped
 * English data, to pin how a language is picked and how string ids are looked up. The fixture
 * strips the language variables from the environment, so each case sees only what it sets itself.
 * Locale::create also replaces what Locale::i() returns, so the order of creations within a test
 * matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/locale/Locale.h"

using fw::Locale;

namespace {

class FwLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only variables that were set are saved, so one that was unset before the test stays
        // unset afterwards.
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* old = std::getenv(v)) m_saved.emplace_back(v, old);
            unsetenv(v);
        }
    }
    void TearDown() override {
        // Clearing comes first because a test may have set a variable that has no saved value to
        // overwrite it.
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(v);
        for (const auto& [k, v] : m_saved) setenv(k.c_str(), v.c_str(), 1);
    }
    static rt::XmlDocumentPtr doc(const char* xml) { return rt::XmlDocument::parseOrThrow(xml, "locale.xml"); }
    std::vector<std::pair<std::string, std::string>> m_saved;
};

// IDS_TAVI_X stands twice under "en" to exercise duplicate ids, and is absent from "fr".
const char* kTwoLangs = R"(<locale>
  <lang id="en"><s id="IDS_TAVI_PLAY" t="Play"/><s id="IDS_TAVI_X" t="first"/><s id="IDS_TAVI_X" t="second"/></lang>
  <lang id="fr"><s id="IDS_TAVI_PLAY" t="Jouer"/></lang>
</locale>)";

} // namespace

TEST_F(FwLocaleTest, LanguageChoice) {
    struct Case { const char* env; fw::LocaleParams params; const char* lang; };
    // With no parameters a German system gets "en", since the document has no "de"; a default of
    // "fr" turns the same system to "fr". A forced language beats the environment, and "it" is
    // kept even though the document lacks it.
    const Case cases[] = {
        {"fr_FR.UTF-8", {}, "fr"},
        {"de_DE.UTF-8", {}, "en"},
        {"de_DE.UTF-8", {.defaultLang = "fr"}, "fr"},
        {"fr_FR.UTF-8", {.defaultLang = "en", .forceLang = "en"}, "en"},
        {"", {.forceLang = "it"}, "it"},
        {"C", {}, "en"},
    };
    for (const auto& c : cases) {
        setenv("LANG", c.env, 1);
        EXPECT_EQ(Locale::create(c.params, doc(kTwoLangs)).lang(), c.lang) << c.env;
    }
    // The region survives here, with the underscore turned into a hyphen.
    setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Locale::systemLang(), "zh-CN");
}

TEST_F(FwLocaleTest, LookupsAndReplacement) {
    Locale& first = Locale::create({}, doc(kTwoLangs));
    EXPECT_EQ(Locale::i(), &first);
    EXPECT_EQ(first.getString("IDS_TAVI_PLAY"), "Play");
    EXPECT_EQ(first.getString("IDS_TAVI_X"), "second"); // the later entry wins
    EXPECT_EQ(first.getString("IDS_TAVI_NONE"), std::nullopt);
    first.setLang("fr");
    EXPECT_EQ(first.getString("IDS_TAVI_PLAY"), "Jouer");
    EXPECT_TRUE(first.hasLang("fr"));
    EXPECT_FALSE(first.hasLang("ja"));

    // Forcing a language the document lacks gives empty lookups; nothing falls back to the "en"
    // entry for "A".
    Locale& forced = Locale::create({.forceLang = "fr"}, doc("<locale><lang id=\"en\"><s id=\"A\" t=\"a\"/></lang></locale>"));
    EXPECT_EQ(Locale::i(), &forced);
    EXPECT_EQ(forced.lang(), "fr");
    EXPECT_EQ(forced.getString("A"), std::nullopt);
}

TEST_F(FwLocaleTest, BadDocuments) {
    EXPECT_THROW(Locale::create({}, nullptr), fw::LocaleError);
    EXPECT_THROW(Locale::create({}, doc("<strings/>")), fw::LocaleError);
}

TEST_F(FwLocaleTest, ShippedEnglishTable) {
    auto parsed = rt::XmlDocument::parseFile(Locale::defaultDataPath());
    // This must stop the test on failure, because the document is dereferenced below.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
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
    for (const auto& r : rows) EXPECT_EQ(locale.getString(r.id), r.text) << r.id;
    const auto strings = parsed.document->root().child("lang").children("s");
    // Index 67 is read next, so at least 68 entries must exist; more may follow without breaking
    // the test.
    ASSERT_GE(strings.size(), 68u);
    EXPECT_EQ(strings.front().attribute("id"), "IDS_TAVI_CREDITS");
    EXPECT_EQ(strings[67].attribute("id"), "IDS_TAVI_COINSCONVERT");
}
