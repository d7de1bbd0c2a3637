/*
 * Lets the player choose team mates and sends them a gift or a help request. The model alone
 * decides which rows are enabled or ticked; the container turns each click into a model call and
 * then redraws all boxes from it in show(). Friends are sorted once in buildRows(), and from then
 * on an index means the same friend in the model's rows and in the boxes. Sending passes the
 * chosen uids to the sender hook and closes the host screen.
 */
#include "social/screens/FriendPicker.h"

#include <algorithm>

#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "social/screens/PopupPlace.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/util/Utils.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/core/Wiring.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "service/FBManager.h"
#include "social/GiftSender.h"
#include "social/Gifts.h"

namespace social {

namespace {

constexpr const char* kLibrary = "gift";

std::string localeText(const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); }

// Cuts off "collection_", which is 11 characters long: "collection_lamp" gives "lamp". A kind of
// 11 characters or fewer gives an empty key.
std::string itemKeyOf(const std::string& kind) { return kind.size() > 11 ? kind.substr(11) : ""; }

// The word is singular or plural by the size of the gift, so tickets of 1 give the singular. An
// unknown kind returns the placeholder itself, which leaves the title unchanged when it is put in.
std::string requestGiftWord(const std::string& kind, const GiftAmounts& a) {
    if (Gifts::isCollection(kind)) return localeText("IDS_TAVI_ACHIEVEMENT");
    if (kind == "tickets") return localeText(a.tickets > 1 ? "IDS_TAVI_TICKETS" : "IDS_TAVI_TICKET");
    if (kind == "power_ups") return localeText(a.powerUps > 1 ? "IDS_TAVI_POWER_UPS" : "IDS_TAVI_POWER_UP");
    if (kind == "coins") return localeText(a.coins > 1 ? "IDS_TAVI_COINS" : "IDS_TAVI_COIN");
    return "[GIFT]";
}

} // namespace

// ---- the rules ----

PickerModel::PickerModel(std::string kind, bool request, std::int64_t copies)
    : m_kind(std::move(kind)), m_request(request), m_collection(Gifts::isCollection(m_kind)), m_copies(copies) {}

// Whatever the caller put in `enabled` and `ticked` is overwritten: each row starts unticked, and
// enabled unless it was sent to today.
void PickerModel::setRows(std::vector<PickerRow> rows) {
    m_rows = std::move(rows);
    for (auto& r : m_rows) {
        r.enabled = !r.sentToday;
        r.ticked = false;
    }
    // From the start, so the player's last copy can never be ticked away.
    if (collectionGift()) applyCopiesLimit();
}

// Ticks enabled rows from the top and stops after 50, so of 60 enabled friends the last 10 are not
// reached. Disabled rows are skipped and do not count. The copies limit is not applied here; the
// container hides the select-all box for a collection gift.
void PickerModel::selectAll(bool on) {
    int counted = 0;
    for (auto& r : m_rows) {
        if (!r.enabled) continue;
        if (!on) {
            r.ticked = false;
            continue;
        }
        if (counted >= TOTAL) break;
        r.ticked = true;
        ++counted;
    }
}

// A row out of range or disabled is ignored. For a collection gift each change can open or close
// the other rows, hence the new check of the limit.
void PickerModel::tick(std::size_t row, bool on) {
    if (row >= m_rows.size() || !m_rows[row].enabled) return;
    m_rows[row].ticked = on;
    if (collectionGift()) applyCopiesLimit();
}

// The player keeps one copy: at most copies - 1 friends get the item.
void PickerModel::applyCopiesLimit() {
    // With 3 copies the second tick makes 2 < 2 false and the unticked rows are disabled;
    // unticking one opens them again. With 1 copy no row can be ticked at all. Ticked rows stay
    // enabled so the player can take them back, and friends already sent to today are never
    // opened.
    const bool room = tickedCount() < m_copies - 1;
    for (auto& r : m_rows)
        if (!r.ticked && !r.sentToday) r.enabled = room;
}

