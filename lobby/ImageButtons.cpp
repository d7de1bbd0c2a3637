/*
 * Runs two kinds of button whose look comes from four separately loaded pictures, one for each
 * state. Both make the pictures in the constructor, listen for their arrival and show the one
 * matching the current state, which is remembered so that a late picture still falls into place.
 * The first kind adds and removes pictures as children, the second only switches their visibility.
 * Pointer listeners hang on one lifetime and loading listeners on another, so disabling a button
 * stops its reactions to the mouse while its pictures go on loading.
 */
#include "lobby/ImageButtons.h"

#include "framework/assets/Assets.h"
#include "framework/controls/LoadingImage.h"
#include "framework/dev/Dev.h"
#include "framework/display/GPUTools.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace lobby {

namespace {

// The spinner is optional: a missing symbol or a failed load gives null, which the callers check.
std::shared_ptr<rt::DisplayObject> miniSpinner() {
    try {
        if (auto made = fw::Assets::getLibraryClass("loadingOverlay", "loading_mini")) return made.create();
    } catch (const std::exception&) {
    }
    return nullptr;
}

// Each picture comes alone: the button keeps one spinner of its own.
void dropOwnSpinner(fw::LoadingImage& picture) {
    if (const auto& spinner = picture.spinner(); spinner && spinner->parent()) spinner->parent()->removeChild(*spinner);
}

void detach(const std::shared_ptr<rt::DisplayObject>& part) {
    if (part && part->parent()) part->parent()->removeChild(*part);
}

} // namespace

// The jewel flag wins when both are set, and its files carry no "_hd" ending. Room 12 in state 1
// with neither flag gives "mobile/btn_main/btn_main_12_1_hd.png".
std::string BlackOutButton::picturePath(std::int32_t roomId, int state, bool newSpecial, bool newJewel) {
    const std::string id = std::to_string(roomId) + "_" + std::to_string(state);
    if (newJewel) return "mobile/btn_jewel/btn_main_" + id + ".png";
    if (newSpecial) return "mobile/btn_special/btn_special_" + id + "_hd.png";
    return "mobile/btn_main/btn_main_" + id + "_hd.png";
}

