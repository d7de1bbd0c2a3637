/*
 * Runs one load or save at a time through a small prompt window. An open call records the
 * operation and its callbacks and shows the prompt; OK leads through choose() to finishLoad() or
 * finishSave(), which use ConfinedFiles for the disk work. cancel() is the common way back to
 * idle, after success as well as after the Cancel button. It clears the stored callbacks, so the
 * finish methods move them out beforehand.
 */
#include "framework/devtools/FileDialog.h"

#include "runtime/core/DebugOut.h"
#include "runtime/debugui/DebugButton.h"
#include "runtime/debugui/DebugLabel.h"

namespace fw {

namespace {
constexpr double kWidth = 360;
constexpr double kHeight = 90;
} // namespace

FileDialog::FileDialog(rt::DisplayObjectContainer& host, std::filesystem::path folder,
                       std::vector<FileFilter> filters, std::string defaultFileName)
    : m_host(host),
      m_files(std::move(folder)),
      m_filters(filters.empty() ? std::vector<FileFilter>{{"All files", "*.*"}} : std::move(filters)),
      m_defaultFileName(defaultFileName.empty() ? "default.txt" : std::move(defaultFileName)) {}

// Only the window is removed; destroying a dialog in mid-operation calls neither callback.
FileDialog::~FileDialog() { closePrompt(); }

void FileDialog::openLoadDialog(LoadComplete complete, Callback error) {
    // The new callbacks are dropped without being called, the error callback included.
    if (busy()) return;
    m_operation = Operation::Load;
    m_loadComplete = std::move(complete);
    m_error = std::move(error);
    openPrompt("Open file", "");
}

void FileDialog::openSaveDialog(rt::Bytes data, Callback complete, Callback error) {
    if (busy()) return;
    m_operation = Operation::Save;
    m_saveData = std::move(data);
    m_complete = std::move(complete);
    m_error = std::move(error);
    openPrompt("Save file as", m_defaultFileName);
}

void FileDialog::openPrompt(const std::string& title, const std::string& initialName) {
    std::string filterText;
    // Joins the filters into a hint such as "Images (*.png); Texts (*.txt)". They are display
    // text: the typed name is not matched against them.
    for (const auto& f : m_filters) filterText += (filterText.empty() ? "" : "; ") + f.description + " (" + f.pattern + ")";
    m_window = rt::make<rt::DebugWindow>(title, kWidth, kHeight);
    m_window->setName("fileDialog");
    m_window->setPosition(100, 100);
    // The host also holds the window, so its handlers could outlast the dialog; the guard ties
    // them to m_lifetime.
    m_window->setOnClose(m_lifetime.guard([this] { cancel(); }));
    auto& body = m_window->content();
    auto hint = body.addChild(rt::make<rt::DebugLabel>(filterText + " in " + m_files.root().string()));
    hint->setPosition(4, 4);
    m_input = body.addChild(rt::make<rt::DebugInputText>(kWidth - 8, initialName));
    m_input->setName("path");
    m_input->setPosition(4, 24);
    auto ok = body.addChild(rt::make<rt::DebugButton>("OK"));
    ok->setName("ok");
    ok->setPosition(kWidth - 132, 48);
    ok->setOnClick(m_lifetime.guard([this] { choose(m_input->text()); }));
    auto cancelButton = body.addChild(rt::make<rt::DebugButton>("Cancel"));
    cancelButton->setName("cancel");
    cancelButton->setPosition(kWidth - 66, 48);
    cancelButton->setOnClick(m_lifetime.guard([this] { cancel(); }));
    m_host.addChild(m_window);
}

void FileDialog::closePrompt() {
    // With no window open this does nothing, so closing twice is harmless.
    if (m_window && m_window->parent()) m_window->parent()->removeChild(*m_window);
    m_window.reset();
    m_input.reset();
}

void FileDialog::choose(const std::string& fileName) {
    // When idle, neither branch applies and the name is ignored.
    if (m_operation == Operation::Load) finishLoad(fileName);
    else if (m_operation == Operation::Save) finishSave(fileName);
}

// Leaves m_lastError alone, so the reason for a failure can still be read once the prompt is gone.
void FileDialog::cancel() {
    m_operation = Operation::None;
    m_loadComplete = {};
    m_complete = m_error = {};
    m_saveData.clear();
    closePrompt();
}

void FileDialog::finishLoad(const std::string& fileName) {
    rt::debugOut("file select load");
    rt::Bytes data;
    m_lastError = m_files.read(fileName, data);
    auto complete = std::move(m_loadComplete);
    auto error = std::move(m_error);
    if (m_lastError.empty()) {
        // The bytes are handed over while the operation still runs, so the
        // receiver cannot start a second dialog from inside its callback.
        const std::weak_ptr<bool> alive = m_lifetime.token();
        // The callback may destroy the dialog. The token was taken beforehand, and cancel() runs
        // only if the dialog still exists.
        if (complete) complete(data, fileName);
        if (rt::alive(alive)) cancel();
    } else {
        // Back to idle before the error callback, which may therefore open a new dialog at once.
        cancel();
        rt::debugOut("file dialog: " + m_lastError);
        if (error) error();
    }
}

void FileDialog::finishSave(const std::string& fileName) {
    m_lastError = m_files.write(fileName, m_saveData);
    auto complete = std::move(m_complete);
    auto error = std::move(m_error);
    if (!m_lastError.empty()) {
        rt::debugOut("file dialog: " + m_lastError);
        if (error) error();
        cancel();
        return;
    }
    // The bytes are on disk and the dialog is idle before complete runs, so the callback can start
    // the next operation. Nothing touches the members after it.
    cancel();
    if (complete) complete();
}

} // namespace fw
