#include "framework/config/Config.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fw {

namespace {

bool isMarker(pugi::xml_node n) {
    if (n.type() != pugi::node_element) return false;
    const std::string_view name = n.name();
    return name == "else" || name == "elseif" || name == "elsif" || name == "elif";
}

// Decimal digits read as a signed 32-bit integer (wrapping like the
// original integer conversion), so "4294967301" reads as 5.
std::int32_t readInt32(std::string_view digits) {
    std::uint32_t v = 0;
    for (char c : digits) v = v * 10u + static_cast<std::uint32_t>(c - '0');
    return static_cast<std::int32_t>(v);
}

// "<name> % <N> == <R>" (or "="), white space allowed between the parts.
struct Condition {
    std::string_view name;
    std::string_view divisor;
    std::string_view remainder;
};

// Reads the condition in one pass over the text. A hand-written reader
// rather than a regular expression: the standard library's matcher
// recurses per character and a long condition overflowed the stack.
class ConditionReader {
public:
    explicit ConditionReader(std::string_view text) : m_text(text) {}

    std::optional<Condition> read() {
        Condition c;
        skipSpace();
        c.name = takeName();
        skipSpace();
        if (c.name.empty() || !accept('%')) return std::nullopt;
        skipSpace();
        c.divisor = takeDigits();
        skipSpace();
        if (c.divisor.empty() || !accept('=')) return std::nullopt;
        accept('='); // "==" and "=" mean the same
        skipSpace();
        c.remainder = takeDigits();
        skipSpace();
        if (c.remainder.empty() || m_pos != m_text.size()) return std::nullopt;
        return c;
    }

private:
    static bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }
    static bool isLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_'; }
    static bool isSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }
    bool at(bool (*test)(char)) const { return m_pos < m_text.size() && test(m_text[m_pos]); }

    void skipSpace() {
        while (at(isSpace)) ++m_pos;
    }
    bool accept(char ch) {
        if (m_pos >= m_text.size() || m_text[m_pos] != ch) return false;
        ++m_pos;
        return true;
    }
    // A letter or '_', then letters, digits and '_'; empty when there is none.
    std::string_view takeName() {
        const std::size_t start = m_pos;
        if (!at(isLetter)) return {};
        while (at(isLetter) || at(isDigit)) ++m_pos;
        return m_text.substr(start, m_pos - start);
    }
    std::string_view takeDigits() {
        const std::size_t start = m_pos;
        while (at(isDigit)) ++m_pos;
        return m_text.substr(start, m_pos - start);
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// The context value as a 64-bit real; NaN when it is not a number.
double numericValue(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.empty()) return std::nan("");
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        return end == s.c_str() + s.size() ? d : std::nan("");
    }
    return std::nan("");
}

// Removes `top` and everything under it leaves first: the XML library
// destroys a removed node's children recursively, a level of the stack per
// level of nesting, which a deep enough document overflows.
void removeSubtree(pugi::xml_node top) {
    pugi::xml_node n = top;
    for (;;) {
        while (n.first_child()) n = n.first_child();
        if (n == top) break;
        pugi::xml_node up = n.parent();
        up.remove_child(n);
        n = up;
    }
    top.parent().remove_child(top);
}

} // namespace

Config& Config::instance() {
    static Config config;
    return config;
}

void Config::init(nlohmann::json context) {
    m_context = context.is_object() ? std::move(context) : nlohmann::json::object();
}

bool Config::evaluate(std::string_view cond) const {
    const std::optional<Condition> c = ConditionReader(cond).read();
    if (!c) throw ConfigError("Unsupported condition expression '" + std::string(cond) + "'");
    const std::int32_t n = readInt32(c->divisor);
    const std::int32_t expected = readInt32(c->remainder);
    const std::string name(c->name);
    if (n == 0 || !m_context.contains(name)) return false;
    const double value = numericValue(m_context[name]);
    if (std::isnan(value)) return false;
    return std::fmod(value, static_cast<double>(n)) == static_cast<double>(expected);
}

// The expansion runs in two passes over the document, each linear in its
// size however deep the blocks nest: the first evaluates every block in
// document order (blocks in dropped branches too, as their errors count) and
// notes the branch it takes; the second builds the expanded root in one
// walk and puts it in place of the old one. Moving nodes in place instead
// would cost a walk up the ancestors per move: quadratic for nested blocks.
rt::XmlDocumentPtr Config::process(rt::XmlDocumentPtr doc, std::string_view /*name*/) {
    if (!doc) return doc;
    const rt::XmlNode root = doc->root();
    if (!root) return doc;
    pugi::xml_node top = root.raw();

    // The first child of each evaluated block's taken branch (null: none).
    std::unordered_map<pugi::xml_node_struct*, pugi::xml_node> taken;
    std::exception_ptr failure;
    try {
        for (pugi::xml_node n = top.first_child(); n;) {
            if (n.type() == pugi::node_element && std::string_view(n.name()) == "if") {
                bool holds = evaluate(n.attribute("cond").value());
                pugi::xml_node start = holds ? n.first_child() : pugi::xml_node();
                for (pugi::xml_node child = n.first_child(); child && !holds; child = child.next_sibling()) {
                    if (!isMarker(child)) continue;
                    holds = std::string_view(child.name()) == "else" || evaluate(child.attribute("cond").value());
                    if (holds) start = child.next_sibling();
                }
                taken[n.internal_object()] = holds ? start : pugi::xml_node();
            }
            // Document order without recursion.
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            while (n && n != top && !n.next_sibling()) n = n.parent();
            if (!n || n == top) break;
            n = n.next_sibling();
        }
    } catch (...) {
        failure = std::current_exception(); // the blocks before it are expanded
    }
    if (taken.empty()) {
        if (failure) std::rethrow_exception(failure);
        return doc;
    }

    auto shallowCopy = [](pugi::xml_node into, pugi::xml_node element) {
        for (pugi::xml_attribute a : element.attributes()) into.append_attribute(a.name()) = a.value();
    };
    pugi::xml_node holder = top.parent();
    pugi::xml_node out = holder.insert_child_after(pugi::node_element, top);
    out.set_name(top.name());
    shallowCopy(out, top);
    struct Run {
        pugi::xml_node next;      // the next source node of the run
        bool endsAtMarker;        // a taken branch ends at its block's next marker
        pugi::xml_node into;
    };
    std::vector<Run> runs{{top.first_child(), false, out}};
    while (!runs.empty()) {
        Run& run = runs.back();
        const pugi::xml_node n = run.next;
        if (!n || (run.endsAtMarker && isMarker(n))) {
            runs.pop_back();
            continue;
        }
        run.next = n.next_sibling();
        pugi::xml_node into = run.into;
        if (n.type() != pugi::node_element) {
            into.append_copy(n); // text, CDATA, comments: no children
            continue;
        }
        if (auto block = taken.find(n.internal_object()); block != taken.end()) {
            if (block->second) runs.push_back({block->second, true, into});
            continue;
        }
        pugi::xml_node copy = into.append_child(n.name());
        shallowCopy(copy, n);
        if (n.first_child()) runs.push_back({n.first_child(), false, copy});
    }
    removeSubtree(top);
    if (failure) std::rethrow_exception(failure);
    return doc;
}

} // namespace fw
