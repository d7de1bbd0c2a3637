/*
 * Keeps player attributes in a map and makes itself the current save for its lifetime; two must
 * not overlap, since the destructor clears the current one whichever it is.
 */
#pragma once
// An in-memory player save for framework tests.
#include <map>
#include <string>

#include "framework/dev/SaveAccess.h"

namespace fwtest {

class FakeSave : public fw::SaveAccess {
public:
    FakeSave() { setCurrent(this); }
    ~FakeSave() override { setCurrent(nullptr); }
    nlohmann::json attribute(std::string_view name) const override {
        auto it = m_attributes.find(std::string(name));
        // An unknown name gives a null JSON value and adds no entry.
        return it == m_attributes.end() ? nlohmann::json() : it->second;
    }
    void setAttribute(std::string_view name, nlohmann::json value) override {
        m_attributes[std::string(name)] = std::move(value);
    }
    void requestSave() override { ++saveRequests; }

    std::map<std::string, nlohmann::json> m_attributes;
    int saveRequests = 0;
};

} // namespace fwtest