BlackOutButton::BlackOutButton(std::shared_ptr<rt::Sprite> container, std::int32_t roomId, BlackOutBadge badge,
                               bool newSpecial, bool newJewel, int offsetX, int offsetY, std::function<void()> onFailed)
    : m_container(std::move(container)), m_mobile(badge.mobile), m_offsetX(offsetX), m_offsetY(offsetY),
      m_failed(std::move(onFailed)) {
    m_spinner = miniSpinner();
    if (m_spinner) m_spinner->setPosition(90, 75);
    // Pictures are stored at state - 1, so state 4 goes to index 3. The array has to be full
    // before show runs, as show reads all four entries without a null check.
    for (int state : {STATE_DISABLED, STATE_OVER, STATE_DOWN, STATE_NORMAL}) {
        auto picture = std::make_shared<fw::LoadingImage>(picturePath(roomId, state, newSpecial, newJewel), m_container,
                                                          0, 0, false);
        dropOwnSpinner(*picture);
        // The parent test makes this happen once, although the loop passes here for each picture.
        if (m_spinner && !m_spinner->parent()) m_container->addChild(m_spinner);
        picture->addEventListener(fw::LoadingImage::FINISHED, m_life, [this, state](rt::Event&) { loaded(state); });
        // Only the normal picture's failure is reported; the other three may fail without the
        // caller being told.
        if (state == STATE_NORMAL) {
            auto tell = [this] {
                if (m_destroyed || !m_failed) return;
                // Moved out and cleared before the call, so the callback cannot run a second time.
                auto failed = std::move(m_failed);
                m_failed = {};
                failed();
            };
            picture->addEventListener(fw::LoadingImage::FAILED, m_life, [tell](rt::Event&) { tell(); });
            // A picture that failed while it was being made did so before the listener above was
            // attached, so that case is asked for here.
            if (picture->failed() && m_failed) {
                auto failed = std::move(m_failed);
                m_failed = {};
                failed();
            }
        }
        m_pictures[static_cast<std::size_t>(state - 1)] = std::move(picture);
    }
    m_container->setButtonMode(true);
    m_container->setMouseChildren(false);
    // m_enabled starts out true, so enable() would return at once; the listeners are attached
    // directly instead.
    listen();
    // A second id of 0 means there is no second limited room and never matches.
    const bool limited = roomId == badge.blackOutId || (badge.secondBlackOutId != 0 && roomId == badge.secondBlackOutId);
    if (limited && !newSpecial) {
        std::shared_ptr<rt::DisplayObject> made;
        try {
            if (auto symbol = fw::Assets::getLibraryClass("topBar_0", "daysLeft")) made = symbol.create();
        } catch (const std::exception& e) {
            fw::Dev::log(std::string("BlackOutButton: no days-left badge: ") + e.what());
        }
        auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(made);
        const int days = badge.daysLeft ? badge.daysLeft(roomId) : 0;
        if (auto counter = holder ? holder->getChildByNameAs<rt::TextField>("text_counter") : nullptr) {
            std::string line = badge.text ? badge.text("IDS_TAVI_BEACH_DAYS_LEFT") : std::string("$X");
            // Only the first "$X" is replaced: with 3 days, "$X days" becomes "3 days". A text
            // without it is used unchanged.
            if (auto at = line.find("$X"); at != std::string::npos) line.replace(at, 2, std::to_string(days));
            counter->setText(line);
        }
        // On mobile the counter alone, flattened, takes the place of the whole symbol. This
        // follows setText, so the flattened object carries the day count.
        if (made && m_mobile)
            if (auto counter = holder->getChildByName("text_counter")) made = fw::GPUTools::flattenDisplayObject(*counter);
        // Without a daysLeft callback days is 0, so no badge is added.
        if (made && days > 0) {
            m_badge = made;
            m_container->addChild(m_badge);
        }
    }
    show(STATE_NORMAL);
}

BlackOutButton::~BlackOutButton() { destroy(); }

// These listeners live on m_pointer, so resetting it removes them together. It has to be reset
// before listen is called again, or each event would be handled twice.
void BlackOutButton::listen() {
    m_container->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_pointer, [this](rt::Event&) { show(STATE_OVER); });
    for (const char* type : {rt::MouseEvent::MOUSE_UP, rt::MouseEvent::ROLL_OUT})
        m_container->addEventListener(type, m_pointer, [this](rt::Event&) { show(STATE_NORMAL); });
}

void BlackOutButton::loaded(int state) {
    // The first picture to arrive removes the spinner, whichever state it belongs to.
    detach(m_spinner);
    const auto& picture = m_pictures[static_cast<std::size_t>(state - 1)];
    if (const auto& image = picture->image(); image && m_mobile && image->width() > 0) {
        // Dividing by the present scale gives the unscaled width, so repeating the step changes
        // nothing: a picture 288 wide at scale 1 gets 144 / 288 = 0.5, and at scale 0.5 it
        // measures 144, which again gives 0.5.
        const double scale = kMobileWidth / (image->width() / image->scaleX());
        image->setScaleX(scale);
        image->setScaleY(scale);
        image->setPosition(m_offsetX, m_offsetY);
    }
    show(m_state);
}

void BlackOutButton::show(int state) {
    if (m_destroyed) return;
    m_state = state;
    for (int s : ALL_STATES) {
        const auto& image = m_pictures[static_cast<std::size_t>(s - 1)]->image();
        // A picture not yet here is passed over while the others are still detached, so the button
        // can stand empty until loaded() calls show again.
        if (!image) continue;
        if (s == state && image->parent() != m_container.get())
            m_container->addChild(image);
        else if (s != state)
            detach(image);
    }
    if (m_badge && m_badge->parent() == m_container.get()) m_container->addChild(m_badge);  // stays on top
}

void BlackOutButton::enable() {
    if (m_enabled || m_destroyed) return;
    m_enabled = true;
    m_container->setButtonMode(true);
    listen();
    show(STATE_NORMAL);
}

