#pragma once
// A screen kind: makes a new screen of its class with no arguments, and
// tells whether a screen is of that class or of one derived from it.
#include <functional>
#include <memory>
#include <string>

#include "framework/display/Component.h"

namespace fw {

class BaseUIScreen;

class ScreenKind {
public:
    // No kind: makes nothing, matches nothing.
    ScreenKind() = default;

    template <class T>
    static ScreenKind of(std::string name) {
        return ScreenKind(
            std::move(name), [] { return std::shared_ptr<BaseUIScreen>(create<T>()); },
            [](const BaseUIScreen& screen) { return dynamic_cast<const T*>(&screen) != nullptr; });
    }

    explicit operator bool() const { return static_cast<bool>(m_make); }
    const std::string& name() const { return m_name; }
    // Null for no kind; a failing construction throws to the caller.
    std::shared_ptr<BaseUIScreen> make() const { return m_make ? m_make() : nullptr; }
    bool matches(const BaseUIScreen* screen) const { return screen && m_test && m_test(*screen); }

private:
    ScreenKind(std::string name, std::function<std::shared_ptr<BaseUIScreen>()> make,
               std::function<bool(const BaseUIScreen&)> test)
        : m_name(std::move(name)), m_make(std::move(make)), m_test(std::move(test)) {}

    std::string m_name;
    std::function<std::shared_ptr<BaseUIScreen>()> m_make;
    std::function<bool(const BaseUIScreen&)> m_test;
};

} // namespace fw
