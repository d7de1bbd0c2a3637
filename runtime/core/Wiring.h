#pragma once
// What a run still lacks: the empty slots of the hook sets its composition
// root fills, and the stand-ins it reached for parts this build does not
// have. A holder of hooks registers, for as long as it lives, a check that
// names its empty slots; a stand-in says its name when it is reached. The
// app's wiring test reads the whole list; nothing else acts on it.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace rt {

class Wiring {
public:
    using Check = std::function<std::vector<std::string>()>;

    // Unregisters its check when it goes.
    class Holder {
    public:
        Holder() = default;
        explicit Holder(int id) : m_id(id) {}
        Holder(Holder&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}
        Holder& operator=(Holder&& other) noexcept;
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        ~Holder();

    private:
        int m_id = 0;
    };

    [[nodiscard]] static Holder addHolder(Check check);
    // A stand-in was reached ("holder: what"); kept until forget().
    static void standIn(const std::string& name);
    // Every empty slot of the live holders and every stand-in reached,
    // sorted, each once.
    static std::vector<std::string> emptySlots();
    // Forgets the stand-ins reached (a new run starts).
    static void forget();
};

// The names of the unset hooks among `slots` (name, whether it is set), as
// "holder: name".
std::vector<std::string> unsetSlots(const std::string& holder,
                                    std::initializer_list<std::pair<const char*, bool>> slots);

} // namespace rt

// One entry of unsetSlots: the member's own name and whether it is set.
#define RT_SLOT(hooks, member) std::pair<const char*, bool>{#member, static_cast<bool>((hooks).member)}
