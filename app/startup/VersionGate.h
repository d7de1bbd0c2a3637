#pragma once
// Whether an installed device app may start: its version against the newest
// one of its store, as the bootstrap names them. The comparison runs once per
// run; every later ask passes.
#include <string>

namespace svc {
class FBManager;
}

namespace bingo {

// Dotted versions compared part by part as numbers, the shorter padded with
// "0" parts; a part that is not a number counts as equal. True unless the
// installed version is older.
bool installedVersionIsCurrent(const std::string& installed, const std::string& newest);

class VersionGate {
public:
    // Web builds always pass and mark nothing.
    static bool validVersion(svc::FBManager& login);
};

} // namespace bingo
