/*
 * Implements the node handle on top of pugixml: typed attribute reads, text, navigation, and edits
 * that move, copy or remove nodes. Each result goes through wrap(), which passes on the shared
 * document, so a returned handle keeps the tree alive by itself. Editing calls check their
 * arguments first and answer with false or an invalid handle when refused. Moves share the check
 * in canMoveHere(), and calls that take a reference node also rely on isMyChild().
 */
#include "runtime/data/XmlNode.h"

#include <cctype>
#include <charconv>
#include <sstream>

namespace rt {

namespace {

// Returns a view into the caller's characters, so the text behind it must outlive the result. The
// casts matter: std::isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Reads an integer or a double, as T says. std::from_chars takes neither leading blanks nor a plus
// sign, so both are stripped first: " 42 " gives 42. The end check refuses "12px", but `out` may
// already hold 12 by then, so use it only when the result is true.
template <class T>
bool parseWhole(std::string_view text, T& out) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool isTextType(pugi::xml_node_type t) { return t == pugi::node_pcdata || t == pugi::node_cdata; }

bool canHoldChildren(pugi::xml_node n) {
    return n.type() == pugi::node_element || n.type() == pugi::node_document;
}

} // namespace

XmlNode::XmlNode(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node node)
    : m_doc(std::move(doc)), m_node(node) {}

bool XmlNode::isText() const { return isTextType(m_node.type()); }

std::string XmlNode::name() const { return isElement() ? std::string(m_node.name()) : std::string(); }

bool XmlNode::hasAttribute(std::string_view name) const {
    // pugixml wants a terminated string, which a string_view does not promise, hence the temporary
    // copy here and in the other look-ups by name.
    return static_cast<bool>(m_node.attribute(std::string(name).c_str()));
}

std::string XmlNode::attribute(std::string_view name, std::string_view fallback) const {
    pugi::xml_attribute a = m_node.attribute(std::string(name).c_str());
    return a ? std::string(a.value()) : std::string(fallback);
}

std::int64_t XmlNode::attributeInt(std::string_view name, std::int64_t fallback) const {
    if (!hasAttribute(name)) return fallback;
    std::int64_t v = 0;
    // As an integer, "2.5" stops at the point and gives the fallback, not 2.
    return parseWhole(attribute(name), v) ? v : fallback;
}

double XmlNode::attributeDouble(std::string_view name, double fallback) const {
    if (!hasAttribute(name)) return fallback;
    double v = 0;
    return parseWhole(attribute(name), v) ? v : fallback;
}

bool XmlNode::attributeBool(std::string_view name, bool fallback) const {
    if (!hasAttribute(name)) return fallback;
    // Copies the trimmed view at once, because the string it points into ends with this statement.
    std::string v(trimmed(attribute(name)));
    for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (v == "true" || v == "1") return true;
    if (v == "false" || v == "0") return false;
    return fallback;
}

XmlAttributes XmlNode::attributes() const {
    XmlAttributes out;
    for (pugi::xml_attribute a : m_node.attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

bool XmlNode::setAttribute(std::string_view name, std::string_view value) {
    if (!isElement() || name.empty()) return false;
    std::string key(name);
    pugi::xml_attribute a = m_node.attribute(key.c_str());
    // An existing attribute is changed in place and keeps its position; a new one goes last.
    if (!a) a = m_node.append_attribute(key.c_str());
    return a && a.set_value(std::string(value).c_str());
}

bool XmlNode::removeAttribute(std::string_view name) {
    return isElement() && m_node.remove_attribute(std::string(name).c_str());
}

std::string XmlNode::text() const {
    if (isText()) return m_node.value();
    std::string out;
    for (pugi::xml_node c : m_node.children())
        if (isTextType(c.type())) out += c.value();
    return out;
}

bool XmlNode::setText(std::string_view text) {
    std::string value(text);
    if (isText()) return m_node.set_value(value.c_str());
    if (!isElement()) return false;
    for (pugi::xml_node c = m_node.first_child(); c;) {
        // Removing `c` frees it, so its successor has to be fetched beforehand.
        pugi::xml_node next = c.next_sibling();
        if (isTextType(c.type())) m_node.remove_child(c);
        c = next;
    }
    pugi::xml_node t = m_node.prepend_child(pugi::node_pcdata);
    return t && t.set_value(value.c_str());
}

XmlNode XmlNode::parent() const { return wrap(m_node.parent()); }
XmlNode XmlNode::firstChild() const { return wrap(m_node.first_child()); }
XmlNode XmlNode::lastChild() const { return wrap(m_node.last_child()); }
XmlNode XmlNode::nextSibling() const { return wrap(m_node.next_sibling()); }
XmlNode XmlNode::previousSibling() const { return wrap(m_node.previous_sibling()); }

// The list is a snapshot, so a caller may move or remove the listed nodes while looping over it.
std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> out;
    for (pugi::xml_node c : m_node.children()) out.push_back(wrap(c));
    return out;
}

XmlNode XmlNode::child(std::string_view name) const { return wrap(m_node.child(std::string(name).c_str())); }

std::vector<XmlNode> XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> out;
    const std::string key(name); // the range keeps a pointer to it
    for (pugi::xml_node c : m_node.children(key.c_str())) out.push_back(wrap(c));
    return out;
}

std::vector<XmlNode> XmlNode::elements() const {
    std::vector<XmlNode> out;
    for (pugi::xml_node c : m_node.children())
        if (c.type() == pugi::node_element) out.push_back(wrap(c));
    return out;
}

// Goes down to the first child where there is one; otherwise climbs until a node has a next
// sibling and steps to it. In <r><a><b/></a><c/></r>, started at r, the order is a, b, then up to
// a and across to c.
std::vector<XmlNode> XmlNode::descendants(std::string_view name) const {
    std::vector<XmlNode> out;
    if (!m_node) return out;
    // Document order without recursion, so deep documents cannot overflow the stack.
    pugi::xml_node n = m_node.first_child();
    while (n) {
        if (n.type() == pugi::node_element && name == n.name()) out.push_back(wrap(n));
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != m_node && !n.next_sibling()) n = n.parent();
        // Climbing back to the starting node ends the walk; going on to its siblings would leave
        // the subtree.
        if (!n || n == m_node) break;
        n = n.next_sibling();
    }
    return out;
}

