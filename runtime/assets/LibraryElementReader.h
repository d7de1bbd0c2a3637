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
#include <vector>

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
    ElementAttributes(const ElementPlaces& places, pugi::xml_node n);
    ElementAttributes(const ElementAttributes&) = delete;
    ElementAttributes& operator=(const ElementAttributes&) = delete;
    bool has(const char* name) { return find(name) != nullptr; }
    std::string text(const char* name, bool required = false, std::string fallback = "");
    double number(const char* name, double fallback, bool required = false);
    int integer(const char* name, int fallback, int min, int max);
    bool boolean(const char* name, bool fallback);
    std::optional<bool> optionalBoolean(const char* name);
    double unit(const char* name, double fallback);
    ColourDef colour(const char* colourName, const char* alphaName, ColourDef fallback);
    void done() const;

private:
    // One attribute of the element, its name measured once; asked: some
    // reader asked for its name.
    struct Entry {
        std::string_view name;
        const char* value = "";
        bool asked = false;
    };
    // The attribute's value by name (null when absent); every attribute of
    // that name is noted as asked for. The element's attributes are read
    // once into a table, so each question compares lengths before bytes
    // instead of walking the element's attributes with strcmp.
    const char* find(const char* name);
    Entry* entries() { return m_more.empty() ? m_few.data() : m_more.data(); }
    const Entry* entries() const { return m_more.empty() ? m_few.data() : m_more.data(); }
    [[noreturn]] void needs(const char* name) const;
    [[noreturn]] void bad(const char* name, const char* value, const std::string& what) const;

    const ElementPlaces& m_places;
    pugi::xml_node m_n;
    // Most elements have a few attributes: those stay on the stack; an
    // element with more has all of them on the heap.
    std::array<Entry, 12> m_few{};
    std::vector<Entry> m_more;
    std::size_t m_count = 0;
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
