#include "framework/config/Config.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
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
std::int32_t readInt32(const std::string& digits) {
    std::uint32_t v = 0;
    for (char c : digits) v = v * 10u + static_cast<std::uint32_t>(c - '0');
    return static_cast<std::int32_t>(v);
}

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
    static const std::regex grammar(R"(^[ \t\r\n]*([A-Za-z_][A-Za-z0-9_]*)[ \t\r\n]*%[ \t\r\n]*([0-9]+)[ \t\r\n]*(==|=)[ \t\r\n]*([0-9]+)[ \t\r\n]*$)");
    std::smatch m;
    const std::string text(cond);
    if (!std::regex_match(text, m, grammar))
        throw ConfigError("Unsupported condition expression '" + text + "'");
    const std::int32_t n = readInt32(m[2].str());
    const std::int32_t expected = readInt32(m[4].str());
    const std::string name = m[1].str();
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
