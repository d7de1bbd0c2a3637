#pragma once
// Expands the conditional blocks of configuration documents, so operators
// can run variants of prices, rooms and rewards by a test on the player:
//
//   <if cond="userId % 5 == 0"> ...A... <elseif cond="userId % 5 = 1"/> ...B... <else/> ...C... </if>
//
// The first branch whose condition holds takes the block's place; the rest is
// dropped. Conditions test a named value of the evaluation context modulo N.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/data/XmlDocument.h"

namespace fw {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Config {
public:
    static Config& instance();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // Replaces the evaluation context (an object of named values).
    void init(nlohmann::json context);
    const nlohmann::json& context() const { return m_context; }

    // Expands every block of doc in place and returns doc (null for null).
    // name says which document it is; the expansion does not use it.
    // An unsupported condition throws ConfigError "Unsupported condition
    // expression '<text>'"; blocks expanded before it stay expanded.
    rt::XmlDocumentPtr process(rt::XmlDocumentPtr doc, std::string_view name = {});

    // Whether cond holds in the current context; throws as above.
    bool evaluate(std::string_view cond) const;

private:
    Config() = default;
    nlohmann::json m_context = nlohmann::json::object();
};

} // namespace fw
