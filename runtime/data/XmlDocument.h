#pragma once
// An XML document that configuration code walks and edits in place.
// Documents are held by std::shared_ptr (XmlDocumentPtr), so everyone who
// looks up one loaded document shares it and sees the same edits.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/data/Bytes.h"
#include "runtime/data/XmlNode.h"

namespace rt {

class XmlDocument;
using XmlDocumentPtr = std::shared_ptr<XmlDocument>;

struct XmlParseResult {
    XmlDocumentPtr document; // null when parsing failed
    // "<source>: line L, column C (byte B): <reason>"; empty on success.
    std::string error;
    std::size_t offset = 0;
    int line = 0;
    int column = 0;
    bool ok() const { return document != nullptr; }
};

class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XmlDocument {
public:
    // An empty document (no root element yet): add one with
    // node().appendChild(name).
    static XmlDocumentPtr create(std::string sourceName = "");

    // Parsing never throws; the result carries the error. Comments, the
    // declaration and text nodes of only white space are dropped; other
    // text is kept as it is.
    static XmlParseResult parse(std::string_view text, std::string_view sourceName = "xml");
    static XmlParseResult parseBytes(const Bytes& bytes, std::string_view sourceName = "xml");
    static XmlParseResult parseFile(const std::filesystem::path& path);
    // The same, throwing XmlError with the message above on failure.
    static XmlDocumentPtr parseOrThrow(std::string_view text, std::string_view sourceName = "xml");

    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // The root element (invalid when the document has none).
    XmlNode root() const;
    // The document node: the parent of the root element.
    XmlNode node() const;
    // The file name or URL the document came from.
    const std::string& sourceName() const { return m_sourceName; }

    std::string toString(bool indent = true) const;

private:
    explicit XmlDocument(std::string sourceName);

    std::shared_ptr<pugi::xml_document> m_doc;
    std::string m_sourceName;
};

} // namespace rt