int PickerModel::tickedCount() const {
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const PickerRow& r) { return r.ticked; }));
}

// Ticked rows count as well, so the select-all box stays usable for unticking.
bool PickerModel::anyEnabled() const {
    return std::any_of(m_rows.begin(), m_rows.end(), [](const PickerRow& r) { return r.enabled; });
}

// Nothing goes without a kind, a friend, and for an item a copy to give.
bool PickerModel::canSend() const {
    // A request for a collection item needs no copies, because collectionGift() is false for
    // requests.
    if (m_kind.empty() || tickedCount() == 0) return false;
    return !collectionGift() || m_copies >= 1;
}

std::vector<std::string> PickerModel::chosen() const {
    std::vector<std::string> out;
    for (auto r = m_rows.rbegin(); r != m_rows.rend(); ++r)
        if (r->ticked) out.push_back(r->uid);
    return out;
}

// ---- the container ----

SelectFriendContainer::SelectFriendContainer(fw::BaseUIScreen& host, std::shared_ptr<rt::DisplayObjectContainer> content,
                                             PickerHooks hooks, std::string kind, bool isRequest,
                                             std::function<void()> updateCallback, bool hasPicture, bool multipleColumns,
                                             std::string checkBoxClass)
    : m_host(host), m_content(std::move(content)), m_hooks(std::move(hooks)),
      m_model(kind, isRequest,
              Gifts::isCollection(kind) && m_hooks.itemCount ? m_hooks.itemCount(itemKeyOf(kind)) : 0),
      m_request(isRequest), m_update(std::move(updateCallback)), m_pictures(hasPicture), m_columns(multipleColumns),
      m_rowClass(std::move(checkBoxClass)) {
    // By now the model has asked m_hooks for the number of copies, so m_hooks must stay declared
    // before m_model. Without content the container stays an empty shell: no boxes, no rows, and
    // nothing that can be sent.
    if (!m_content) return;
    const auto child = [this](const char* name) { return m_content->getChildByName(name); };
    auto panelClip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("panel_mc"));
    if (panelClip) {
        // Read before the panel is made on this clip. A mask 400 wide gives a column offset of
        // 175, the same as the default kept when there is no mask.
        if (auto first = panelClip->getChildByName("container_mc")) m_firstRowY = first->y();
        // The right-hand column starts half the list's window across, less 25.
        if (auto mask = panelClip->getChildByName("mask_mc")) m_columnWidth = mask->width() / 2 - 25;
    }
    // Gives null for a part that is missing or not a timeline clip, so callers must test the
    // result. The box is unticked here, before a listener is attached.
    const auto box = [](const std::shared_ptr<rt::DisplayObject>& clip) -> std::shared_ptr<fw::CheckBox> {
        auto mc = std::dynamic_pointer_cast<rt::MovieClip>(clip);
        if (!mc) return nullptr;
        auto made = fw::create<fw::CheckBox>(fw::PropertySet::withContent(mc), fw::CheckBoxOptions{});
        made->uncheck();
        return made;
    };
    // The art carries several select-all boxes; one team box is shown, picked by gift or request,
    // and the others are hidden.
    if (auto all = child("selectAll")) all->setVisible(false);
    const char* selectName = m_request ? "selectAllTeam2" : "selectAllTeam";
    if (auto other = child(m_request ? "selectAllTeam" : "selectAllTeam2")) other->setVisible(false);
    if (auto mine = child(selectName)) mine->setVisible(true);
    m_selectAll = box(child(selectName));
    if (m_selectAll)
        m_selectAll->addEventListener(rt::Event::CHANGE, m_host.lifetime(), [this](rt::Event&) {
            if (!m_syncing) selectAll(m_selectAll->isChecked());
        });
    // Disabled until show() finds that the model can send.
    if (auto sendClip = std::dynamic_pointer_cast<rt::MovieClip>(child("sendBtn"))) {
        m_send = m_host.addButtonInstance(sendClip, [this](rt::Event&) { send(); });
        m_send->setEnabled(false);
    }
    // Shown only for a collection gift. One copy is held back, so with 3 copies it reads "You have
    // 2 of 3 to give away".
    if (auto remaining = child("remaining_txt")) {
        remaining->setVisible(m_model.collectionGift());
        if (auto text = std::dynamic_pointer_cast<rt::TextField>(remaining))
            text->setText("You have " + std::to_string(m_model.copies() - 1) + " of " + std::to_string(m_model.copies()) +
                          " to give away");
    }
    std::string title = localeText("IDS_TAVI_SEND_GIFT_SELECT_FRIEND_TITLE");
    if (m_request) {
        if (m_send) m_send->setText(std::string("Request!"));
        title = localeText("IDS_TAVI_REQUEST_GIFT_SELECT_FRIEND_TITLE");
        // `kind` was copied, not moved, into the model, so it can still be read here.
        const std::string word = requestGiftWord(kind, m_hooks.amounts ? m_hooks.amounts() : GiftAmounts{});
        if (auto at = title.find("[GIFT]"); at != std::string::npos) title.replace(at, 6, word);
    }
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(child("title_txt"))) text->setText(title);
    // The frame is chosen only if the clip has that label; other art keeps its current frame.
    if (auto tabs = std::dynamic_pointer_cast<rt::MovieClip>(child("tabs"))) {
        for (const auto& l : tabs->currentLabels())
            if (l.name == "team_selected") tabs->gotoAndStop("team_selected");
    }
    if (panelClip) {
        fw::PanelOptions options;
        options.autoDestroy = false;
        options.swipe = m_hooks.mobile;
        m_panel = fw::create<fw::Panel>(fw::PropertySet::withContent(panelClip), options);
    }
    m_group = fw::CheckBoxGroup::make(true);
    // The shadow lies over the list and must not catch the pointer meant for the rows.
    if (auto shadow = std::dynamic_pointer_cast<rt::InteractiveObject>(child("panelShadow"))) shadow->setMouseEnabled(false);
    if (auto tooltip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(child("tooltip"))) {
        if (auto text = std::dynamic_pointer_cast<rt::TextField>(tooltip->getChildByName("text")))
            text->setText(localeText("IDS_TAVI_UNABLE_SEND_GIFT_TOOLTIP"));
        // The tooltip takes no pointer events, so showing it beside a row does not disturb that
        // row's hover.
        tooltip->setMouseEnabled(false);
        tooltip->setVisible(false);
        m_tooltip = tooltip;
    }
    // Last, because the rows need the panel, the group, the select-all box and the tooltip set up
    // above.
    buildRows();
}