XmlNode XmlNode::appendChild(std::string_view name) {
    if (!canHoldChildren(m_node) || name.empty()) return {};
    return wrap(m_node.append_child(std::string(name).c_str()));
}

XmlNode XmlNode::appendText(std::string_view text) {
    // Stricter than appendChild(): the document node is refused too, as text cannot stand beside
    // the root element.
    if (m_node.type() != pugi::node_element) return {};
    pugi::xml_node t = m_node.append_child(pugi::node_pcdata);
    t.set_value(std::string(text).c_str());
    return wrap(t);
}

// Compares the shared document pointers. Handles without a document never match, not even each
// other.
bool XmlNode::sameDocument(const XmlNode& other) const { return m_doc && m_doc == other.m_doc; }

// The shared precondition of the moves. Walking from this node up through its parents finds `node`
// if it is this node or an ancestor; moving it here would cut the branch off from the tree and
// close it into a loop.
bool XmlNode::canMoveHere(const XmlNode& node) const {
    if (!canHoldChildren(m_node) || !node.valid() || !sameDocument(node)) return false;
    if (node.isDocument()) return false;
    for (pugi::xml_node a = m_node; a; a = a.parent())
        if (a == node.m_node) return false; // would move a node into itself
    return true;
}

// An invalid `ref` has a null parent, which would equal m_node on an invalid handle, so validity
// is tested first.
bool XmlNode::isMyChild(const XmlNode& ref) const { return ref.valid() && ref.m_node.parent() == m_node; }

XmlNode XmlNode::appendChild(const XmlNode& node) {
    if (!canMoveHere(node)) return {};
    return wrap(m_node.append_move(node.m_node));
}

XmlNode XmlNode::insertBefore(const XmlNode& node, const XmlNode& ref) {
    if (!canMoveHere(node) || !isMyChild(ref)) return {};
    // A node placed next to itself is already where it should be, so this counts as success
    // without asking pugixml to move it.
    if (node == ref) return node;
    return wrap(m_node.insert_move_before(node.m_node, ref.m_node));
}

XmlNode XmlNode::insertAfter(const XmlNode& node, const XmlNode& ref) {
    if (!canMoveHere(node) || !isMyChild(ref)) return {};
    if (node == ref) return node;
    return wrap(m_node.insert_move_after(node.m_node, ref.m_node));
}

// Unlike the moves, copying needs no sameDocument() check: pugixml creates the new nodes in this
// document and leaves the source alone.
XmlNode XmlNode::appendCopy(const XmlNode& node) {
    if (!canHoldChildren(m_node) || !node.valid() || node.isDocument()) return {};
    return wrap(m_node.append_copy(node.m_node));
}

XmlNode XmlNode::insertCopyBefore(const XmlNode& node, const XmlNode& ref) {
    if (!canHoldChildren(m_node) || !node.valid() || node.isDocument() || !isMyChild(ref)) return {};
    return wrap(m_node.insert_copy_before(node.m_node, ref.m_node));
}

XmlNode XmlNode::insertCopyAfter(const XmlNode& node, const XmlNode& ref) {
    if (!canHoldChildren(m_node) || !node.valid() || node.isDocument() || !isMyChild(ref)) return {};
    return wrap(m_node.insert_copy_after(node.m_node, ref.m_node));
}

bool XmlNode::removeChild(const XmlNode& child) {
    return isMyChild(child) && m_node.remove_child(child.m_node);
}

// The document node has no parent, so it cannot be removed; an invalid handle gives false in the
// same way. After success this handle must not be used again.
bool XmlNode::remove() {
    pugi::xml_node p = m_node.parent();
    return p && p.remove_child(m_node);
}

std::string XmlNode::toString(bool indent) const {
    std::ostringstream out;
    m_node.print(out, "  ", indent ? pugi::format_indent : pugi::format_raw);
    return out.str();
}

} // namespace rt
