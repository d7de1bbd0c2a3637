#pragma once
// Open-and-read and save-as for developer files, as a path prompt in a
// debug window: the developer types a file name (inside the dialog's
// folder) and presses OK or Cancel. One operation at a time: opening while
// one is in progress is ignored and the running one keeps its callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/devtools/ConfinedFiles.h"
#include "runtime/core/Lifetime.h"
#include "runtime/debugui/DebugInputText.h"
#include "runtime/debugui/DebugWindow.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace fw {

struct FileFilter {
    std::string description;
    std::string pattern;
};

class FileDialog {
public:
    using LoadComplete = std::function<void(const rt::Bytes& data, const std::string& fileName)>;
    using Callback = std::function<void()>;

    // The prompt opens on `host`; files live under `folder`. No filters
    // means ("All files", "*.*"); no name means "default.txt".
    FileDialog(rt::DisplayObjectContainer& host, std::filesystem::path folder,
               std::vector<FileFilter> filters = {}, std::string defaultFileName = {});
    ~FileDialog();
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    void openLoadDialog(LoadComplete complete = {}, Callback error = {});
    void openSaveDialog(rt::Bytes data, Callback complete = {}, Callback error = {});

    bool busy() const { return m_operation != Operation::None; }
    // What OK and Cancel do with the prompt's text.
    void choose(const std::string& fileName);
    void cancel();

    const std::vector<FileFilter>& filters() const { return m_filters; }
    const std::string& defaultFileName() const { return m_defaultFileName; }
    // The prompt while an operation runs, else nullptr.
    const std::shared_ptr<rt::DebugWindow>& window() const { return m_window; }
    const std::shared_ptr<rt::DebugInputText>& pathInput() const { return m_input; }
    // Why the last operation failed.
    const std::string& lastError() const { return m_lastError; }

private:
    enum class Operation { None, Load, Save };
    void openPrompt(const std::string& title, const std::string& initialName);
    void closePrompt();
    void finishLoad(const std::string& fileName);
    void finishSave(const std::string& fileName);

    rt::DisplayObjectContainer& m_host;
    ConfinedFiles m_files;
    std::vector<FileFilter> m_filters;
    std::string m_defaultFileName;
    Operation m_operation = Operation::None;
    LoadComplete m_loadComplete;
    Callback m_complete;
    Callback m_error;
    rt::Bytes m_saveData;
    std::string m_lastError;
    std::shared_ptr<rt::DebugWindow> m_window;
    std::shared_ptr<rt::DebugInputText> m_input;
    rt::Lifetime m_lifetime;
};

} // namespace fw
