/*
 * Shows a sliding menu of controls built from an XML document and keeps their values in a table
 * that other code reads through static lookups. processXML() replaces the document, the table and
 * the panels; controls then write straight into the table, and updateXMLData() copies it back into
 * the document before a save. The static lookups use the instance created last. A frame listener,
 * added after the first successful load, moves and fades the menu, while initGUI() puts it on
 * display.
 */
#include "framework/devtools/Tweaker.h"

#include <cctype>

#include <sstream>
#include <stdexcept>

#include "framework/context/AppContext.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/Loop.h"
#include "runtime/debugui/DebugCheckBox.h"
#include "runtime/debugui/DebugInputText.h"
#include "runtime/debugui/DebugLabel.h"
#include "runtime/debugui/DebugRangeSlider.h"
#include "runtime/debugui/DebugSlider.h"
#include "runtime/debugui/DebugStepper.h"
#include "runtime/display/Shape.h"

namespace fw {

Tweaker* Tweaker::s_instance = nullptr;

namespace {

constexpr double kGroupsTop = 47;
constexpr double kGroupStep = 15;
constexpr int kMessageFrames = 48;
constexpr double kArtWidth = 85;

// A short-lived notice: a background and a text that fade out, then the
// notice removes itself.
class TweakerMessage : public rt::Sprite {
public:
    TweakerMessage(const std::string& text, bool ok) {
        setName("tweakerMessage");
        // The notice ignores the mouse so that it does not take clicks meant for what lies beneath
        // it.
        setMouseEnabled(false);
        setMouseChildren(false);
        auto background = addChild(rt::make<rt::Sprite>());
        auto label = addChild(rt::make<rt::Sprite>());
        auto field = label->addChild(rt::make<rt::TextField>());
        field->setName("text");
        field->setAutoSize(rt::TextFieldAutoSize::Left);
        field->setTextColor(0xFFFFFF);
        field->setText(text);
        field->setPosition(6, 3);
        background->graphics().beginFill(ok ? 0x2E7D32 : 0xC62828, 0.9);
        // The width is read after the text is set: the field's own width plus 6 on each side.
        background->graphics().drawRoundRect(0, 0, field->width() + 12, 22, 8, 8);
        background->graphics().endFill();
        addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { step(); });
    }
    const char* className() const override { return "TweakerMessage"; }

private:
    void step() {
        ++m_frame;
        // The last 12 frames fade: frame 36 is still opaque, 37 has alpha 11/12 and 48 reaches 0.
        if (m_frame > kMessageFrames - 12) setAlpha(static_cast<double>(kMessageFrames - m_frame) / 12.0);
        // Removal stays the last step, because the parent may hold the last reference to this
        // notice.
        if (m_frame >= kMessageFrames && parent()) parent()->removeChild(*this);
    }
    int m_frame = 1;
};

std::shared_ptr<rt::Sprite> iconButton(const std::string& name, std::uint32_t color, const std::string& caption) {
    auto icon = rt::make<rt::Sprite>();
    icon->setName(name);
    icon->setButtonMode(true);
    // With its children out of mouse handling, a click on the caption counts as a click on the
    // icon itself.
    icon->setMouseChildren(false);
    icon->graphics().beginFill(color);
    icon->graphics().drawRoundRect(0, 0, 36, 16, 4, 4);
    icon->graphics().endFill();
    auto label = icon->addChild(rt::make<rt::TextField>());
    label->setAutoSize(rt::TextFieldAutoSize::Left);
    label->setTextColor(0xFFFFFF);
    label->setText(caption);
    label->setPosition(3, 0);
    return icon;
}

// The exception ends buildGroups() and is caught in processXML(), where its message becomes
// m_errorText.
[[noreturn]] void fail(const pugi::xml_node& node, const std::string& what) {
    throw std::runtime_error(std::string("<") + node.name() + "> " + what);
}

// read() gives a value for "number" whatever the text, so the dereference holds. A missing
// attribute reads as empty text and yields 0.
double attrNumber(const pugi::xml_node& node, const char* name) {
    return TweakValues::toNumber(*TweakValues::read("number", node.attribute(name).as_string()));
}

// Like attrNumber(), but with the fraction cut: "2.9" gives 2.
double attrInteger(const pugi::xml_node& node, const char* name) {
    return TweakValues::toNumber(*TweakValues::read("int", node.attribute(name).as_string()));
}

} // namespace

