#pragma once
// The strict reading of one library element, shared by the library parser's
// parts: its attributes (each asked for by name; at done() any attribute not
// asked for is an error, so a misspelt one is never a silent default), its
// element children (text other than white space is an error), and the
// error that names the line and the class being read.
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "runtime/assets/LibraryDefinition.h"
#include "runtime/data/TextPosition.h"

namespace rt::library {

struct ParseError : std::runtime_error {
    ParseError(int l, std::string c, const std::string& what) : std::runtime_error(what), line(l), className(std::move(c)) {}
    int line;
    std::string className;
};

// Where an element is, for errors: its line, and the class being read.
class ElementPlaces {
public:
    explicit ElementPlaces(std::string_view text) : m_lines(text) {}
    int lineOf(pugi::xml_node node) const;
    [[noreturn]] void fail(pugi::xml_node node, const std::string& message) const;
    // The authored class whose elements are being read ("" outside classes).
    void setClassName(std::string name) { m_className = std::move(name); }

private:
    LineTable m_lines;
    std::string m_className;
};

// Calls each(child) for every element child of n, in order.
template <class Each>
void forEachChildElement(const ElementPlaces& places, pugi::xml_node n, Each&& each);
std::size_t countChildElements(const ElementPlaces& places, pugi::xml_node n);
void noChildElements(const ElementPlaces& places, pugi::xml_node n);

class ElementAttributes {
public:
    ElementAttributes(const ElementPlaces& places, pugi::xml_node n) : m_places(places), m_n(n) {}
    bool has(const char* name) { return static_cast<bool>(find(name)); }
    std::string text(const char* name, bool required = false, std::string fallback = "");
    double number(const char* name, double fallback, bool required = false);
    int integer(const char* name, int fallback, int min, int max);
    bool boolean(const char* name, bool fallback);
    std::optional<bool> optionalBoolean(const char* name);
    double unit(const char* name, double fallback);
    ColourDef colour(const char* colourName, const char* alphaName, ColourDef fallback);
    void done() const;

private:
    // The attribute by name (empty when absent), noted as asked for.
    pugi::xml_attribute find(const char* name);
    [[noreturn]] void needs(const char* name) const;
    [[noreturn]] void bad(const char* name, const std::string& what) const;

    const ElementPlaces& m_places;
    pugi::xml_node m_n;
    // The names asked for: always names written in the parser, never read
    // from the file, so their number has a fixed bound.
    std::array<std::string_view, 24> m_asked{};
    std::size_t m_askedCount = 0;
};

template <class Each>
void forEachChildElement(const ElementPlaces& places, pugi::xml_node n, Each&& each) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        const pugi::xml_node_type type = c.type();
        if (type == pugi::node_element) each(c);
        else if ((type == pugi::node_pcdata || type == pugi::node_cdata) &&
                 std::string_view(c.value()).find_first_not_of(" \t\r\n") != std::string_view::npos)
            places.fail(n, "<" + std::string(n.name()) + "> may not hold text");
    }
}

} // namespace rt::library
