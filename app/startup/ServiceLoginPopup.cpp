/*
 * Draws a modal login box on the stage and turns the player's click into a service connection or a
 * bare user id. open() and pick() each hand show() two callbacks, one for a choice and one for the
 * Close button, and show() builds the box around them. After open() a choice goes through
 * choose(), which issues a token and connects; after pick() the id goes straight back to the
 * caller. show() keeps both callbacks, so the button left behind by a closed open() can bring the
 * same box back.
 */
#include "app/startup/ServiceLoginPopup.h"

#include "runtime/core/DebugOut.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/Event.h"
#include "standins/social/MemorySocialNetwork.h"

namespace bingo {

namespace {

constexpr double kWidth = 320;
constexpr double kRowHeight = 40;
constexpr double kPadding = 16;

std::shared_ptr<rt::TextField> label(const std::string& text, double size, double width) {
    auto field = rt::make<rt::TextField>();
    rt::TextFormat format;
    format.size = size;
    format.color = 0xFFFFFF;
    format.align = rt::TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setWidth(width);
    field->setHeight(size + 10);
    field->setText(text);
    return field;
}

} // namespace

ServiceLoginPopup::ServiceLoginPopup(rt::Stage& stage, standin::MemorySocialNetwork& network, std::string appId,
                                     TokenConnection connect)
    : m_stage(stage), m_network(network), m_appId(std::move(appId)), m_connect(std::move(connect)) {}

// The display list holds its own references to the sprites, so dropping the members alone would
// leave them on the stage, with buttons whose handlers point at this object.
ServiceLoginPopup::~ServiceLoginPopup() {
    if (m_panel && m_panel->parent()) m_panel->parent()->removeChild(*m_panel);
    if (m_reopen && m_reopen->parent()) m_reopen->parent()->removeChild(*m_reopen);
}

void ServiceLoginPopup::open(const std::string& gameId, const std::vector<std::string>&, const std::string& partnerId,
                             ConnectSuccess success, std::function<void(std::string)> failure) {
    m_gameId = gameId;
    m_partnerId = partnerId;
    m_success = std::move(success);
    m_failure = std::move(failure);
    show([this](const std::string& id) { choose(id); },
         [this] {
             // The page cannot be played without a login: the player who
             // closed the box keeps a button that brings it back, rather
             // than a loading screen until the login tries again. The
             // failure stays the login's to hear again, as each close is.
             showReopen();
             // Called through a copy: m_failure stays set for the next close of the reopened box,
             // and a callback that calls open() again does not replace the function it is running
             // in.
             if (auto cancelled = m_failure) cancelled("cancel");
         });
}

void ServiceLoginPopup::pick(std::function<void(std::optional<std::string>)> chosen) {
    // Shared, since either the choice or the close may be the one to answer.
    auto answer = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(chosen));
    show(
        [this, answer](const std::string& id) {
            // This path bypasses choose(), so it has to take the panel down itself; no token is
            // issued.
            close();
            if (auto a = std::move(*answer)) a(id);
        },
        [answer] {
            if (auto a = std::move(*answer)) a(std::nullopt);
        });
}