// Takes down what the container made itself. The send button is left alone, since it was made
// through the host.
SelectFriendContainer::~SelectFriendContainer() {
    for (auto& p : m_pictureLoaders) p->destroy();
    for (auto& b : m_boxes)
        if (!b->destroyed()) b->destroy();
    if (m_selectAll && !m_selectAll->destroyed()) m_selectAll->destroy();
    if (m_panel && !m_panel->destroyed()) m_panel->destroy();
}

// Runs once, from the constructor. m_boxes is only ever appended to, and the listeners keep their
// row index, so the order of friends must not change afterwards.
void SelectFriendContainer::buildRows() {
    std::vector<svc::Friend> mates;
    // Without the service the list is empty and the picker shows no rows.
    if (svc::FBManager::exists()) mates = svc::FBManager::instance().friends();
    std::stable_sort(mates.begin(), mates.end(),
                     [](const svc::Friend& a, const svc::Friend& b) { return svc::Friend::nameCompare(a, b) < 0; });
    if (m_selectAll && m_selectAll->content()) m_selectAll->content()->setVisible(!m_model.collectionGift());
    if (m_panel) m_panel->removeAll();
    std::vector<PickerRow> rows;
    for (const auto& f : mates) {
        // Gifts and requests are looked up separately, so a friend sent a gift today can still be
        // asked for one.
        const bool sent = m_hooks.gifts && (m_request ? m_hooks.gifts->wasSentTodayRequest(f.uid())
                                                      : m_hooks.gifts->wasSentToday(f.uid()));
        rows.push_back({f.uid(), true, false, sent});
    }
    // The model gets its rows before any box exists, since the box listeners and show() both refer
    // to them by index.
    m_model.setRows(std::move(rows));
    int line = 0;
    for (std::size_t i = 0; i < mates.size(); ++i) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(
            fw::fromLibrary(kLibrary, m_rowClass).content.value_or(nullptr));
        // Throws instead of skipping the friend: a skipped box would shift all later boxes against
        // the model's rows.
        if (!clip) throw std::runtime_error("the row class " + m_rowClass + " is not a timeline clip");
        const double h = clip->height();
        if (!m_columns) {
            clip->setX(2);
            clip->setY(2 + (h + 5) * static_cast<double>(i));
        } else {
            // Two friends share a line, and the line moves on after each odd index if more follow.
            // With a first y of 10 and rows 30 high, friends 0 and 1 stand at 10, friends 2 and 3
            // at 45.
            clip->setY(m_firstRowY + (h + 5) * line);
            if (i % 2 == 1) {
                clip->setX(clip->x() + m_columnWidth);
                if (i + 1 < mates.size()) ++line;
            }
        }
        if (m_pictures)
            if (auto image = clip->getChildByNameAs<rt::DisplayObjectContainer>("image")) {
                const double side = m_hooks.mobile ? 60 : 40;
                // No exists() check is needed here, because there are friends to loop over only
                // when the service exists. An empty address leaves the art's own picture.
                const std::string url = svc::FBManager::instance().getPictureUrl(mates[i].uid(), "square");
                if (!url.empty()) m_pictureLoaders.push_back(std::make_shared<fw::LoadingImage>(url, image, side, side, false));
                image->setMouseEnabled(false);
            }
        if (m_panel) m_panel->addChild(clip);
        fw::CheckBoxOptions options;
        options.text = mates[i].name();
        auto box = fw::create<fw::CheckBox>(fw::PropertySet::withContent(clip), options);
        box->data = mates[i].uid();
        // Unticked before the listener is attached, as the listener reads m_boxes[i], which is
        // filled only further down.
        box->uncheck();
        box->addEventListener(rt::Event::CHANGE, m_host.lifetime(), [this, i](rt::Event&) {
            if (!m_syncing) tick(i, m_boxes[i]->isChecked());
        });
        m_group->add(box);
        m_boxes.push_back(box);
        // A plain pointer, because the clip's own listeners hold it; a shared one would make the
        // clip keep itself alive.
        rt::DisplayObject* row = clip.get();
        clip->addEventListener(rt::MouseEvent::ROLL_OVER, m_host.lifetime(),
                               [this, i, row](rt::Event&) { hoverRow(i, *row, true); });
        clip->addEventListener(rt::MouseEvent::ROLL_OUT, m_host.lifetime(),
                               [this, i, row](rt::Event&) { hoverRow(i, *row, false); });
    }
    if (m_panel) m_panel->updateScroll();
    show();
}