// The node is printed to text, so the source does not depend on the caller's document staying
// alive.
TweakSource TweakSource::xml(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return {Kind::Xml, out.str()};
}

Tweaker::Tweaker(const TweakSource& source, std::filesystem::path folder) : m_files(folder) {
    // Static lookups switch to this instance at once, but they report missing data until
    // processXML() has set m_hasTable.
    s_instance = this;
    m_root = rt::make<rt::Sprite>();
    m_root->setName("tweaker");
    m_root->setMouseEnabled(false);
    m_art = m_root->addChild(rt::make<rt::Sprite>());
    m_groupsLayer = m_root->addChild(rt::make<rt::Sprite>());
    m_dialog = std::make_unique<FileDialog>(*m_root, std::move(folder),
                                            std::vector<FileFilter>{{"Tweak XML File", "*.xml"}, {"All files", "*.*"}},
                                            "example.xml");
    // Text sources load inside the constructor, so their table is ready when it returns. A file
    // source goes through the loop, and lookups find no data until then.
    if (source.kind != TweakSource::Kind::File) {
        loadFirst(source.text, source.kind == TweakSource::Kind::Embedded);
        return;
    }
    setFileName(source.text);
    // The name is captured by value because the source is only a reference and the task runs after
    // the constructor has returned.
    auto fetch = m_lifetime.guard([this, name = source.text] {
        rt::Bytes bytes;
        std::string error = m_files.read(name, bytes);
        if (!error.empty()) {
            rt::debugOut("Tweaker: file \"" + name + "\" not found (" + error + ")");
            return;
        }
        loadFirst(rt::toText(bytes), false);
    });
    // The file arrives later, as a download would.
    AppContext::current("Tweaker").loop().post(fetch);
}

Tweaker::~Tweaker() {
    if (auto stage = std::dynamic_pointer_cast<rt::Stage>(m_keyStage.lock())) disableKeyboardInput(*stage);
    if (m_root->parent()) m_root->parent()->removeChild(*m_root);
    // Cleared only if it still points here, so destroying an older instance does not cut lookups
    // off from a newer one.
    if (s_instance == this) s_instance = nullptr;
}

// Handles the initial text only; later files come through loadFile(). On failure the parser's or
// builder's message is shown in a field that stays on the menu.
void Tweaker::loadFirst(const std::string& text, bool embedded) {
    if (processXML(text)) {
        // The listener is added once, since a second one would run the slide and fade twice per
        // frame.
        if (!m_frameListener)
            m_frameListener = m_root->addEventListener(rt::Event::ENTER_FRAME, m_lifetime,
                                                       [this](rt::Event&) { onFrame(); });
        showMessage("Tweaker ready!", 0);
        return;
    }
    if (embedded) rt::debugOut("***EXCEPTION*** Possible reason: invalid XML class given to tweaker. " + m_errorText);
    showMessage("Crap, that stupid file bit me!", 1);
    auto errorField = m_root->addChild(rt::make<rt::DebugInputText>(520, m_errorText));
    errorField->setName("errorText");
    errorField->setPosition(180, 450);
    auto label = m_root->addChild(rt::make<rt::DebugLabel>("Stoopid Error:"));
    label->setName("errorLabel");
    label->setColor(0xFF0000);
    label->setPosition(100, 450);
}

// Returns false with the reason in m_errorText. The text is parsed into a local document first, so
// text that does not parse leaves the current document, table and panels as they were. An error
// thrown by buildGroups() comes after the replacement, so entries and panels made before it
// remain.
bool Tweaker::processXML(const std::string& text) {
    pugi::xml_document parsed;
    pugi::xml_parse_result result = parsed.load_string(text.c_str());
    if (!result || !parsed.document_element()) {
        m_errorText = result ? std::string("no root element") : std::string(result.description());
        rt::debugOut("ERROR PARSING XML = " + m_errorText);
        return false;
    }
    m_xml.reset(parsed);
    m_table.clear();
    m_hasTable = true;
    m_groups.clear();
    // The refreshers hold shared pointers to the old controls, so they go together with the old
    // panels.
    m_refreshers.clear();
    auto fresh = rt::make<rt::Sprite>();
    // The new layer takes the old one's index before the old one is removed, which keeps the
    // drawing order: with the old layer at 1, the new one enters at 1, pushes it to 2 and stays at
    // 1 after the removal.
    m_root->addChildAt(fresh, m_root->getChildIndex(*m_groupsLayer));
    m_root->removeChild(*m_groupsLayer);
    m_groupsLayer = fresh;
    try {
        buildGroups();
    } catch (const std::exception& e) {
        m_errorText = e.what();
        rt::debugOut("ERROR PARSING XML = " + m_errorText);
        return false;
    }
    return true;
}

