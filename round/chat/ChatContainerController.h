#pragma once
// The chat input's key handling: Enter never reaches the editor (so the
// input stays one line); every key-down, Enter included, then goes to the
// controller's own listeners.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "runtime/richtext/RichTextInput.h"

namespace bingo::round {

class ChatContainerController {
public:
    using Listener = std::function<void(unsigned keyCode)>;

    explicit ChatContainerController(std::shared_ptr<rt::RichTextInput> container, double width = 100,
                                     double height = 100);

    // True when the editor took the key.
    bool keyDown(unsigned keyCode, unsigned charCode, rt::KeyModifiers mods);

    std::uint64_t addListener(Listener listener);
    void removeListener(std::uint64_t id);
    bool hasListener() const { return !m_listeners.empty(); }
    bool willTrigger() const { return hasListener(); }
    void dispatch(unsigned keyCode);

    double compositionWidth() const { return m_width; }
    double compositionHeight() const { return m_height; }

private:
    std::shared_ptr<rt::RichTextInput> m_container;
    double m_width, m_height;
    std::map<std::uint64_t, Listener> m_listeners;
    std::uint64_t m_next = 1;
};

} // namespace bingo::round
