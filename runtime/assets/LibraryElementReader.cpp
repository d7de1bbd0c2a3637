/*
 * Reads one XML element's attributes into a small table and hands them out by name as checked
 * values, turning a bad value into a ParseError. A typed reader looks its name up through find,
 * which marks the entry, then parses the text and calls bad on a value it refuses. Callers ask for
 * the attributes they know first and call done last, since done judges by the marks left by then.
 * ElementPlaces supplies the line and class name for errors.
 */
#include "runtime/assets/LibraryElementReader.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "runtime/assets/LibraryValueRules.h"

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

ElementAttributes::ElementAttributes(const ElementPlaces& places, pugi::xml_node n) : m_places(places), m_n(n) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        // The name view and value pointer refer to the pugixml document's own memory, so the
        // document must outlive this object.
        const Entry e{a.name(), a.value(), false};
        if (m_count < m_few.size()) m_few[m_count] = e;
        else {
            // The thirteenth attribute first copies the twelve before it, because entries()
            // switches to m_more as soon as that holds anything.
            if (m_more.empty()) m_more.assign(m_few.begin(), m_few.end());
            m_more.push_back(e);
        }
        ++m_count;
    }
}

const char* ElementAttributes::find(const char* name) {
    const std::string_view asked(name);
    const char* value = nullptr;
    Entry* all = entries();
    for (std::size_t i = 0; i < m_count; ++i) {
        Entry& e = all[i];
        if (e.name.size() != asked.size() || e.name != asked) continue;
        e.asked = true;
        // The first of several equal names gives the value, but the loop goes on so that each of
        // them is marked.
        if (!value) value = e.value;
    }
    return value;
}

void ElementAttributes::needs(const char* name) const {
    m_places.fail(m_n, "<" + std::string(m_n.name()) + "> needs the attribute \"" + name + "\"");
}

std::string ElementAttributes::text(const char* name, bool required, std::string fallback) {
    const char* v = find(name);
    if (!v) {
        if (required) needs(name);
        return fallback;
    }
    return v;
}

double ElementAttributes::number(const char* name, double fallback, bool required) {
    const char* value = find(name);
    if (!value) {
        if (required) needs(name);
        return fallback;
    }
    const std::string_view v = value;
    double out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // from_chars takes no leading space or plus sign and stops at the first character it cannot
    // use, so "12px" fails the end test; "inf" and "nan" do parse, and isfinite refuses them.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(out)) bad(name, value, "a number");
    return out;
}

int ElementAttributes::integer(const char* name, int fallback, int min, int max) {
    const char* value = find(name);
    // The fallback skips the range test, so a caller can pass one outside the range to tell an
    // absent attribute from a written one.
    if (!value) return fallback;
    const std::string_view v = value;
    int out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || out < min || out > max)
        bad(name, value, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return out;
}

bool ElementAttributes::boolean(const char* name, bool fallback) {
    const char* value = find(name);
    if (!value) return fallback;
    const std::string_view v = value;
    if (v == "true") return true;
    if (v == "false") return false;
    bad(name, value, "true or false");
}

std::optional<bool> ElementAttributes::optionalBoolean(const char* name) {
    if (!has(name)) return std::nullopt;
    return boolean(name, false);
}

double ElementAttributes::unit(const char* name, double fallback) {
    double v = number(name, fallback);
    if (!isUnit(v)) bad(name, find(name), "a number from 0 to 1");
    return v;
}

ColourDef ElementAttributes::colour(const char* colourName, const char* alphaName, ColourDef fallback) {
    ColourDef c = fallback;
    if (const char* written = find(colourName)) {
        std::string_view v = written;
        if (v.starts_with("#")) v.remove_prefix(1);
        else if (v.starts_with("0x")) v.remove_prefix(2);
        unsigned value = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
        // Six digits are required as well as a full parse, so #FFF is refused, while #FF8000 and
        // 0xFF8000 both give 0xFF8000.
        if (v.size() != 6 || ec != std::errc() || end != v.data() + v.size()) bad(colourName, written, "a colour written #RRGGBB");
        c.rgb = value;
    }
    if (alphaName) c.alpha = unit(alphaName, c.alpha);
    return c;
}

void ElementAttributes::done() const {
    const Entry* all = entries();
    for (std::size_t i = 0; i < m_count; ++i)
        if (!all[i].asked)
            m_places.fail(m_n, "<" + std::string(m_n.name()) + "> has an unknown attribute \"" + std::string(all[i].name) + "\"");
}

void ElementAttributes::bad(const char* name, const char* value, const std::string& what) const {
    m_places.fail(m_n, "attribute \"" + std::string(name) + "\" of <" + m_n.name() + "> must be " + what + ", not \"" +
                           (value ? value : "") + "\"");
}

} // namespace rt::library
