/*
 * Connects the panda cards to the play world being run. One manager and one set of cards are made
 * in the constructor and serve every round; wiring points them at the new room, tutorial check and
 * world, and fills the round's hooks for making, finding and drawing cards. The hooks refer back
 * to this object and to the room, so both must outlive their use. Pictures for the card view load
 * through here and are held until the next view is drawn.
 */
#include "app/specialrooms/ShellPanda.h"

#include <random>

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/controls/LoadingImage.h"
#include "framework/dev/Dev.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "platform/Platform.h"
#include "rooms/panda/CardPandaView.h"
#include "round/engine/Room.h"
#include "round/world/BingoWorld.h"

namespace bingo {

namespace {
double draw() {
    // Seeded once, on the first draw, and then shared by all later calls, so the sequence goes on
    // from round to round.
    static std::mt19937_64 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}
} // namespace

ShellPanda::ShellPanda(eco::Collections& collections, std::function<void()> save)
    : m_store(collections, std::move(save)), m_random(draw) {
    // The source is read at each draw, not copied, so a change to it takes effect at once; an
    // empty one falls back to the shared generator.
    auto random = [this] { return m_random ? m_random() : draw(); };
    // Answers false until wiring has supplied a tutorial check. The lottery hook below does the
    // same for a room not yet set.
    auto tutorial = [this] { return m_tutorial && m_tutorial(); };
    m_manager = std::make_unique<rooms::panda::PandaManager>(m_store, random, tutorial);
    rooms::panda::PandaCardHooks hooks;
    hooks.tutorial = tutorial;
    hooks.lottery = [this] { return m_room && m_room->lottery(); };
    hooks.addRoundItem = [this](const std::string& key) {
        if (round::BingoWorld* w = world()) w->addCollectionItem(key);
    };
    hooks.random = random;
    m_cards = std::make_unique<rooms::panda::PandaRoomCards>(
        *m_manager,
        [this]() -> round::FourCards* {
            // The world is looked up on each use, because these cards are made before any play
            // world and stay on when it changes.
            round::BingoWorld* w = world();
            return w ? w->fourCards() : nullptr;
        },
        std::move(hooks));
}

ShellPanda::~ShellPanda() = default;

void ShellPanda::wire(round::SpecialRoomHooks& special, round::Room& room, std::function<round::BingoWorld*()> current) {
    m_tutorial = special.pandaTutorial;
    m_room = &room;
    m_world = std::move(current);
    rooms::panda::PandaRoomCards* cards = m_cards.get();
    special.makeCard = [cards](const std::string& numbers, int option, const round::CardRoom& cardRoom,
                               const round::CardHooks& cardHooks, const round::PatternDescription& patterns,
                               std::mt19937_64& random) {
        // The generator comes from the caller here, not from this object's own random source.
        return cards->makeCard(numbers, option, cardRoom, cardHooks, patterns, random);
    };
    special.cards = [cards, &room]() -> round::SpecialRoomCards* {
        // The type is read when the hook is called, so in any other kind of room the round is told
        // there are no special cards.
        return room.type == round::Room::TYPE_PANDA_JAM ? cards : nullptr;
    };
    special.drawCards = [this, &room](round::FourCards& holder,
                                      round::FourCardsView& view) -> std::unique_ptr<round::SpecialCardsView> {
        // Null means no panda view: another type of room, or no app context to take the tweener
        // from.
        if (room.type != round::Room::TYPE_PANDA_JAM || !fw::AppContext::exists()) return nullptr;
        rooms::panda::CardPandaViewHooks hooks;
        hooks.tweener = &fw::AppContext::current("panda cards").tweener();
        hooks.mobile = Platform::isMobile();
        // A freed panda flies to the top bar on the web, to the room's panel on devices.
        hooks.topBar = m_topBar;
        hooks.destination = [this]() -> std::shared_ptr<rt::DisplayObject> {
            round::BingoWorld* w = world();
            return w && w->header() ? w->header()->content() : nullptr;
        };
        hooks.loadPicture = [this](const std::string& path,
                                   std::function<void(std::shared_ptr<rt::DisplayObject>)> done) {
            loadPicture(path, std::move(done));
        };
        hooks.loadedPicture = [](const std::string& name) -> std::shared_ptr<rt::DisplayObject> {
            const auto item = fw::Assets::loads().find(name);
            // A picture not loaded, or a loaded item that is not an image, gives null; otherwise
            // each call makes a new bitmap over the loaded image.
            if (!item || !item->image()) return nullptr;
            return rt::make<rt::Bitmap>(item->image());
        };
        hooks.log = [](const std::string& line) { fw::Dev::log(line); };
        m_pictures.clear(); // a new round's cards: the last round's loads are done with
        return std::make_unique<rooms::panda::CardPandaView>(holder, view, std::move(hooks));
    };
}

void ShellPanda::loadPicture(const std::string& path, std::function<void(std::shared_ptr<rt::DisplayObject>)> done) {
    auto image = std::make_shared<fw::LoadingImage>(path, rt::make<rt::Sprite>(), 0, 0, false);
    // A load that has already failed is answered directly, before any listener is attached, and is
    // not kept.
    if (image->failed()) return done(nullptr);
    // This list keeps the image alive while it loads, as the listener below holds it only weakly.
    m_pictures.push_back(image);
    // Both listeners share one callback, so whichever event comes first uses it up for the other.
    auto once = std::make_shared<std::function<void(std::shared_ptr<rt::DisplayObject>)>>(std::move(done));
    // A strong pointer here would let the image own itself through its listener, and clearing the
    // list would no longer free it.
    const std::weak_ptr<fw::LoadingImage> weak = image;
    image->addEventListener(fw::LoadingImage::FINISHED, m_life, [once, weak](rt::Event&) {
        auto loaded = weak.lock();
        auto picture = loaded ? loaded->image() : nullptr;
        // The finished picture is taken out of its parent so that the receiver gets a free object
        // to place.
        if (picture && picture->parent()) picture->parent()->removeChild(*picture);
        // The shared callback is emptied before it is called, so an event raised from inside it
        // cannot run it again.
        if (*once) std::exchange(*once, nullptr)(picture);
    });
    image->addEventListener(fw::LoadingImage::FAILED, m_life, [once](rt::Event&) {
        if (*once) std::exchange(*once, nullptr)(nullptr);
    });
}

} // namespace bingo
