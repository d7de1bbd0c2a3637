#pragma once
// The content transport of the shell: an installed library named by its
// device build's name is read from where the data folder keeps it.
#include <filesystem>
#include <string>

#include "runtime/loader/LoadTransport.h"

namespace bingo {

// Device builds name an installed library by its name alone ("swf/world_Ipad/
// library.xml"); the data folder keeps every library once, where the content
// store serves it, so the installed name is read from there.
class InstalledLibraryTransport final : public rt::LoadTransport {
public:
    InstalledLibraryTransport(rt::LoadTransport& inner, std::filesystem::path dataRoot)
        : m_inner(inner), m_dataRoot(std::move(dataRoot)) {}
    rt::TransferId fetch(const std::string& source, rt::TransferHandlers handlers) override {
        return m_inner.fetch(map(source), std::move(handlers));
    }
    void cancel(rt::TransferId id) override { m_inner.cancel(id); }
    // The data folder's path of an installed library's source.
    std::string map(const std::string& source) const;

private:
    rt::LoadTransport& m_inner;
    std::filesystem::path m_dataRoot;
};

} // namespace bingo
