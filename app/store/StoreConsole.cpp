// The console's payment answer: the hosting page's, on the payment desk of a
// host that has one.
#include "app/LateNeighbour.h"
#include "app/console/ConsoleProviders.h"
#include "app/store/PaymentDesk.h"
#include "framework/dev/Dev.h"

namespace bingo {

namespace {

class DeskAnswers final : public ConsolePayments {
public:
    explicit DeskAnswers(LateNeighbour<PaymentDesk> desk) : m_desk(desk) {}
    void payAnswer(const std::string& answer) override {
        if (PaymentDesk* desk = m_desk.get()) desk->setAnswer(answer);
        else fw::Dev::log("payAnswer: no payment page on this host");
    }

private:
    LateNeighbour<PaymentDesk> m_desk;
};

} // namespace

std::shared_ptr<ConsolePayments> consolePayments(const std::unique_ptr<PaymentDesk>& desk) {
    return std::make_shared<DeskAnswers>(LateNeighbour<PaymentDesk>::of(desk));
}

} // namespace bingo
