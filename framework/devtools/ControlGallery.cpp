/*
 * Builds a screen of sample controls under one sprite, m_view, which the constructor adds to the
 * given root. The build methods run once, in a fixed order, and fill the view section by section.
 * Art from the given library goes through place(), art from the loaded libraries through
 * placeLoaded(), and both end in put(). Controls that must keep working are held as members, and
 * the destructor unhooks them and takes the view off its parent.
 */
#include "framework/devtools/ControlGallery.h"

#include "framework/assets/Assets.h"
#include "framework/controls/DisplayUtil.h"
#include "framework/controls/ToolTip.h"
#include "runtime/core/DebugOut.h"

namespace fw {

namespace {

// Definition of the sample tuning panel. The group name must stay "Gallery", because buildTools()
// looks the group up by it. The range slider takes two values, its low and high ends: here 1 and 3
// on a scale from 0 to 5.
const char* kGalleryTweaks = R"(<tweaks>
  <TweakGroup name="Gallery" hotkey="g">
    <Column title="Look">
      <Slider title="Panel alpha" minValue="0" maxValue="3"><v id="Tweaker alpha" dataType="number" value="3"/></Slider>
      <CheckBox title="Grey items"><v id="grey" dataType="bool" value="true"/></CheckBox>
      <Stepper title="Cards" minValue="1" maxValue="4"><v id="cards" dataType="int" value="2"/></Stepper>
      <RangeSlider title="Delay" minValue="0" maxValue="5"><v id="delayLo" dataType="number" value="1"/><v id="delayHi" dataType="number" value="3"/></RangeSlider>
    </Column>
  </TweakGroup>
</tweaks>)";

// Adds a small bold heading. The format is changed and set back before the text goes in, and mouse
// input is off so that a caption does not act as a click target.
std::shared_ptr<rt::TextField> caption(rt::DisplayObjectContainer& into, const std::string& text, double x, double y) {
    auto field = into.addChild(rt::make<rt::TextField>());
    rt::TextFormat format = field->defaultTextFormat();
    format.size = 14;
    format.color = 0xFFF4C2;
    format.bold = true;
    field->setDefaultTextFormat(format);
    field->setAutoSize(rt::TextFieldAutoSize::Left);
    field->setText(text);
    field->setPosition(x, y);
    field->setMouseEnabled(false);
    return field;
}

} // namespace

ControlGallery::ControlGallery(rt::DisplayObjectContainer& root, std::shared_ptr<const rt::AssetLibrary> art,
                               rt::Loop& loop)
    : m_art(std::move(art)) {
    m_view = root.addChild(rt::make<rt::Sprite>());
    m_view->setName("controlGallery");
    // Placed first so that the later children are drawn over it.
    place("GalleryBackground", 0, 0);
    buildChoices();
    buildList();
    buildTooltip();
    buildCountdown(loop);
    buildInputs();
    buildTools();
}

// Tooltips and the check-box group are released while the view still exists. The members go after
// this body, in reverse order of declaration, so the trace window and the tweaker, which were
// built on *m_view, are destroyed before m_view lets go of its sprite.
ControlGallery::~ControlGallery() {
    ToolTip::unRegisterAll(*m_view);
    m_choices->destroy();
    if (m_view->parent()) m_view->parent()->removeChild(*m_view);
}

std::shared_ptr<rt::DisplayObject> ControlGallery::place(const std::string& className, double x, double y) {
    return put(m_art->createInstance(className), x, y);
}

// Art from a loaded library is optional here. A lookup that throws AssetsError is traced and gives
// nullptr, and a class that is not found gives nullptr too, so the rest of the gallery is still
// built.
std::shared_ptr<rt::DisplayObject> ControlGallery::placeLoaded(std::string_view library, const std::string& className,
                                                               double x, double y) {
    try {
        LibraryClass found = Assets::getLibraryClass(library, className);
        return put(found ? found.create() : nullptr, x, y);
    } catch (const AssetsError& e) {
        rt::debugOut(std::string("ControlGallery: ") + e.what());
        return nullptr;
    }
}

// Null passes straight through, so callers can hand over the result of a failed creation
// unchecked.
std::shared_ptr<rt::DisplayObject> ControlGallery::put(std::shared_ptr<rt::DisplayObject> object, double x, double y) {
    if (!object) return nullptr;
    object->setPosition(x, y);
    m_view->addChild(object);
    return object;
}

