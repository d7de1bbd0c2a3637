// The encodings that cross process and storage boundaries: the coin-change
// text, the typed property trees and the TCP frames.
#include <gtest/gtest.h>

#include "standins/gameservice/client/FrameCodec.h"
#include "standins/gameservice/client/HashHexa.h"
#include "standins/gameservice/client/ObjectChanges.h"
#include "standins/gameservice/client/WireFormat.h"

namespace gs {
namespace {

TEST(HashHexa, EncodesAmountStampAndLength) {
    struct Case {
        std::int32_t amount;
        double stamp;
        const char* text;
    };
    const Case cases[] = {
        {255, 4096, "ff10002"},
        {-16, 255, "-10ff3"},
        {0, 1, "011"},
        {1, 2.5, "131"},        // halves round upwards
        {1, 2.49, "121"},
        {INT32_MIN, 16, "-80000000109"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeHashHexa(c.amount, c.stamp), c.text) << c.amount;
        auto decoded = decodeHashHexa(c.text);
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(decoded->amount, c.amount);
    }
    EXPECT_EQ(decodeHashHexa("ff10002")->stampMs, 4096);
}

TEST(HashHexa, RejectsMalformedTexts) {
    for (const char* bad : {"", "ff", "ff10000", "ff1000a", "zz10002", "ff2", "-3", "1ffffffff00009", "FF10002"})
        EXPECT_FALSE(decodeHashHexa(bad)) << bad;
}

DbObject sampleTree() {
    DbObject nested;
    nested.set("when", DateTime{1234});
    nested.set("raw", Bytes{0, 255, 7});
    DbObject root;
    root.set("name", "Ann");
    root.set("signed", std::int64_t{5});
    root.set("unsigned", std::uint64_t{5});
    root.set("number", 2.5);
    root.set("flag", true);
    root.set("nested", nested);
    root.set("list", DbArray{Value(1), Value("two"), Value(DbObject())});
    return root;
}

TEST(WireFormat, PropertyTreesKeepTheirKindsThroughMessagePack) {
    DbObject tree = sampleTree();
    auto packed = nlohmann::json::to_msgpack(objectToWire(tree));
    DbObject back = objectFromWire(nlohmann::json::from_msgpack(packed));
    EXPECT_EQ(back, tree);
    EXPECT_EQ(back.find("unsigned")->kind(), Value::Kind::UInt);
    EXPECT_EQ(back.find("signed")->kind(), Value::Kind::Int);
    EXPECT_FALSE(*back.find("signed") == *back.find("unsigned"));
}

TEST(WireFormat, MalformedValuesThrowWireError) {
    using nlohmann::json;
    const json bad[] = {json(5), json::array({"s"}), json::array({"i", "text"}), json::array({"q", 1}),
                        json::array({"o", json::array()})};
    for (const json& j : bad) EXPECT_THROW(valueFromWire(j), WireError) << j.dump();
    json deep = json::array({"s", "leaf"});
    for (int i = 0; i < 40; ++i) deep = json::array({"a", json::array({deep})});
    EXPECT_THROW(valueFromWire(deep), WireError);
    EXPECT_THROW(fieldsFromWire(json::array({json::array({"i", 1LL << 40})})), WireError);
}

TEST(ObjectChanges, WriteOnlyWhatChangedAndApplyToAnotherCopy) {
    DbObject before = sampleTree();
    DbObject after = before;
    after.set("name", "Bob");
    after.getObject("nested")->set("extra", 1);
    after.remove("flag");
    nlohmann::json changes = changesToWire(before, after);
    EXPECT_EQ(changes.size(), 3u); // name, nested.extra, flag removed

    // Another writer changed "number" meanwhile; applying keeps it.
    DbObject stored = before;
    stored.set("number", 9.0);
    applyChanges(stored, changes);
    EXPECT_EQ(stored.getString("name"), "Bob");
    EXPECT_EQ(stored.getObject("nested")->getInt("extra"), 1);
    EXPECT_FALSE(stored.has("flag"));
    EXPECT_EQ(stored.getNumber("number"), 9.0);
    EXPECT_TRUE(changesToWire(after, after).empty());
}

TEST(FrameCodec, DecodesFramesSplitAnywhere) {
    auto a = encodeFrame({{"op", "one"}});
    auto b = encodeFrame({{"op", "two"}});
    std::vector<std::uint8_t> stream(a);
    stream.insert(stream.end(), b.begin(), b.end());
    FrameDecoder decoder;
    std::vector<std::string> ops;
    for (std::uint8_t byte : stream) {
        decoder.feed(&byte, 1);
        while (auto f = decoder.next()) ops.push_back((*f)["op"]);
    }
    EXPECT_EQ(ops, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(decoder.error().empty());
}

TEST(FrameCodec, OversizedAndUndecodableFramesAreErrors) {
    std::vector<std::vector<std::uint8_t>> bad = {
        {0x7f, 0xff, 0xff, 0xff},          // far above the limit
        {0, 0, 0, 2, 0xc1, 0xc1},          // bytes that are not MessagePack
        {0, 0, 0, 1, 0x05},                // a number, not an object
    };
    for (const auto& bytes : bad) {
        FrameDecoder decoder;
        decoder.feed(bytes.data(), bytes.size());
        EXPECT_FALSE(decoder.next());
        EXPECT_FALSE(decoder.error().empty());
    }
}

} // namespace
} // namespace gs
