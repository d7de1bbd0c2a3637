// The guests' merges' calls on the tutorial: whether the basic tutorial is
// done, a web guest's visit forgetting it, and a merged record's welcome.
#include "app/startup/GuestMergeFeatures.h"
#include "app/tutorial/TutorialModule.h"
#include "tutorial/BasicTutorial.h"
#include "tutorial/TutorialState.h"

namespace bingo {

namespace {

class GuestMergeTutorialOf final : public GuestMergeTutorial {
public:
    explicit GuestMergeTutorialOf(TutorialModule& tutorial) : m_tutorial(tutorial) {}
    bool basicTutorialDone() override {
        return !m_tutorial.tutorialState || m_tutorial.tutorialState->hasDoneBasicTutorial();
    }
    void forgetBasicTutorial() override {
        if (m_tutorial.tutorialState) m_tutorial.tutorialState->setHasDoneBasicTutorial(false);
    }
    bool welcomeOwed() override {
        const tutorial::TutorialState* state = m_tutorial.tutorialState.get();
        return m_tutorial.tutorial && state && !state->hasDoneBasicTutorial() && !state->flags.isShowingTutorial;
    }
    bool startWelcome(bool playerLoaded) override {
        return m_tutorial.tutorial && m_tutorial.tutorial->startIfDue(playerLoaded);
    }

private:
    TutorialModule& m_tutorial;
};

} // namespace

std::shared_ptr<GuestMergeTutorial> guestMergeTutorial(TutorialModule& tutorial) {
    return std::make_shared<GuestMergeTutorialOf>(tutorial);
}

} // namespace bingo
