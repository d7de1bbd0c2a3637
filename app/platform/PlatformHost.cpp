// The platform module's steps over the host: the sound beside the service, the loading
// screen's display object with the host's input, the content transports,
// the platform's start, and the host's Back key once the main object is there.
#include "app/platform/PlatformModule.h"

#include <filesystem>

#include "app/ShellOptions.h"
#include "app/platform/InstalledLibraryTransport.h"
#include "app/room/RoomModule.h"
#include "app/startup/BuildInputs.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/screens/BackKey.h"
#include "framework/screens/UIManager.h"
#include "platform/Platform.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/http/CurlHttpClient.h"
#include "runtime/loader/SourceTransport.h"
#include "runtime/sound/SoundMixer.h"
#include "standins/gameservice/service/Service.h"

namespace bingo {

void PlatformModule::createSound(rt::Loop& loop, const ShellOptions& o) {
    audio = rt::makeAudioBackend(loop, {.forceSilent = o.headless});
    rt::SoundMixer::setBackend(audio);
}

void PlatformModule::createHostInput(const std::shared_ptr<rt::Sprite>& preloaderRoot, rt::Stage& stage) {
    screen = std::make_unique<DisplayScreenObject>(preloaderRoot);
    hostInput = std::make_unique<HostInput>(platform->host(), screen.get(), stage);
}

void PlatformModule::createTransports(rt::Loop& loop, const std::filesystem::path& dataHome, BuildInputs& in) {
    http = std::make_unique<rt::CurlHttpClient>(loop);
    auto sources = std::make_unique<rt::SourceTransport>(loop, in.contentFolder, http.get());
    // The caches' copies are loaded as file addresses in the storage folder.
    in.storageRoot = dataHome / "storage";
    sources->allowFolder(in.storageRoot);
    // The social network's pictures of its people, given as file addresses.
    const std::filesystem::path pictures = std::filesystem::absolute(in.contentFolder / "content" / "social" / "pictures");
    platform->socialNetwork().setPictureFolder(pictures);
    sources->allowFolder(pictures);
    files = std::move(sources);
    transport = std::make_unique<InstalledLibraryTransport>(*files, in.contentFolder);
}

void PlatformModule::startPlatform(const BuildInputs& in) {
    fw::DeviceProfile::set({.mobile = Platform::isMobile(),
                            .ipad = Platform::isIpad(),
                            .retina = Platform::isIpad() && Platform::forceRetina(),
                            .iphone5 = Platform::isIphone5()});
    Platform::initialize(screen.get(), static_cast<std::uint32_t>(in.width), static_cast<std::uint32_t>(in.height));
}

void PlatformModule::watchBackKey(RoomModule& room) {
    // Back (Escape) while a room loads gives the entry up: the player is back
    // in the lobby and whatever the entry still receives is ignored. Over a
    // popup the key is the popup's: it leaves it as its own close does (or
    // does nothing where it offers none), and neither the room behind nor
    // the host hears it.
    hostInput->setBackHandler([&room] {
        if (room.roomLink && room.roomLink->entry().loadingGame()) {
            room.roomLink->entry().abandon();
            return true;
        }
        return fw::backKeyToPopups(*fw::UIManager::i());
    });
}

} // namespace bingo