// Draws the model: ticks, enabled rows, the send button and the select-all box.
void SelectFriendContainer::show() {
    // While this is set the CHANGE listeners do nothing, so a box ticked from the model is not
    // taken for a click by the player, which would lead back into show().
    m_syncing = true;
    for (std::size_t i = 0; i < m_boxes.size() && i < m_model.rows().size(); ++i) {
        const PickerRow& r = m_model.rows()[i];
        if (r.ticked != m_boxes[i]->isChecked()) r.ticked ? m_boxes[i]->check() : m_boxes[i]->uncheck();
        m_boxes[i]->setEnabled(r.enabled);
    }
    m_syncing = false;
    if (m_send) m_send->setEnabled(m_model.canSend());
    if (m_selectAll) m_selectAll->setEnabled(m_model.anyEnabled());
}

// The tooltip appears only over a disabled row. Its y is the row's position converted to the
// content's coordinates, so it also fits a scrolled list.
void SelectFriendContainer::hoverRow(std::size_t row, const rt::DisplayObject& clip, bool over) {
    if (!m_tooltip) return;
    const bool disabled = row < m_model.rows().size() && !m_model.rows()[row].enabled;
    if (over && disabled) m_tooltip->setY(fw::Utils::localizePoint(*m_content, clip).y);
    m_tooltip->setVisible(over && disabled);
}

