#include "framework/config/Config.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace fw {

namespace {

bool isMarker(const rt::XmlNode& n) {
    if (!n.isElement()) return false;
    const std::string name = n.name();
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

rt::XmlDocumentPtr Config::process(rt::XmlDocumentPtr doc, std::string_view /*name*/) {
    if (!doc) return doc;
    const rt::XmlNode root = doc->root();
    if (!root) return doc;
    const std::vector<rt::XmlNode> blocks = root.descendants("if");

    // Expanded blocks are removed only at the end (innermost first), so
    // blocks nested in a dropped branch stay valid until their own turn.
    std::vector<rt::XmlNode> expanded;
    auto removeExpanded = [&] {
        for (auto it = expanded.rbegin(); it != expanded.rend(); ++it) it->remove();
    };
    try {
        for (const rt::XmlNode& block : blocks) {
            rt::XmlNode parent = block.parent();
            bool taken = evaluate(block.attribute("cond"));
            for (const rt::XmlNode& child : block.children()) {
                if (isMarker(child)) {
                    if (taken) break;
                    taken = child.name() == "else" ? true : evaluate(child.attribute("cond"));
                } else if (taken) {
                    parent.insertBefore(child, block);
                }
            }
            expanded.push_back(block);
        }
    } catch (...) {
        removeExpanded();
        throw;
    }
    removeExpanded();
    return doc;
}

} // namespace fw