void Tweaker::buildGroups() {
    pugi::xml_node root = m_xml.document_element();
    // A document without groups is valid: processXML() still succeeds and the table is simply
    // empty.
    if (!root.child("TweakGroup")) return;
    double y = kGroupsTop;
    for (pugi::xml_node group : root.children()) {
        if (group.type() != pugi::node_element) continue;
        std::string name = group.attribute("name").as_string();
        std::string hotkey = group.attribute("hotkey").as_string();
        // Only the first character of the hotkey counts. An empty one becomes '\0', which onKey()
        // skips.
        auto panel = m_groupsLayer->addChild(
            rt::make<rt::DebugPanel>(name + " (" + hotkey + ")", hotkey.empty() ? '\0' : hotkey[0]));
        panel->setName(name);
        panel->setPosition(0, y);
        // Panels stack by a fixed step whatever their content: the first three sit at 47, 62 and
        // 77.
        y += kGroupStep;
        m_groups[name] = panel;
        // Closing needs no reaction; ignoring it also means that the closings made by
        // openedGroup() do not call it again.
        panel->setOnToggle(m_lifetime.guard([this, name](bool open) {
            if (open) openedGroup(name);
        }));
        bool firstColumn = true;
        for (pugi::xml_node column : group.children()) {
            if (column.type() != pugi::node_element) continue;
            std::string title = column.attribute("title").as_string();
            // The first column uses the one the panel starts with, so its title becomes a heading;
            // later columns are added with theirs.
            if (!firstColumn) panel->addColumn(title);
            else if (!title.empty()) panel->addHeading(title);
            firstColumn = false;
            for (pugi::xml_node item : column.children()) {
                if (item.type() != pugi::node_element) continue;
                if (std::string_view(item.name()) == "Separator") {
                    std::string heading = item.attribute("title").as_string();
                    panel->addHeading(heading.empty() ? "-" : heading);
                } else {
                    buildControl(*panel, item);
                }
            }
        }
        panel->setOpen(true);
        panel->setOpen(false);
    }
}

