// The main object's loading overlay for the features that hold it: read
// through the main object's global access point at each use.
#include "app/LoadingOverlayNeighbour.h"

#include "app/Main.h"

namespace bingo {

namespace {

class MainOverlay final : public LoadingOverlayNeighbour {
public:
    void showLoading(const std::string& message) override {
        if (Bingo* game = Main::game()) game->showLoading(message);
    }
    void setMsgLoading(const std::string& message) override {
        if (Bingo* game = Main::game()) game->setMsgLoading(message);
    }
    void hideLoading() override {
        if (Bingo* game = Main::game()) game->hideLoading();
    }
    void showSpecialLoading() override {
        if (Bingo* game = Main::game()) game->showLoading("", true);
    }
    void hideSpecialLoading() override {
        if (Bingo* game = Main::game()) game->hideLoading(true);
    }
};

} // namespace

std::shared_ptr<LoadingOverlayNeighbour> mainLoadingOverlay() { return std::make_shared<MainOverlay>(); }

} // namespace bingo
