#include "runtime/assets/LibraryElementReader.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace rt::library {

int ElementPlaces::lineOf(pugi::xml_node node) const {
    auto offset = node.offset_debug();
    return offset < 0 ? 0 : m_lines.line(static_cast<std::size_t>(offset));
}

void ElementPlaces::fail(pugi::xml_node node, const std::string& message) const {
    throw ParseError(lineOf(node), m_className, message);
}

std::size_t countChildElements(const ElementPlaces& places, pugi::xml_node n) {
    std::size_t count = 0;
    forEachChildElement(places, n, [&](pugi::xml_node) { ++count; });
    return count;
}

void noChildElements(const ElementPlaces& places, pugi::xml_node n) {
    if (countChildElements(places, n) != 0) places.fail(n, "<" + std::string(n.name()) + "> may not hold elements");
}

pugi::xml_attribute ElementAttributes::find(const char* name) {
    const std::string_view asked(name);
    bool known = false;
    for (std::size_t i = 0; i < m_askedCount && !known; ++i) known = m_asked[i] == asked;
    if (!known) {
        if (m_askedCount == m_asked.size()) throw std::logic_error("an element reader asked for too many attributes");
        m_asked[m_askedCount++] = asked;
    }
    return m_n.attribute(name);
}

void ElementAttributes::needs(const char* name) const {
    m_places.fail(m_n, "<" + std::string(m_n.name()) + "> needs the attribute \"" + name + "\"");
}

std::string ElementAttributes::text(const char* name, bool required, std::string fallback) {
    const pugi::xml_attribute a = find(name);
    if (!a) {
        if (required) needs(name);
        return fallback;
    }
    return a.value();
}

double ElementAttributes::number(const char* name, double fallback, bool required) {
    const pugi::xml_attribute a = find(name);
    if (!a) {
        if (required) needs(name);
        return fallback;
    }
    std::string_view v = a.value();
    double out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(out)) bad(name, "a number");
    return out;
}

int ElementAttributes::integer(const char* name, int fallback, int min, int max) {
    const pugi::xml_attribute a = find(name);
    if (!a) return fallback;
    std::string_view v = a.value();
    int out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || out < min || out > max)
        bad(name, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return out;
}

bool ElementAttributes::boolean(const char* name, bool fallback) {
    const pugi::xml_attribute a = find(name);
    if (!a) return fallback;
    std::string_view v = a.value();
    if (v == "true") return true;
    if (v == "false") return false;
    bad(name, "true or false");
}

std::optional<bool> ElementAttributes::optionalBoolean(const char* name) {
    if (!has(name)) return std::nullopt;
    return boolean(name, false);
}

double ElementAttributes::unit(const char* name, double fallback) {
    double v = number(name, fallback);
    if (v < 0 || v > 1) bad(name, "a number from 0 to 1");
    return v;
}

ColourDef ElementAttributes::colour(const char* colourName, const char* alphaName, ColourDef fallback) {
    ColourDef c = fallback;
    if (const pugi::xml_attribute a = find(colourName)) {
        std::string_view v = a.value();
        if (v.starts_with("#")) v.remove_prefix(1);
        else if (v.starts_with("0x")) v.remove_prefix(2);
        unsigned value = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
        if (v.size() != 6 || ec != std::errc() || end != v.data() + v.size()) bad(colourName, "a colour written #RRGGBB");
        c.rgb = value;
    }
    if (alphaName) c.alpha = unit(alphaName, c.alpha);
    return c;
}

void ElementAttributes::done() const {
    for (pugi::xml_attribute a : m_n.attributes()) {
        const std::string_view name(a.name());
        bool asked = false;
        for (std::size_t i = 0; i < m_askedCount && !asked; ++i) asked = m_asked[i] == name;
        if (!asked) m_places.fail(m_n, "<" + std::string(m_n.name()) + "> has an unknown attribute \"" + a.name() + "\"");
    }
}

void ElementAttributes::bad(const char* name, const std::string& what) const {
    m_places.fail(m_n, "attribute \"" + std::string(name) + "\" of <" + m_n.name() + "> must be " + what + ", not \"" +
                           m_n.attribute(name).value() + "\"");
}

} // namespace rt::library
