// The campaign service over real loopback HTTP: the check answer with the
// player's seen counts, the seen and mark reports, the pictures and the
// paths it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/http/CurlHttpClient.h"
#include "standins/crm/CampaignEndpoint.h"

namespace {

// Gives each test a fresh picture folder and a running endpoint whose book holds one campaign, c1
// with action 3, under GAME_LOAD. http keeps to the loop it is given, so loop is declared before
// it.
struct EndpointWorld : ::testing::Test {
    std::filesystem::path images = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "crm-endpoint-images";
    std::unique_ptr<standin::CampaignEndpoint> endpoint;
    rt::Loop loop{false};
    rt::CurlHttpClient http{loop};

    void SetUp() override {
        std::filesystem::remove_all(images);
        std::filesystem::create_directories(images);
        std::ofstream(images / "a.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
        // Really exists one level above the served folder, so a 404 for it shows that the path was
        // refused and not that the file was absent.
        std::ofstream(images.parent_path() / "secret.txt") << "outside";
        standin::CampaignBook book;
        book.setDocument({{"triggers",
                           {{"GAME_LOAD", {{{"_id", "c1"}, {"actionId", 3}, {"popup", {{"bgImg", "$SERVICE/images/a.svg"}}}}}}}}});
        endpoint = std::make_unique<standin::CampaignEndpoint>(std::move(book), images);
        // Port 0 means the bind failed; a fatal failure in SetUp keeps the test body from running.
        ASSERT_NE(endpoint->start(), 0);
    }
    // Makes the asynchronous client look synchronous by running the loop until the callback has
    // filled got. When no response came, a default one is returned and the caller's expectations
    // judge it.
    rt::HttpResponse send(rt::HttpRequest request) {
        std::optional<rt::HttpResponse> got;
        request.timeoutMs = 5000;
        http.request(std::move(request), [&got](const rt::HttpResponse& r) { got = r; });
        loop.runUntil([&got] { return got.has_value(); }, 100000);
        return got.value_or(rt::HttpResponse{});
    }
    rt::HttpResponse get(const std::string& path) { return send(rt::HttpRequest::get(endpoint->baseUrl() + path)); }
    rt::HttpResponse post(const std::string& path, const std::string& form) {
        return send(rt::HttpRequest::post(endpoint->baseUrl() + path, rt::toBytes(form), "application/x-www-form-urlencoded"));
    }
};

TEST_F(EndpointWorld, AnswersTheCheckWithSeenCountsPerPlayer) {
    auto first = get("/bingo/p%201/check?ts=1");
    ASSERT_EQ(first.status, 200) << first.error;
    auto doc = nlohmann::json::parse(first.text());
    EXPECT_EQ(doc["GAME_LOAD"][0]["_id"], "c1");
    EXPECT_EQ(doc["GAME_LOAD"][0]["popup"]["bgImg"], endpoint->baseUrl() + "/images/a.svg");
    EXPECT_TRUE(doc["__seen__"][0].empty());

    EXPECT_EQ(post("/bingo/p%201/seen", "id=c1").status, 200);
    // Asked with the decoded name, which shows that "p%201" in the path and "p 1" in the book are
    // the same player.
    EXPECT_EQ(endpoint->seenCount("p 1", "c1"), 1);
    EXPECT_EQ(endpoint->seenCount("p2", "c1"), 0);
    doc = nlohmann::json::parse(get("/bingo/p%201/check?ts=2").text());
    EXPECT_EQ(doc["__seen__"][0]["c1"], 1);

    // A completed action's campaigns are not offered to that player again.
    EXPECT_EQ(post("/bingo/p%201/mark", "actionId=3").status, 200);
    doc = nlohmann::json::parse(get("/bingo/p%201/check?ts=3").text());
    EXPECT_TRUE(doc["GAME_LOAD"].empty());
    // The same trigger still offers c1 to p2, since completions are kept per player.
    doc = nlohmann::json::parse(get("/bingo/p2/check?ts=3").text());
    EXPECT_EQ(doc["GAME_LOAD"].size(), 1u);
}

TEST_F(EndpointWorld, ServesPicturesOnlyFromItsFolder) {
    auto picture = get("/images/a.svg");
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.header("Content-Type"), "image/svg+xml");
    // The first path decodes to the single name "../secret.txt" and is left to the confined read.
    // The second, if it arrives as written, has three segments and fails because "secret.txt" is
    // no known operation.
    for (const char* path : {"/images/..%2Fsecret.txt", "/images/%2e%2e/secret.txt", "/images/missing.png", "/nothing"})
        EXPECT_EQ(get(path).status, 404) << path;
    // These two paths are recognised but their form values are unusable, hence 400 and not 404.
    EXPECT_EQ(post("/bingo/p/mark", "actionId=x").status, 400);
    EXPECT_EQ(post("/bingo/p/seen", "").status, 400);
}

TEST(CampaignForm, DecodesValues) {
    // A bare plus becomes a space while %2B stays a plus, so plus signs have to be replaced before
    // percent-decoding.
    EXPECT_EQ(standin::formValue("a=1&id=x%2By+z", "id"), "x+y z");
    EXPECT_EQ(standin::formValue("a=1", "id"), "");
}

} // namespace