// Reads the item's value elements into the table, then builds the matching control, its change
// callback and its refresher. The control is named after the first id.
void Tweaker::buildControl(rt::DebugPanel& panel, const pugi::xml_node& item) {
    std::vector<std::string> ids;
    for (pugi::xml_node value : item.children()) {
        if (value.type() != pugi::node_element) continue;
        std::string id = value.attribute("id").as_string();
        // Values are stored before the kind is checked, so an item of an unknown kind still
        // supplies data without a control. A value of unknown data type makes no entry, but its id
        // still counts for the control.
        if (auto v = TweakValues::read(value.attribute("dataType").as_string(), value.attribute("value").as_string()))
            m_table[id] = *v;
        ids.push_back(id);
    }
    std::string_view kind = item.name();
    bool known = kind == "Slider" || kind == "CheckBox" || kind == "RangeSlider" || kind == "Stepper";
    if (!known) return;
    if (ids.empty()) fail(item, "has no value");
    std::string label = item.attribute("title").as_string();
    if (label.empty()) label = ids[0];
    // Looks the id up at each call, so a refresher sees the current value. An absent entry reads
    // as 0. The lambda is copied into the refreshers, which outlive this function, so it captures
    // only this.
    auto number = [this](const std::string& id) {
        auto it = m_table.find(id);
        return it == m_table.end() ? 0.0 : TweakValues::toNumber(it->second);
    };
    // Keeps the type the control delivers, so an "int" entry may hold a double after a slider
    // moves; write() cuts it when the document is updated.
    auto store = [this](const std::string& id, TweakValue v) { m_table[id] = std::move(v); };
    if (kind == "Slider") {
        auto slider = panel.add(label, rt::make<rt::DebugSlider>(attrInteger(item, "minValue"),
                                                                  attrInteger(item, "maxValue"), number(ids[0])));
        slider->setName(ids[0]);
        slider->setOnChange(m_lifetime.guard([store, id = ids[0]](double v) { store(id, v); }));
        // Refreshers carry table values back to the controls, which matters when two controls
        // share an id or a group is reopened.
        m_refreshers.push_back([slider, number, id = ids[0]] { slider->setValue(number(id)); });
    } else if (kind == "CheckBox") {
        // Uses toBool() instead of the number helper, because the text "true" is true for toBool()
        // but 0 as a number.
        auto it = m_table.find(ids[0]);
        auto box = panel.add(label, rt::make<rt::DebugCheckBox>("", it != m_table.end() && TweakValues::toBool(it->second)));
        box->setName(ids[0]);
        box->setOnChange(m_lifetime.guard([store, id = ids[0]](bool v) { store(id, v); }));
        m_refreshers.push_back([this, box, id = ids[0]] {
            auto found = m_table.find(id);
            box->setChecked(found != m_table.end() && TweakValues::toBool(found->second));
        });
    } else if (kind == "RangeSlider") {
        // The order of the value elements matters: the first id is the low end, the second the
        // high end. Further ones are stored but not bound to the control.
        if (ids.size() < 2) fail(item, "needs a low and a high value");
        // The bounds keep their fraction here, while Slider and Stepper cut theirs: "0.5" stays
        // 0.5 here and becomes 0 there.
        auto range = panel.add(label, rt::make<rt::DebugRangeSlider>(attrNumber(item, "minValue"),
                                                                     attrNumber(item, "maxValue"), number(ids[0]),
                                                                     number(ids[1])));
        range->setName(ids[0]);
        range->setOnChange(m_lifetime.guard([store, low = ids[0], high = ids[1]](double lo, double hi) {
            store(low, lo);
            store(high, hi);
        }));
        m_refreshers.push_back([range, number, low = ids[0], high = ids[1]] {
            range->setValues(number(low), number(high));
        });
    } else {
        auto stepper = panel.add(label, rt::make<rt::DebugStepper>(attrInteger(item, "minValue"),
                                                                   attrInteger(item, "maxValue"), number(ids[0])));
        stepper->setName(ids[0]);
        stepper->setOnChange(m_lifetime.guard([store, id = ids[0]](double v) { store(id, v); }));
        m_refreshers.push_back([stepper, number, id = ids[0]] { stepper->setValue(number(id)); });
    }
}

// Closes the other groups when one opens, except those toggled by the same key press.
// m_hotKeyGroups is empty outside onKey(), so a group opened in another way closes all others. The
// controls are then refreshed from the table.
void Tweaker::openedGroup(const std::string& name) {
    for (auto& [other, panel] : m_groups)
        if (other != name && !m_hotKeyGroups.count(other)) panel->setOpen(false);
    refreshControls();
}

void Tweaker::refreshControls() {
    for (auto& refresh : m_refreshers) refresh();
}

// Walks the same four levels as the builder: group, column, item, value. Values without a table
// entry or with an unknown data type keep their text, and if several share an id, each is written
// under its own data type.
void Tweaker::updateXMLData() {
    pugi::xml_node root = m_xml.document_element();
    if (!root || !root.child("TweakGroup")) return;
    for (pugi::xml_node group : root.children())
        for (pugi::xml_node column : group.children())
            for (pugi::xml_node item : column.children())
                for (pugi::xml_node value : item.children()) {
                    if (value.type() != pugi::node_element) continue;
                    auto it = m_table.find(std::string_view(value.attribute("id").as_string()));
                    if (it == m_table.end()) continue;
                    if (auto text = TweakValues::write(value.attribute("dataType").as_string(), it->second)) {
                        pugi::xml_attribute attr = value.attribute("value");
                        // A value element may lack the attribute, in which case it is created so
                        // that the entry is still saved.
                        if (!attr) attr = value.append_attribute("value");
                        attr.set_value(text->c_str());
                    }
                }
}

std::string Tweaker::xmlText() const {
    std::ostringstream out;
    m_xml.save(out, "  ");
    return out.str();
}

void Tweaker::setFileName(const std::string& name) {
    m_fileName = name;
    // The name can be set before buildArt() has made the field; it is kept in m_fileName and shown
    // once the field exists.
    if (m_fileField) m_fileField->setText(name);
}

// Type 0 gives the success colour and any other type the error colour. The notice removes itself,
// so no reference is kept.
void Tweaker::showMessage(const std::string& text, int type) {
    auto message = m_root->addChild(rt::make<TweakerMessage>(text, type == 0));
    message->setX(160);
}

