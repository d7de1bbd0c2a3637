// The content HTTP server's reading of a request's head: the name asked
// for, then the data folder's rule applied to it; and a POST's head, whose
// declared length must stay within what the server reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/store/ConfinedPath.h"
#include "standins/gameservice/service/ContentHttpServer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(data), size);
    if (auto name = gs::requestedName(head)) (void)rt::confined::splitName(*name);
    if (auto post = gs::postRequest(head))
        if (post->path.empty() || post->path[0] != '/' || post->contentLength > 999'999'999) std::abort();
    return 0;
}
