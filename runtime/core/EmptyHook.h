#pragma once
// A hook the app always fills, found empty when it is called: a wiring
// fault, not a state of the game. It goes in the run's wiring report
// (rt::Wiring) as "hook left empty: <holder>: <hook>", which the app's
// wiring test and the crawler fail on, and one debug line says so; the call
// is skipped, so a unit run without the app's wiring keeps going. A hook
// whose absence is a real state is declared optional and handled where it
// is called instead.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rt {

void emptyHook(const std::string& name);

// The stand-ins and empty hooks reached since Wiring::forget(), sorted, each once.
std::vector<std::string> wiringReached();

// Calls a hook the app always fills, or reports it empty.
template <class R, class... Params, class... Args>
void callHook(const std::function<R(Params...)>& hook, const std::string& name, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
    else
        emptyHook(name);
}

} // namespace rt
