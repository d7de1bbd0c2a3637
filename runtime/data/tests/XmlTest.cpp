/*
 * Tests XML parsing, the XmlNode handle and the edits made through it. Most tests parse a short
 * literal, act on handles and compare either a list of names or the document written back without
 * indentation, which shows structure, order and escaping in one string. Only the file test touches
 * the disk, under the test output directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/data/XmlDocument.h"

using rt::XmlDocument;
using rt::XmlNode;

namespace {

// The XmlDocument pointer is dropped on return; the handle's own share of the tree keeps the node
// usable.
XmlNode rootOf(const std::string& text) { return XmlDocument::parseOrThrow(text)->root(); }

// Marks text nodes with "#", so that the text "b" and an element named b look different in a list.
std::vector<std::string> namesOf(const std::vector<XmlNode>& nodes) {
    std::vector<std::string> out;
    for (const auto& n : nodes) out.push_back(n.isText() ? "#" + n.text() : n.name());
    return out;
}

} // namespace

TEST(XmlParse, ErrorsNameTheSourceAndPosition) {
    struct Case {
        const char* text;
        int line;
        int column;
    };
    const Case cases[] = {
        {"<a><b></a>", 1, 9},
        {"<a>\n  <b x=1/>\n</a>", 2, 8},
        {"", 1, 1},
        {"<a>\n</a>\n<c/><", 3, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto result = XmlDocument::parse(c.text, "rooms.xml");
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.document, nullptr);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.column, c.column);
        // The byte offset is taken from the result itself, so this checks how it is printed; line
        // and column are compared with fixed numbers above.
        const std::string prefix = "rooms.xml: line " + std::to_string(c.line) + ", column " +
                                   std::to_string(c.column) + " (byte " + std::to_string(result.offset) + "): ";
        EXPECT_EQ(result.error.rfind(prefix, 0), 0u) << result.error;
    }
    EXPECT_THROW(XmlDocument::parseOrThrow("<a>", "x.xml"), rt::XmlError);
}

TEST(XmlParse, FileAndBytes) {
    const auto dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "rt_data";
    std::filesystem::create_directories(dir);
    const auto file = dir / "doc.xml";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is parsed.
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- c --><cfg v=\"\xc3\xb1\"/>";
    auto fromFile = XmlDocument::parseFile(file);
    ASSERT_TRUE(fromFile.ok()) << fromFile.error;
    EXPECT_EQ(fromFile.document->sourceName(), file.string());
    EXPECT_EQ(fromFile.document->root().attribute("v"), "\xc3\xb1");
    // The declaration and the comment are gone after parsing, while the two-byte character comes
    // through unchanged.
    EXPECT_EQ(fromFile.document->toString(false), "<cfg v=\"\xc3\xb1\"/>");

    auto missing = XmlDocument::parseFile(dir / "none.xml");
    EXPECT_FALSE(missing.ok());
    // Looks only for the fixed part of the message; the system's error text after it differs
    // between platforms.
    EXPECT_NE(missing.error.find("none.xml: cannot open"), std::string::npos) << missing.error;

    auto bytes = XmlDocument::parseBytes(rt::toBytes("<a>x</a>"), "net");
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(bytes.document->root().text(), "x");
}

TEST(XmlNode, TypedAttributesFallBackOnMissingOrMalformedValues) {
    XmlNode n = rootOf(R"(<r i=" 42 " neg="-7" big="9007199254740993" f="2.5" bad="12px" t="TRUE" z="0" e=""/>)");
    EXPECT_EQ(n.attributeInt("i"), 42);
    EXPECT_EQ(n.attributeInt("neg"), -7);
    // This is 2^53 + 1, which a double cannot hold, so the check would fail if integers were read
    // by way of double.
    EXPECT_EQ(n.attributeInt("big"), 9007199254740993LL);
    EXPECT_EQ(n.attributeInt("bad", 5), 5);
    EXPECT_EQ(n.attributeInt("e", 5), 5);
    EXPECT_EQ(n.attributeInt("f", 5), 5);
    EXPECT_EQ(n.attributeInt("missing", -1), -1);
    EXPECT_DOUBLE_EQ(n.attributeDouble("f"), 2.5);
    EXPECT_DOUBLE_EQ(n.attributeDouble("bad", 1.5), 1.5);
    EXPECT_TRUE(n.attributeBool("t"));
    EXPECT_FALSE(n.attributeBool("z", true));
    // "12px" is no boolean word, so the fallback decides.
    EXPECT_TRUE(n.attributeBool("bad", true));
    EXPECT_EQ(n.attribute("missing", "dflt"), "dflt");
    // The fallback stands in for a missing attribute only; one that is present but empty is
    // returned as it is.
    EXPECT_EQ(n.attribute("e", "dflt"), "");
    EXPECT_TRUE(n.hasAttribute("e"));
}

TEST(XmlNode, AttributeEditsKeepOrder) {
    XmlNode n = rootOf(R"(<r a="1" b="2"/>)");
    EXPECT_TRUE(n.setAttribute("b", "two"));
    EXPECT_TRUE(n.setAttribute("c", "3"));
    EXPECT_TRUE(n.removeAttribute("a"));
    EXPECT_FALSE(n.removeAttribute("a"));
    // b keeps its place although its value changed, and c, being new, comes after it.
    EXPECT_EQ(n.attributes(), (rt::XmlAttributes{{"b", "two"}, {"c", "3"}}));
    EXPECT_FALSE(n.firstChild().setAttribute("x", "y")); // no child: invalid handle
}

TEST(XmlNode, TextIsDirectTextOnly) {
    XmlNode n = rootOf("<r>one<b>deep</b><![CDATA[<two>]]></r>");
    // The CDATA section counts as direct text and is joined to "one"; "deep" belongs to the child
    // b and is left out.
    EXPECT_EQ(n.text(), "one<two>");
    EXPECT_TRUE(n.setText("new"));
    // Both old text nodes are replaced by a single one, placed before b.
    EXPECT_EQ(namesOf(n.children()), (std::vector<std::string>{"#new", "b"}));
    EXPECT_EQ(n.child("b").text(), "deep");
    EXPECT_TRUE(n.firstChild().setText("again"));
    EXPECT_EQ(n.text(), "again");
}

TEST(XmlNode, NavigationAndDescendantsInDocumentOrder) {
    XmlNode r = rootOf("<r><a id='1'><a id='2'/><b/></a>t<b/><a id='3'><c><a id='4'/></c></a></r>");
    EXPECT_EQ(namesOf(r.children()), (std::vector<std::string>{"a", "#t", "b", "a"}));
    EXPECT_EQ(namesOf(r.elements()), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(r.children("a").size(), 2u);
    std::vector<std::string> ids;
    for (const auto& a : r.descendants("a")) ids.push_back(a.attribute("id"));
    // The walk enters 1 and finds 2 inside it, then passes the text and the sibling b, and reaches
    // 4 through 3 and c.
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3", "4"}));
    // Descendants of an inner node stay inside it.
    EXPECT_EQ(r.child("a").descendants("b").size(), 1u);
    EXPECT_EQ(r.child("a").nextSibling().text(), "t");
    EXPECT_EQ(r.lastChild().previousSibling().name(), "b");
    EXPECT_EQ(r.child("a").parent(), r);
    EXPECT_TRUE(r.parent().isDocument());
    EXPECT_FALSE(r.child("zz").valid());
    // Calls on an invalid handle give empty results, so look-ups can be chained without a test at
    // each step.
    EXPECT_TRUE(r.child("zz").children().empty());
}

TEST(XmlNode, EditsThroughOneHandleAreSeenThroughEveryOther) {
    auto doc = XmlDocument::parseOrThrow("<r><x/></r>");
    XmlNode first = doc->root();
    // Reaches the root by way of its child, so the two handles come about independently and agree
    // only because they refer to the same node.
    XmlNode second = doc->root().child("x").parent();
    first.appendChild("y").setAttribute("k", "v");
    EXPECT_EQ(second.child("y").attribute("k"), "v");
    // A handle keeps the document alive when the last pointer is gone.
    doc.reset();
    EXPECT_EQ(second.child("y").attribute("k"), "v");
}

// The in-place block expansion configuration code does: move the chosen
// children before the block, then drop the block.
TEST(XmlNode, MovesReplaceABlockWithItsChildren) {
    auto doc = XmlDocument::parseOrThrow("<r><a/><if><k1/>txt<k2/></if><z/></r>");
    XmlNode r = doc->root();
    XmlNode block = r.child("if");
    // children() returned a finished list, so moving nodes out of the block does not disturb the
    // loop. Each one lands directly before the block, which keeps the order k1, txt, k2.
    for (XmlNode c : block.children()) ASSERT_TRUE(r.insertBefore(c, block).valid());
    // The block is empty by now; anything still inside would be freed with it.
    EXPECT_TRUE(r.removeChild(block));
    EXPECT_EQ(doc->toString(false), "<r><a/><k1/>txt<k2/><z/></r>");
}

TEST(XmlNode, MovesThatWouldBreakTheTreeAreRefused) {
    auto doc = XmlDocument::parseOrThrow("<r><a><b/></a><c/></r>");
    auto other = XmlDocument::parseOrThrow("<o/>");
    XmlNode r = doc->root();
    XmlNode a = r.child("a");
    XmlNode b = a.child("b");
    // Compared again after the refusals, to show that a refused edit leaves no partial change
    // behind.
    const std::string before = doc->toString(false);
    EXPECT_FALSE(b.appendChild(a).valid());           // into its own descendant
    EXPECT_FALSE(a.appendChild(a).valid());           // into itself
    EXPECT_FALSE(other->root().appendChild(a).valid()); // across documents
    EXPECT_FALSE(r.insertBefore(r.child("c"), b).valid()); // ref not a child here
    EXPECT_FALSE(r.removeChild(b));                        // not its child
    EXPECT_EQ(doc->toString(false), before);
    // A permitted move on the same tree, so the test would notice if every move were refused.
    EXPECT_TRUE(r.insertAfter(a, r.child("c")).valid());
    EXPECT_EQ(namesOf(r.children()), (std::vector<std::string>{"c", "a"}));
}

TEST(XmlNode, CopiesAreDeepAndIndependent) {
    auto src = XmlDocument::parseOrThrow("<s><item id='1'><sub>t</sub></item></s>");
    auto dst = XmlDocument::parseOrThrow("<d><end/></d>");
    XmlNode copy = dst->root().insertCopyBefore(src->root().child("item"), dst->root().child("end"));
    ASSERT_TRUE(copy.valid());
    copy.child("sub").setText("changed");
    // The copy's text was changed just before; the source still reads "t", so the copy reaches
    // below the top node.
    EXPECT_EQ(src->root().child("item").child("sub").text(), "t");
    // The copy serves both as source and as reference, so its duplicate follows it directly and
    // carries the changed text.
    dst->root().insertCopyAfter(copy, copy);
    dst->root().appendCopy(src->root());
    EXPECT_EQ(dst->toString(false),
              "<d><item id=\"1\"><sub>changed</sub></item><item id=\"1\"><sub>changed</sub></item><end/>"
              "<s><item id=\"1\"><sub>t</sub></item></s></d>");
}

TEST(XmlDocument, BuildsFromEmpty) {
    auto doc = XmlDocument::create("made");
    // A new document has no root element until one is appended to the document node.
    EXPECT_FALSE(doc->root().valid());
    XmlNode r = doc->node().appendChild("root");
    r.appendText("a&b");
    EXPECT_EQ(doc->root(), r);
    EXPECT_EQ(doc->toString(false), "<root>a&amp;b</root>");
    // The default output is indented, so this also shows that indenting adds nothing to an
    // element's text and that the escaped ampersand is read back as one character.
    EXPECT_EQ(XmlDocument::parseOrThrow(doc->toString())->root().text(), "a&b");
}
