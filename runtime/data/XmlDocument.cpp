/*
 * Loads XML from text, bytes or a file into a shared pugixml tree and hands out XmlNode handles on
 * it. The parse functions all lead to parse(), which turns a parser failure into a message with a
 * line and column. Each handle gets a share of the tree itself, not of the XmlDocument, so it
 * stays usable after the XmlDocument is gone.
 */
#include "runtime/data/XmlDocument.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "runtime/data/TextPosition.h"

namespace rt {

XmlDocument::XmlDocument(std::string sourceName)
    : m_doc(std::make_shared<pugi::xml_document>()), m_sourceName(std::move(sourceName)) {}

XmlDocumentPtr XmlDocument::create(std::string sourceName) {
    // The constructor is private, which std::make_shared could not call.
    return XmlDocumentPtr(new XmlDocument(std::move(sourceName)));
}

XmlParseResult XmlDocument::parse(std::string_view text, std::string_view sourceName) {
    XmlParseResult result;
    XmlDocumentPtr doc = create(std::string(sourceName));
    // load_buffer parses its own copy, so `text` need not outlive the call.
    pugi::xml_parse_result parsed = doc->m_doc->load_buffer(text.data(), text.size(), pugi::parse_default);
    if (parsed) {
        result.document = std::move(doc);
        return result;
    }
    result.offset = parsed.offset > 0 ? static_cast<std::size_t>(parsed.offset) : 0;
    TextPosition pos = textPosition(text, result.offset);
    result.line = pos.line;
    result.column = pos.column;
    result.error = std::string(sourceName) + ": line " + std::to_string(pos.line) + ", column " +
                   std::to_string(pos.column) + " (byte " + std::to_string(result.offset) + "): " +
                   parsed.description();
    return result;
}

XmlParseResult XmlDocument::parseBytes(const Bytes& bytes, std::string_view sourceName) {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), sourceName);
}

XmlParseResult XmlDocument::parseFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        XmlParseResult result;
        result.error = path.string() + ": cannot open: " + std::strerror(errno);
        return result;
    }
    // The file is opened in binary mode, so the byte offsets in error messages match the file on
    // disk.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        XmlParseResult result;
        result.error = path.string() + ": cannot read";
        return result;
    }
    return parse(text, path.string());
}

XmlDocumentPtr XmlDocument::parseOrThrow(std::string_view text, std::string_view sourceName) {
    XmlParseResult result = parse(text, sourceName);
    if (!result.ok()) throw XmlError(result.error);
    return result.document;
}

XmlNode XmlDocument::root() const { return XmlNode(m_doc, m_doc->document_element()); }

XmlNode XmlDocument::node() const { return XmlNode(m_doc, *m_doc); }

std::string XmlDocument::toString(bool indent) const {
    std::ostringstream out;
    // Without format_no_declaration, save() would write an XML declaration in front of the root.
    m_doc->save(out, "  ", (indent ? pugi::format_indent : pugi::format_raw) | pugi::format_no_declaration);
    return out.str();
}

} // namespace rt
