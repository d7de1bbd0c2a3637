#pragma once
// The tuning panel: a tweak file (XML) becomes groups of live controls
// bound to a table of named values that game code reads while it runs. The
// panel slides in from the left edge by its tab (or Tab / back-quote while
// keyboard input is on); its icons load another tweak file and save the
// current values back into one.
//
// Tweak file: a root whose children are <TweakGroup name hotkey> elements;
// each holds column elements (optional title), each column holds items:
// <Separator title/> or a control element (Slider, CheckBox, RangeSlider,
// Stepper; other names build nothing) with title, minValue, maxValue and
// value children <... id dataType value/>.
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/devtools/FileDialog.h"
#include "framework/devtools/TweakValue.h"
#include "runtime/core/Lifetime.h"
#include "runtime/debugui/DebugPanel.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace fw {

using TweakTable = std::map<std::string, TweakValue, std::less<>>;

// Where the first tweak file comes from.
struct TweakSource {
    enum class Kind { Embedded, File, Xml };
    Kind kind = Kind::Embedded;
    std::string text; // the file's text, or the file name for Kind::File

    static TweakSource embedded(std::string bytes) { return {Kind::Embedded, std::move(bytes)}; }
    static TweakSource file(std::string name) { return {Kind::File, std::move(name)}; }
    static TweakSource xml(const pugi::xml_node& node);
};

class Tweaker {
public:
    static constexpr double kClosedX = -85;
    static constexpr double kOpenX = 0;

    // Becomes the instance. Tweak files are loaded from and saved into
    // `folder` (a named source file is fetched from there too).
    explicit Tweaker(const TweakSource& source, std::filesystem::path folder = std::filesystem::current_path());
    ~Tweaker();
    Tweaker(const Tweaker&) = delete;
    Tweaker& operator=(const Tweaker&) = delete;

    static Tweaker* instance() { return s_instance; }
    // The entry of `name`, or nothing (with a warning when there is no
    // panel or no table yet).
    static std::optional<TweakValue> getData(std::string_view name);
    // The whole table; an empty one (with a warning) without a panel or table.
    static const TweakTable& data();

    void initGUI(rt::DisplayObjectContainer& source);
    void enableKeyboardInput(rt::Stage& stage);
    void disableKeyboardInput(rt::Stage& stage);

    bool processXML(const std::string& text);
    void updateXMLData();
    std::string xmlText() const;

    const std::string& fileName() const { return m_fileName; }
    void setFileName(const std::string& name);
    void showMessage(const std::string& text, int type);

    bool isMenuVisible() const { return m_targetX == kOpenX; }
    void toggleMenu() { m_targetX = isMenuVisible() ? kClosedX : kOpenX; }
    bool visible() const { return m_root->visible(); }
    void setVisible(bool v) { m_root->setVisible(v); }
    void showControls() { setVisible(true); }
    void hideControls() { setVisible(false); }

    // The load and save icons' actions.
    void loadFile();
    void saveFile();

    const std::shared_ptr<rt::Sprite>& root() const { return m_root; }
    const std::shared_ptr<rt::Sprite>& groupsLayer() const { return m_groupsLayer; }
    const std::map<std::string, std::shared_ptr<rt::DebugPanel>>& tweakGroups() const { return m_groups; }
    const std::string& errorText() const { return m_errorText; }
    FileDialog& fileDialog() { return *m_dialog; }
    bool animating() const { return m_frameListener != 0; }
    TweakTable& table() { return m_table; }

private:
    void loadFirst(const std::string& text, bool embedded);
    void buildGroups();
    void buildControl(rt::DebugPanel& panel, const pugi::xml_node& item);
    void openedGroup(const std::string& name);
    void refreshControls();
    void onFrame();
    void onKey(unsigned keyCode, unsigned charCode);
    void buildArt();

    static Tweaker* s_instance;

    pugi::xml_document m_xml;
    TweakTable m_table;
    bool m_hasTable = false;
    std::map<std::string, std::shared_ptr<rt::DebugPanel>> m_groups;
    std::set<std::string> m_hotKeyGroups; // the groups a hot key is toggling right now
    std::vector<std::function<void()>> m_refreshers; // show the table's values
    std::string m_fileName = "embedded";
    double m_targetX = kClosedX;
    std::string m_errorText;

    std::shared_ptr<rt::Sprite> m_root;
    std::shared_ptr<rt::Sprite> m_art;
    std::shared_ptr<rt::Sprite> m_groupsLayer;
    std::shared_ptr<rt::TextField> m_fileField;
    ConfinedFiles m_files;
    std::unique_ptr<FileDialog> m_dialog;
    rt::ListenerId m_frameListener = 0;
    std::weak_ptr<rt::DisplayObject> m_keyStage;
    rt::ListenerId m_keyListener = 0;
    rt::Lifetime m_lifetime;
};

} // namespace fw
