#pragma once
// The start-up's content delivery: the load batches, the files with the
// catalogue's room lists, the rooms' downloads, and the dialog that offers a
// failed batch again.
#include <memory>

#include "content/BatchRunner.h"
#include "content/FilesManager.h"
#include "content/RoomDLC.h"
#include "content/RoomRoles.h"
namespace lobby {
class NetworkError;
}

namespace bingo {

struct StartupContent {
    std::unique_ptr<content::BatchRunner> batches;
    std::unique_ptr<content::FilesManager> filesManager;
    content::RoomRoles roles;
    std::unique_ptr<content::RoomDLC> roomDLC;
    std::unique_ptr<lobby::NetworkError> retryDialog;

    // Every feature reads the files and the room lists: they go last, after
    // the downloads that read them.
    void destroyOwners();
};

} // namespace bingo
