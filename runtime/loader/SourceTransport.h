#pragma once
// The loader's real transport: paths below the data folder and file://
// addresses are read from disk, http(s):// addresses go through the HTTP
// client. Every result is delivered on the loop, one frame later at the
// earliest.
//
// A data-folder path must stay inside the folder under the runtime's
// confinement rule (rt::confined): absolute paths, "." and ".." components
// and symbolic links are refused. A file:// address (percent-decoded once)
// is read only when it lies in the data folder or a folder added with
// allowFolder (the program's own storage of downloaded files), under the
// same rule there; any other address, absolute or climbing out with "..",
// is refused.
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/http/HttpClient.h"
#include "runtime/loader/LoadTransport.h"

namespace rt {

class SourceTransport final : public LoadTransport {
public:
    // Files larger than this are refused rather than read into memory.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    // http may be null: http(s) sources then fail with a clear error.
    SourceTransport(Loop& loop, std::filesystem::path dataRoot, HttpClient* http);
    ~SourceTransport() override;
    SourceTransport(const SourceTransport&) = delete;
    SourceTransport& operator=(const SourceTransport&) = delete;

    TransferId fetch(const std::string& source, TransferHandlers handlers) override;
    void cancel(TransferId id) override;

    const std::filesystem::path& dataRoot() const { return m_dataRoot; }
    // Lets file:// addresses read inside another folder too.
    void allowFolder(std::filesystem::path root);

private:
    void fetchFile(TransferId id, const std::string& source);
    void fetchHttp(TransferId id, const std::string& source);
    // Takes the handlers of a transfer that ends now (empty if cancelled).
    TransferHandlers finish(TransferId id);

    Loop& m_loop;
    std::filesystem::path m_dataRoot;
    HttpClient* m_http;
    std::vector<std::filesystem::path> m_folders; // where file:// addresses may read
    TransferId m_nextId = 1;
    struct Running {
        TransferHandlers handlers;
        HttpRequestId httpId = 0;
    };
    std::map<TransferId, Running> m_running;
    Lifetime m_lifetime;
};

} // namespace rt
