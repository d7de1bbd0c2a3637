/*
 * Checks the rules a guest's form must pass, the two ways to register from a page, and the shape
 * of a new guest id. The rules are a plain function run over a table; the registration calls act
 * through callbacks in RegistrationPage, which record here what would have been opened or called.
 */
#include <gtest/gtest.h>

#include "service/GuestLoginRules.h"
#include "service/GuestRegistration.h"

namespace svc {
namespace {

// Rows with two faults fix the order: an empty name without a gender reports the name, a bad word
// without a gender reports the gender. The prompt is refused anywhere in the name, while three
// blanks pass, so names are not trimmed.
TEST(GuestLoginRules, NameGenderAndBadWordInThatOrder) {
    const std::string prompt = "Type your name";
    auto bad = [](const std::string& n) { return n.find("rude") != std::string::npos; };
    struct Case {
        std::string name;
        bool female, male;
        std::optional<std::string> problem;
    } cases[] = {
        {"", true, false, GUEST_NAME_INCORRECT},
        {prompt, true, false, GUEST_NAME_INCORRECT},
        {"xx" + prompt + "yy", true, false, GUEST_NAME_INCORRECT},
        {"Lou", false, false, GUEST_GENDER_MISSING},
        {"", false, false, GUEST_NAME_INCORRECT},
        {"rude one", true, false, GUEST_NAME_INVALID},
        {"rude one", false, false, GUEST_GENDER_MISSING},
        {"   ", false, true, std::nullopt},
        {"Lou", false, true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guestLoginProblem(c.name, prompt, c.female, c.male, bad), c.problem) << "'" << c.name << "'";
}

TEST(GuestRegistration, SiteRegistrationPortalSignInAndSocialLogin) {
    std::vector<std::string> opened, called;
    // The tag holds a blank and an ampersand on purpose: they must come out as %20 and %26.
    RegistrationPage page{false, "https://site.example", "a b&c",
                          [&](const std::string& u) { opened.push_back(u); },
                          [&](const std::string& f) { called.push_back(f); }};
    registerWeb(page);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://site.example/?register=true&shortUniqueTrackingTag=a%20b%26c")
        << "the page's tag cannot add parameters of its own";
    registerFacebook(page);
    page.portava = true;
    registerWeb(page);
    EXPECT_EQ(called, (std::vector<std::string>{"FBLogin", "forceAuthentication"}));
    // Still one address: with portava set, registerWeb calls a page function and opens nothing.
    EXPECT_EQ(opened.size(), 1u);
}

TEST(GuestRegistration, GuestIdsAreWellFormed) {
    const auto id = GUID::create();
    EXPECT_EQ(id.rfind("GW", 0), 0u);
    EXPECT_EQ(id.size(), 20u) << id;
}

} // namespace
} // namespace svc
