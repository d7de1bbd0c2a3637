#pragma once
// The economy's saving feedback shown by the lobby: the flags go to the one
// saving indicator, and a "Saving Data Error" popup is the lobby's network
// error notice with its retry button, shown at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/SavingFeedback.h"
#include "lobby/NetworkError.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"

namespace bingo {

class LobbySavingIndicator final : public eco::SavingIndicator {
public:
    void setFlag(int flag) override;
    void unsetFlag(int flag) override;
};

class LobbySavingErrorPopups final : public eco::SavingErrorPopups {
public:
    LobbySavingErrorPopups(rt::Loop& loop, rt::Stage& stage) : m_loop(loop), m_stage(stage) {}
    // The notice has only its retry button, so `dismissed` runs only when
    // its art is missing (the kind's popup is then free again); the change
    // it is about stays written and journalled either way.
    void open(const std::string& title, const std::string& message, std::function<void()> retry,
              std::function<void()> dismissed) override;
    // The notices still waiting for their retry, oldest first.
    std::vector<lobby::NetworkError*> waiting() const;

private:
    rt::Loop& m_loop;
    rt::Stage& m_stage;
    struct Notice {
        std::unique_ptr<lobby::NetworkError> view;
        std::shared_ptr<bool> answered;
    };
    std::vector<Notice> m_notices;
};

} // namespace bingo
