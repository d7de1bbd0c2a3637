#pragma once
// The main object's loading overlay as the features reach it: the one
// full-screen overlay over a load, with its message line. Each call goes to
// the running main object's overlay and does nothing while there is none
// (before the preloader's gate passes, and once the main object has gone in
// the teardown), so a feature made before it, or a popup that closes after
// it, may hold it from the start.
#include <memory>
#include <string>
#include <vector>

namespace bingo {

class LoadingOverlayNeighbour {
public:
    virtual ~LoadingOverlayNeighbour() = default;
    virtual void showLoading(const std::string& message) = 0;
    virtual void setMsgLoading(const std::string& message) = 0;
    virtual void hideLoading() = 0;
    // The special form a cross-promotion popup shows while its pictures
    // load: hidden only by its own call, not by the plain one's.
    virtual void showSpecialLoading() = 0;
    virtual void hideSpecialLoading() = 0;
};

// A module's set that holds only the overlay, with its check
// ("<Names::kNeighbours>: overlay"); the module holds it for as long as it lives.
template <class Names>
struct ModuleOverlayNeighbours {
    std::shared_ptr<LoadingOverlayNeighbour> overlay;

    std::vector<std::string> missingSlots() const {
        if (overlay) return {};
        return {std::string(Names::kNeighbours) + ": overlay"};
    }
};

// The running main object's (app/MainLoadingOverlay.cpp).
std::shared_ptr<LoadingOverlayNeighbour> mainLoadingOverlay();

} // namespace bingo
