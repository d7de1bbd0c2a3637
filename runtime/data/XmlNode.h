#pragma once
// A lightweight handle on one node of an XmlDocument. Handles are cheap to
// copy; every handle on a document shares it and keeps it alive, so an edit
// through one handle is seen through all the others.
//
// A handle on a node that has been removed (or on anything below it) must
// not be used any more: removal frees the node.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace rt {

using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

class XmlNode {
public:
    XmlNode() = default;
    XmlNode(std::shared_ptr<pugi::xml_document> doc, pugi::xml_node node);

    bool valid() const { return static_cast<bool>(m_node); }
    explicit operator bool() const { return valid(); }
    // Same node of the same document.
    bool operator==(const XmlNode& other) const { return m_node == other.m_node; }

    bool isElement() const { return m_node.type() == pugi::node_element; }
    // Plain text or a CDATA section.
    bool isText() const;
    bool isDocument() const { return m_node.type() == pugi::node_document; }

    // The element's name; empty for text and other nodes.
    std::string name() const;

    // Attributes. The typed getters give the default when the attribute is
    // missing or its whole value is not of the type (surrounding spaces are
    // allowed). Booleans are "true"/"false"/"1"/"0", any case.
    bool hasAttribute(std::string_view name) const;
    std::string attribute(std::string_view name, std::string_view fallback = "") const;
    std::int64_t attributeInt(std::string_view name, std::int64_t fallback = 0) const;
    double attributeDouble(std::string_view name, double fallback = 0.0) const;
    bool attributeBool(std::string_view name, bool fallback = false) const;
    XmlAttributes attributes() const; // in document order
    // On an element only; false otherwise.
    bool setAttribute(std::string_view name, std::string_view value);
    bool removeAttribute(std::string_view name); // false when it was not there

    // Text: a text node's own value; for an element, its direct text and
    // CDATA children joined (text deeper down is not included).
    std::string text() const;
    // On a text node, replaces its value. On an element, replaces its direct
    // text children with one text node placed first; element children stay.
    bool setText(std::string_view text);

    // Navigation over every kind of child node (elements and text).
    XmlNode parent() const;
    XmlNode firstChild() const;
    XmlNode lastChild() const;
    XmlNode nextSibling() const;
    XmlNode previousSibling() const;
    std::vector<XmlNode> children() const;
    // Element children and descendants by name, in document order.
    XmlNode child(std::string_view name) const; // the first one, or invalid
    std::vector<XmlNode> children(std::string_view name) const;
    std::vector<XmlNode> elements() const; // every element child
    std::vector<XmlNode> descendants(std::string_view name) const; // below this node, any depth

    // New nodes under this element (or the document node). Invalid handle
    // when this node cannot hold children.
    XmlNode appendChild(std::string_view name);
    XmlNode appendText(std::string_view text);

    // Moves a node of the same document to a new place under this node:
    // at the end, or just before/after `ref`, which must be a child of this
    // node. Returns the moved node; invalid (and nothing changes) when the
    // node is of another document, is this node or one of its ancestors,
    // or `ref` is not a child here.
    XmlNode appendChild(const XmlNode& node);
    XmlNode insertBefore(const XmlNode& node, const XmlNode& ref);
    XmlNode insertAfter(const XmlNode& node, const XmlNode& ref);

    // Deep copies of a node of any document (this one included).
    XmlNode appendCopy(const XmlNode& node);
    XmlNode insertCopyBefore(const XmlNode& node, const XmlNode& ref);
    XmlNode insertCopyAfter(const XmlNode& node, const XmlNode& ref);

    // Removes a child of this node, or this node from its parent.
    bool removeChild(const XmlNode& child);
    bool remove();

    // The node and everything below it as XML text.
    std::string toString(bool indent = true) const;

    // The underlying node, for what this handle does not wrap.
    pugi::xml_node raw() const { return m_node; }

private:
    bool sameDocument(const XmlNode& other) const;
    bool canMoveHere(const XmlNode& node) const;
    bool isMyChild(const XmlNode& ref) const;
    XmlNode wrap(pugi::xml_node node) const { return XmlNode(m_doc, node); }

    std::shared_ptr<pugi::xml_document> m_doc;
    pugi::xml_node m_node;
};

} // namespace rt