// Returns a copy, so later changes need a new call. A missing table is logged, while an unknown
// name quietly gives nothing.
std::optional<TweakValue> Tweaker::getData(std::string_view name) {
    if (!s_instance || !s_instance->m_hasTable) {
        rt::debugOut("Tweaker getData(\"" + std::string(name) + "\") FAILED... no tweak data yet.");
        return std::nullopt;
    }
    auto it = s_instance->m_table.find(name);
    if (it == s_instance->m_table.end()) return std::nullopt;
    return it->second;
}

// Unlike getData(), this hands out the live table: its contents change with the controls and with
// each load, and the reference must not be used after the instance is gone. Without data, a shared
// empty table stands in.
const TweakTable& Tweaker::data() {
    static const TweakTable empty;
    if (!s_instance) {
        rt::debugOut("Tweaker data property FAILED... create instance first somewhere.");
        return empty;
    }
    if (!s_instance->m_hasTable) {
        rt::debugOut("Dictionary not found!. Maybe XML bad load.");
        return empty;
    }
    return s_instance->m_table;
}

void Tweaker::initGUI(rt::DisplayObjectContainer& source) {
    source.addChild(m_root);
    // The menu starts at its closed position, and onFrame() slides it from there towards
    // m_targetX. The alpha set next holds until a "Tweaker alpha" entry overrides it.
    m_root->setX(kClosedX);
    m_root->setAlpha(0.9);
    buildArt();
}

void Tweaker::buildArt() {
    // Old children and drawing are cleared first, so a repeated call does not stack a second set
    // of buttons.
    m_art->removeChildren();
    m_art->graphics().clear();
    m_art->graphics().beginFill(0x202830, 0.95);
    m_art->graphics().drawRect(0, 0, kArtWidth, kGroupsTop - 2);
    m_art->graphics().endFill();

    auto logo = m_art->addChild(rt::make<rt::TextField>());
    logo->setName("logo");
    logo->setAutoSize(rt::TextFieldAutoSize::Left);
    logo->setTextColor(0xFFC107);
    logo->setText("TWEAKER");
    logo->setPosition(4, 1);
    logo->setMouseEnabled(false);

    auto tab = m_art->addChild(rt::make<rt::Sprite>());
    tab->setName("tab");
    tab->setButtonMode(true);
    tab->graphics().beginFill(0xFFC107);
    tab->graphics().drawRoundRect(0, 0, 16, kGroupsTop - 2, 6, 6);
    tab->graphics().endFill();
    tab->setX(kArtWidth);
    tab->addEventListener(rt::MouseEvent::CLICK, m_lifetime, [this](rt::Event&) { toggleMenu(); });

    auto fileBox = m_art->addChild(rt::make<rt::Sprite>());
    fileBox->setName("fileBox");
    m_fileField = fileBox->addChild(rt::make<rt::TextField>());
    m_fileField->setWidth(kArtWidth - 8);
    m_fileField->setHeight(16);
    m_fileField->setBackground(true);
    m_fileField->setBackgroundColor(0xFFFFFF);
    m_fileField->setText(m_fileName);
    fileBox->setPosition(4, 18);
    fileBox->setMouseChildren(false);

    auto load = m_art->addChild(iconButton("loadIcon", 0x1565C0, "Load"));
    load->setPosition(kArtWidth + 20, 4);
    load->addEventListener(rt::MouseEvent::CLICK, m_lifetime, [this](rt::Event&) { loadFile(); });
    auto save = m_art->addChild(iconButton("saveIcon", 0x2E7D32, "Save"));
    save->setPosition(kArtWidth + 20, 24);
    save->addEventListener(rt::MouseEvent::CLICK, m_lifetime, [this](rt::Event&) { saveFile(); });
    // Logo, tab, file box, load icon, save icon: bottom to top.
}

void Tweaker::loadFile() {
    m_dialog->openLoadDialog(
        m_lifetime.guard([this](const rt::Bytes& bytes, const std::string& name) {
            // The shown name changes only after the text was accepted, so a rejected file leaves
            // the previous name in place. The second callback below covers errors reported by the
            // dialog itself.
            if (processXML(rt::toText(bytes))) {
                setFileName(name);
                showMessage("This data looks good man.", 0);
            } else {
                showMessage("Crap, that stupid file bit me!", 1);
            }
        }),
        m_lifetime.guard([this] { showMessage("Damn, error loading this.", 1); }));
}