void BlackOutButton::disable() {
    if (!m_enabled || m_destroyed) return;
    m_enabled = false;
    m_container->setButtonMode(false);
    // The listeners go before the disabled picture is shown, so a later mouse release or roll-out
    // cannot bring back the normal one.
    m_pointer.reset();
    show(STATE_DISABLED);
}

// May be called again, as the destructor does. The loading listeners are dropped before the
// pictures are destroyed; the container is left in its parent.
void BlackOutButton::destroy() {
    if (m_destroyed) return;
    m_pointer.reset();
    m_life.reset();
    for (auto& picture : m_pictures)
        if (picture) picture->destroy(true);
    detach(m_badge);
    detach(m_spinner);
    m_destroyed = true;
}

PromoButton::PromoButton(std::shared_ptr<rt::Sprite> container, const std::string& base) : m_container(std::move(container)) {
    // Files are numbered 1 to 4 and states 0 to 3, so "_1.png" is the normal state at index 0.
    for (int n = 1; n <= 4; ++n) {
        auto picture = std::make_shared<fw::LoadingImage>(base + "_" + std::to_string(n) + ".png", m_container, 0, 0, true);
        dropOwnSpinner(*picture);
        picture->addEventListener(fw::LoadingImage::FINISHED, m_life, [this](rt::Event&) {
            // Unlike the room button, this one keeps its spinner until all four pictures are in.
            if (++m_loaded == 4) detach(m_spinner);
            show(m_state);
        });
        m_pictures[static_cast<std::size_t>(n - 1)] = std::move(picture);
    }
    // Has to follow the loop, since enable ends in show, which reads all four pictures. m_enabled
    // starts out false, so this call attaches the listeners.
    enable();
    m_spinner = miniSpinner();
    // The pictures may already have arrived by now; then the spinner is not put up.
    if (m_spinner && m_loaded < 4) {
        m_spinner->setScaleX(4);
        m_spinner->setScaleY(4);
        m_container->addChild(m_spinner);
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(m_spinner)) clip->play();
    }
}

PromoButton::~PromoButton() { destroy(); }

void PromoButton::show(int state) {
    m_state = state;
    for (int s = STATE_NORMAL; s <= STATE_DISABLED; ++s)
        if (const auto& image = m_pictures[static_cast<std::size_t>(s)]->image()) image->setVisible(s == state);
}

void PromoButton::enable() {
    if (m_enabled || m_destroyed) return;
    m_enabled = true;
    m_container->setButtonMode(true);
    m_container->setMouseEnabled(true);
    // The listeners go on the parent, so the container has to be placed in it before the button is
    // made. Without a parent the button is enabled but does not follow the mouse.
    if (rt::DisplayObjectContainer* parent = m_container->parent()) {
        parent->addEventListener(rt::MouseEvent::MOUSE_OVER, m_pointer, [this](rt::Event&) { show(STATE_OVER); });
        parent->addEventListener(rt::MouseEvent::MOUSE_DOWN, m_pointer, [this](rt::Event&) { show(STATE_DOWN); });
        for (const char* type : {rt::MouseEvent::MOUSE_UP, rt::MouseEvent::ROLL_OUT})
            parent->addEventListener(type, m_pointer, [this](rt::Event&) { show(STATE_NORMAL); });
    }
    show(STATE_NORMAL);
}

void PromoButton::disable() {
    if (!m_enabled || m_destroyed) return;
    m_enabled = false;
    m_container->setButtonMode(false);
    m_container->setMouseEnabled(false);
    m_pointer.reset();
    show(STATE_DISABLED);
}

void PromoButton::destroy() {
    if (m_destroyed) return;
    // Called before m_destroyed is set, because disable returns early on a destroyed button and
    // the parent's listeners would stay.
    disable();
    m_life.reset();
    for (auto& picture : m_pictures)
        if (picture) picture->destroy(true);
    detach(m_spinner);
    m_destroyed = true;
}

} // namespace lobby