// Both callbacks come by value because the reopen button passes m_choose and m_closed themselves,
// which are assigned below.
void ServiceLoginPopup::show(std::function<void(const std::string&)> choose, std::function<void()> closed) {
    if (m_panel) m_stage.removeChild(*m_panel);
    hideReopen();
    m_choose = choose;
    m_closed = closed;
    m_panel = rt::make<rt::Sprite>();
    m_panel->setName(kName);
    // A modal page: the stage under it is dimmed from edge to edge and
    // takes no clicks while it shows.
    m_panel->graphics().beginFill(0x000000, 0.55);
    m_panel->graphics().drawRect(0, 0, m_stage.stageWidth(), m_stage.stageHeight());
    m_panel->graphics().endFill();
    m_box = rt::make<rt::Sprite>();
    m_box->setName(kBoxName);
    m_panel->addChild(m_box);
    const auto players = m_network.testUsers(kMaxPlayers);
    // Three rows besides the players: title, sign-in and Close. With 5 players the height is 32 +
    // 40 * 8 = 352.
    const double height = kPadding * 2 + kRowHeight * static_cast<double>(players.size() + 3);
    m_box->graphics().beginFill(kBoxColour, 1);
    m_box->graphics().drawRect(0, 0, kWidth, height);
    m_box->graphics().endFill();
    auto title = label("Log in to play", 18, kWidth);
    title->setY(kPadding);
    m_box->addChild(title);
    double y = kPadding + kRowHeight;
    for (std::size_t i = 0; i < players.size(); ++i, y += kRowHeight) {
        // Copied for the handler, which outlives the local player list.
        const std::string id = players[i].id;
        addButton(*m_box, "playerBtn" + std::to_string(i), players[i].name, y, [choose, id] { choose(id); });
    }
    addButton(*m_box, "signInBtn", "Sign in as a new player", y, [this, choose] {
        // The new name counts on from the users returned: after 5 of them it is "Player 6".
        const auto count = m_network.testUsers(1000).size();
        choose(m_network.createTestUser("Player " + std::to_string(count + 1), true).id);
    });
    // With 5 players the sign-in button sits at 256 and this one at 296. The panel goes before
    // closed() runs, so showing() is already false there.
    addButton(*m_box, "closeLoginBtn", "Close", y + kRowHeight, [this, closed] {
        close();
        closed();
    });
    m_box->setX((m_stage.stageWidth() - kWidth) / 2);
    // A box taller than the stage starts at the top, keeping its title visible: 352 on a stage of
    // 300 would give -26.
    m_box->setY(std::max(0.0, (m_stage.stageHeight() - height) / 2));
    m_stage.addChild(m_panel);
}

void ServiceLoginPopup::showReopen() {
    hideReopen();
    m_reopen = rt::make<rt::Sprite>();
    m_reopen->setName(kReopenName);
    // show() removes this button itself through hideReopen().
    addButton(*m_reopen, kReopenButtonName, "Log in to play", 0, [this] { show(m_choose, m_closed); });
    m_reopen->setX((m_stage.stageWidth() - kWidth) / 2);
    m_reopen->setY(m_stage.stageHeight() - 2 * kRowHeight);
    m_stage.addChild(m_reopen);
}

void ServiceLoginPopup::hideReopen() {
    if (!m_reopen) return;
    // As with the box, the click that brings the box back runs inside the button.
    auto reopen = std::move(m_reopen);
    if (reopen->parent()) reopen->parent()->removeChild(*reopen);
}

void ServiceLoginPopup::addButton(rt::Sprite& parent, const std::string& name, const std::string& text, double y,
                                  std::function<void()> onClick) {
    auto button = rt::make<rt::Sprite>();
    button->setName(name);
    button->graphics().beginFill(0x4060C0);
    button->graphics().drawRect(0, 0, kWidth - 2 * kPadding, kRowHeight - 8);
    button->graphics().endFill();
    button->setButtonMode(true);
    // The button, not its caption, is the target of a click.
    button->setMouseChildren(false);
    auto caption = label(text, 14, kWidth - 2 * kPadding);
    caption->setY(6);
    button->addChild(caption);
    button->setX(kPadding);
    button->setY(y);
    button->addEventListener(rt::MouseEvent::CLICK, m_life, [onClick = std::move(onClick)](rt::Event&) { onClick(); });
    parent.addChild(button);
}

void ServiceLoginPopup::choose(const std::string& userId) {
    close();
    hideReopen();
    const std::string token = m_network.issueToken(userId, m_appId, kTokenLifetimeMs).token;
    // Moved out before connecting, so an open() made while the connection is pending sets its own
    // pair and leaves this one alone.
    auto success = std::move(m_success);
    auto failure = std::move(m_failure);
    // The guards tie both answers to this popup's lifetime; the lambdas hold only copies, not the
    // popup.
    m_connect(m_gameId, token, m_partnerId,
              m_life.guard(std::function<void(gs::ClientPtr)>([success, token, userId](gs::ClientPtr client) {
                  if (success) success(std::move(client), token, userId);
              })),
              m_life.guard(std::function<void(std::string)>([failure](std::string error) {
                  rt::debugOut("login popup: the service refused the connection: " + error);
                  if (failure) failure(std::move(error));
              })));
}

void ServiceLoginPopup::close() {
    if (!m_panel) return;
    // The click that closes runs inside the panel: it goes once that has unwound.
    auto panel = std::move(m_panel);
    m_box.reset();
    if (panel->parent()) panel->parent()->removeChild(*panel);
}

} // namespace bingo