void Tweaker::saveFile() {
    // Controls change only the table, so the document has to be updated before xmlText() prints
    // it. The text is fixed when the dialog opens, and changes made after that are not in it.
    updateXMLData();
    m_dialog->openSaveDialog(rt::toBytes(xmlText()),
                             m_lifetime.guard([this] { showMessage("Data saved superbly!", 0); }),
                             m_lifetime.guard([this] { showMessage("Crap!, error saving data!", 1); }));
}

void Tweaker::enableKeyboardInput(rt::Stage& stage) {
    // The earlier stage is released first, so one key press is not handled twice when this is
    // called again.
    if (auto old = std::dynamic_pointer_cast<rt::Stage>(m_keyStage.lock())) disableKeyboardInput(*old);
    m_keyStage = stage.shared_from_this();
    m_keyListener = stage.addEventListener(rt::KeyboardEvent::KEY_DOWN, m_lifetime, [this](rt::Event& e) {
        auto& key = static_cast<rt::KeyboardEvent&>(e);
        onKey(key.keyCode, key.charCode);
    });
}

void Tweaker::disableKeyboardInput(rt::Stage& stage) {
    // A stage other than the one being listened to is ignored, which keeps the active listener in
    // place.
    if (m_keyStage.lock().get() != &stage) return;
    stage.removeEventListener(m_keyListener);
    m_keyStage.reset();
    m_keyListener = 0;
}

void Tweaker::onKey(unsigned keyCode, unsigned charCode) {
    // These codes toggle the whole menu and return early, so they do not reach the groups as hot
    // keys.
    if (keyCode == 9 || charCode == 96) {
        toggleMenu();
        return;
    }
    // Every group with that key toggles; opening one of them closes the
    // groups with other keys, never its partners under the same key.
    std::vector<std::shared_ptr<rt::DebugPanel>> pressed;
    // The set has to be complete before the first panel is pressed. If two groups share a key,
    // opening the first calls openedGroup(), which would otherwise close the second.
    m_hotKeyGroups.clear();
    for (auto& [name, panel] : m_groups) {
        const char key = panel->hotKey();
        // The hot key is compared in upper case, so a group with 'a' answers to key code 65. The
        // cast to unsigned char is needed because std::toupper is undefined for negative values.
        if (key != '\0' && static_cast<unsigned>(std::toupper(static_cast<unsigned char>(key))) == keyCode) {
            pressed.push_back(panel);
            m_hotKeyGroups.insert(name);
        }
    }
    for (const auto& panel : pressed) panel->pressHotKey(keyCode);
    // Emptied again so that the exemption ends with this key press.
    m_hotKeyGroups.clear();
}

// Runs once per frame and applies the alpha entry, the slide and the fade of the groups.
void Tweaker::onFrame() {
    auto alphaEntry = m_table.find(std::string_view("Tweaker alpha"));
    // Read from the table on every frame, so a control bound to this entry acts at once. The
    // factor maps 3 to 0.99 and 1 to 0.33.
    if (alphaEntry != m_table.end()) m_root->setAlpha(TweakValues::toNumber(alphaEntry->second) * 0.33);
    // Each frame covers a fifth of the remaining distance, which slows the slide near its end:
    // from 0 towards 100 it passes 20, 36 and 48.8.
    m_root->setX(m_root->x() + (m_targetX - m_root->x()) / 5);
    double layerAlpha = m_groupsLayer->alpha();
    // The fade moves by 0.1 per frame, about ten frames for the full way, and is clamped so that
    // it does not leave the range 0 to 1.
    if (!isMenuVisible() && layerAlpha > 0) layerAlpha = std::max(0.0, layerAlpha - 0.1);
    else if (isMenuVisible() && layerAlpha < 1) layerAlpha = std::min(1.0, layerAlpha + 0.1);
    m_groupsLayer->setAlpha(layerAlpha);
    // The small tolerance absorbs the rounding error of repeated 0.1 steps. Controls take the
    // mouse only when the groups are fully faded in.
    bool settledOpen = layerAlpha >= 1 - 1e-9;
    m_groupsLayer->setMouseChildren(settledOpen);
    // At an alpha of 0.1 or less the layer is hidden outright, so when fading in it appears with
    // the second step, at 0.2.
    m_groupsLayer->setVisible(settledOpen || layerAlpha > 0.1 + 1e-9);
}

} // namespace fw