bool SelectFriendContainer::tooltipShown() const { return m_tooltip && m_tooltip->visible(); }

// Art without a send button falls back on the model's own answer.
bool SelectFriendContainer::sendEnabled() const { return m_send ? m_send->enabled() : m_model.canSend(); }

// A picker made with an empty kind cannot send until a kind is set here, so the redraw may enable
// the send button. The ticks are kept.
void SelectFriendContainer::setGiftType(const std::string& kind) {
    m_model.setKind(kind);
    show();
}

void SelectFriendContainer::selectAll(bool on) {
    m_model.selectAll(on);
    show();
}

// The full redraw is needed because one tick can disable or reopen other rows.
void SelectFriendContainer::tick(std::size_t row, bool on) {
    m_model.tick(row, on);
    show();
}

// Checks the model again, since this is public and can be called without the button. Closing the
// host comes last, as it may destroy this container; nothing may use a member after it. The host
// closes even when no sender is set.
void SelectFriendContainer::send() {
    if (!m_model.canSend()) return;
    const std::vector<std::string> to = m_model.chosen();
    if (!m_hooks.sender) {
        rt::emptyHook("friend picker: sender");
    } else if (m_request) {
        m_hooks.sender->sendRequestTo(m_model.kind(), to, m_update);
    } else {
        m_hooks.sender->sendGiftTo(m_model.kind(), to, m_update);
    }
    // The host goes at once; the social network's answer comes later.
    fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(m_host.shared_from_this()));
}

// ---- the one-kind popup ----

std::shared_ptr<SelectFriend> SelectFriend::open(PickerHooks hooks, std::string kind, bool isRequest,
                                                 std::function<void()> updateCallback) {
    // Any exception while the popup is made is logged and turned into null, so the caller must
    // test the result. The popup is placed before it is listed.
    std::shared_ptr<SelectFriend> popup;
    try {
        popup = fw::create<SelectFriend>(fw::fromLibrary(kLibrary, "friends", fw::UIManager::i()->popupContainer),
                                         std::move(hooks), std::move(kind), isRequest, std::move(updateCallback));
    } catch (const std::exception& e) {
        fw::Dev::log(std::string("Error creating friend selector:\n") + e.what());
        return nullptr;
    }
    placePopup(*popup);
    fw::UIManager::i()->addPopUpScreen(popup);
    return popup;
}

SelectFriend::SelectFriend(fw::PropertySet props, PickerHooks hooks, std::string kind, bool isRequest,
                           std::function<void()> updateCallback)
    : fw::BingoUIScreen(std::move(props)), m_hooks(std::move(hooks)), m_kind(std::move(kind)), m_request(isRequest),
      m_update(std::move(updateCallback)) {}

void SelectFriend::init() {
    fw::BingoUIScreen::init();
    fw::ClipUtil::stopAllTimelines(content().get());
    // The picker's parts sit on the popup itself, or on its "friendSelector" when the art groups them.
    auto holder = content()->getChildByNameAs<rt::DisplayObjectContainer>("friendSelector");
    // The container keeps a reference to this popup as its host, so it must not outlive it.
    m_container = std::make_unique<SelectFriendContainer>(*this, holder ? holder : content(), m_hooks, m_kind, m_request,
                                                          m_update);
    addButton("closeBtn", [this](rt::Event&) {
        fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    });
}

// The container goes first, while the host and content it refers to are still there.
void SelectFriend::destroy() {
    m_container.reset();
    fw::BingoUIScreen::destroy();
}

} // namespace social