void ControlGallery::buildChoices() {
    caption(*m_view, "Check boxes (one of)", 40, 80);
    m_choices = CheckBoxGroup::make();
    const char* names[] = {"Coins", "Tickets", "Power-ups"};
    for (int i = 0; i < 3; ++i) {
        // The boxes stand 40 apart, at y = 110, 150 and 190.
        PropertySet p = PropertySet::withContent(std::dynamic_pointer_cast<rt::DisplayObjectContainer>(place("CheckBox", 40, 110 + i * 40)));
        auto box = create<CheckBox>(p, CheckBoxOptions{.text = names[i]});
        box->content()->setName(std::string("choice") + std::to_string(i));
        m_choices->add(box);
    }
    // The initial choice is made after the loop, when the group already holds the three boxes.
    m_choices->group()[1]->check();
}

void ControlGallery::buildList() {
    caption(*m_view, "Scrolling list", 300, 80);
    auto content = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(place("ScrollPanel", 300, 110));
    content->setName("galleryList");
    m_list = create<Panel>(PropertySet::withContent(content), PanelOptions{.swipe = true});
    for (int i = 0; i < 8; ++i) {
        auto item = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_art->createInstance("PanelItem"));
        // Eight rows of 40 put the last one at y = 280 inside the panel's content.
        item->setY(i * 40);
        if (auto label = item->getChildByNameAs<rt::TextField>("label")) label->setText("Friend " + std::to_string(i + 1));
        // True for i = 2 and i = 5, so "Friend 3" and "Friend 6" are shown grey.
        if (i % 3 == 2) item->setFilters({DisplayUtil::desaturateFilter()});
        m_list->addChild(item);
    }
}

void ControlGallery::buildTooltip() {
    auto calling = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(place("HelpButton", 700, 380));
    calling->setName("tooltipCaller");
    // The bubble gets a holder of its own, added after the button, instead of going through
    // place(), which would add it straight to the view.
    auto holder = m_view->addChild(rt::make<rt::Sprite>());
    m_tooltip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_art->createInstance("TooltipBubble"));
    m_tooltip->setPosition(670, 300);
    holder->addChild(m_tooltip);
    // With useLocale off, textId carries the sentence itself and not a key.
    ToolTip::registerToolTip(calling, m_tooltip, {.textId = "Tooltips explain the control below", .isButton = true, .useLocale = false});
    rt::MouseEvent over(rt::MouseEvent::MOUSE_OVER);
    calling->dispatchEvent(over); // shown, for the picture
}

void ControlGallery::buildCountdown(rt::Loop& loop) {
    caption(*m_view, "Countdown (h m s)", 40, 250);
    // The field has to exist before the countdown, whose callback writes into it. It is also
    // declared before m_countdown, so it is still there when the countdown is destroyed.
    m_countdownText = caption(*m_view, "", 40, 275);
    m_countdownText->setName("countdownText");
    // One hour plus 125 seconds from now, so the display starts near "1h 2m 5s".
    const double end = Countdown::systemClockMs() + 3'600'000.0 + 125'000.0;
    m_countdown = std::make_unique<Countdown>(loop, end, [this](const Countdown::Remaining& r) {
        m_countdownText->setText(std::to_string(r.h) + "h " + std::to_string(r.m) + "m " + std::to_string(r.s) + "s");
    }, 0, "hms");
}

void ControlGallery::buildInputs() {
    caption(*m_view, "Search box", 40, 320);
    auto box = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(place("SearchBox", 40, 345));
    m_search = TextSpecial::make(box, 0, 0, "Type here to search", 183);
    caption(*m_view, "Loading image", 40, 400);
    auto holder = m_view->addChild(rt::make<rt::Sprite>());
    holder->setPosition(200, 418);
    m_image = std::make_unique<LoadingImage>("", holder, 0, 0, true, false, false, false);
    caption(*m_view, "Reward fly-in art", 300, 335);
    // The result is not needed: if the art cannot be had, only the caption remains.
    placeLoaded("ui", "flyReward", -80, -20);
}

void ControlGallery::buildTools() {
    m_tweaker = std::make_unique<Tweaker>(TweakSource::embedded(kGalleryTweaks));
    // The interface must be built before the lines below open the menu, open the group and move
    // the root.
    m_tweaker->initGUI(*m_view);
    m_tweaker->toggleMenu();
    m_tweaker->tweakGroups().at("Gallery")->setOpen(true);
    m_tweaker->root()->setY(460);
    m_stats = m_view->addChild(rt::make<UIMiniStats>());
    m_stats->setPosition(820, 6);
    m_trace = std::make_unique<TraceWindow>(*m_view, "Trace");
    m_trace->window()->setPosition(660, 470);
    // Shrinks the window to 45% of its width and 35% of its height to fit the corner of the
    // screen.
    m_trace->window()->setScaleX(0.45);
    m_trace->window()->setScaleY(0.35);
    m_trace->appendNewLineText("id: 1001 - login_url: https://social.example/login/1001");
    m_trace->appendNewLineText("--> 1 test users.");
}

} // namespace fw
