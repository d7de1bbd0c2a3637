/*
 * Button tests get a stage with ready-made clips, two named sounds and one translated label, and
 * can then ask what was heard and which events were sent. SetUp lays these on top of
 * DisplayFixture, replacing the empty locale and sound manager made there. A test typically places
 * a clip, sends it mouse events, and reads the results through playedSound() and takeEvents(),
 * which both reset what they report.
 */
#pragma once
// Button clips from a small library, sounds on the silent backend and a
// one-string locale, for the button tests.
#include <map>
#include <set>

#include "framework/locale/Locale.h"
#include "framework/sound/SfxMgr.h"
#include "framework/tests/display/DisplayFixture.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/sound/SilentAudioBackend.h"
#include "runtime/sound/SoundMixer.h"

namespace fwtest {

// The clips differ in the states they offer. "Full" keeps the same face for normal and over, and
// moves text and value down by 2 when pressed (value y 20 to 22). "Faces" changes the face for
// over, while "Sparse" has no over or disabled frame at all. "WithHit" carries a separate hit
// child, and "Plain" is a sprite without labelled frames. The Label text is a locale id, not the
// words to show.
inline constexpr const char* kButtonLibrary = R"(<library name="buttons">
  <shape name="Face"><fill color="#ff8000"/><rect width="120" height="40"/><endFill/></shape>
  <shape name="FaceDown"><fill color="#a05000"/><rect width="120" height="40"/><endFill/></shape>
  <shape name="FaceOver"><fill color="#ffa040"/><rect width="120" height="40"/><endFill/></shape>
  <text name="Label" width="120" height="30" text="IDS_TAVI_PLAY"><glow color="#000000"/></text>
  <text name="Value" width="120" height="20" text="12"/>
  <shape name="Badge"><fill color="#ff0000"/><circle x="6" y="6" radius="6"/><endFill/></shape>
  <sprite name="Hit"><child class="Face"/></sprite>
  <clip name="Full">
    <frame label="normal"><child name="face" class="Face"/><child name="text" class="Label"/><child name="value" class="Value" y="20"/><child name="text_new" class="Badge"/></frame>
    <frame label="over"><child name="face" class="Face"/><child name="text" class="Label"/><child name="value" class="Value" y="20"/><child name="text_new" class="Badge"/></frame>
    <frame label="down"><child name="face" class="FaceDown"/><child name="text" class="Label" y="2"/><child name="value" class="Value" y="22"/><child name="text_new" class="Badge"/></frame>
    <frame label="disabled"><child name="face" class="Face"/><child name="text" class="Label"/><child name="value" class="Value" y="20"/><child name="text_new" class="Badge"/></frame>
  </clip>
  <clip name="Faces">
    <frame label="normal"><child name="face" class="Face"/><child name="text" class="Label"/></frame>
    <frame label="over"><child name="face" class="FaceOver"/><child name="text" class="Label"/></frame>
    <frame label="down"><child name="face" class="FaceDown"/><child name="text" class="Label" y="2"/></frame>
    <frame label="disabled"><child name="face" class="FaceDown"/><child name="text" class="Label"/></frame>
  </clip>
  <clip name="Sparse">
    <frame label="normal"><child name="face" class="Face"/></frame>
    <frame label="down"><child name="face" class="FaceDown"/></frame>
  </clip>
  <clip name="WithHit">
    <frame label="normal"><child name="face" class="Face"/><child name="hit" class="Hit"/></frame>
  </clip>
  <sprite name="Plain"><child name="face" class="Face"/></sprite>
</library>)";

class ButtonFixture : public DisplayFixture {
protected:
    void SetUp() override {
        // The base goes first: it registers the asset registry and creates the default locale and
        // sound manager that are replaced below.
        DisplayFixture::SetUp();
        loadLibrary("buttons", kButtonLibrary);
        rt::SoundMixer::setBackend(m_backend);
        // Any sound id resolves to the same constant sample data, so no audio files are needed.
        fw::SfxSound::setSoundResolver([](const std::string&, bool) -> std::optional<rt::Sound> {
            return rt::Sound(std::vector<float>(44100 * 2, 0.25f));
        });
        fw::SfxMgr::create({{.sound = "over"}, {.sound = "click"}});
        fw::Locale::create({}, rt::XmlDocument::parseOrThrow(
                                   R"(<locale><lang id="en"><s id="IDS_TAVI_PLAY" t="Play"/></lang></locale>)"));
    }
    void TearDown() override {
        // The manager goes while its resolver and backend are still in place.
        fw::SfxMgr::destroy();
        fw::SfxSound::setSoundResolver(nullptr);
        // The backend was built on this fixture's loop, so the mixer must let go of it before the
        // loop is destroyed.
        rt::SoundMixer::setBackend(nullptr);
        DisplayFixture::TearDown();
    }

    std::shared_ptr<rt::MovieClip> clip(const char* className) {
        // The cast gives null for anything that is not a movie clip, so className must name one.
        auto mc = std::dynamic_pointer_cast<rt::MovieClip>(loads.library("buttons")->createInstance(className));
        mc->setName(std::string("my") + className);
        stage.addChild(mc);
        return mc;
    }

    // The sound that played since the last call ("" for none), then silence.
    std::string playedSound() {
        // Ids are appended in the fixed order over, click; if both are playing the answer is
        // "overclick", whichever began first.
        std::string played;
        for (const char* id : {"over", "click"})
            if (const fw::SfxSound* sound = fw::SfxMgr::i()->getSfxSound(id); sound && sound->isPlaying()) played += id;
        fw::SfxMgr::i()->stopSounds();
        return played;
    }

    // Records the events a dispatcher sends, by type.
    void record(rt::EventDispatcher& source, std::initializer_list<const char*> types) {
        // The listener keeps the bare pointer and this fixture's address, so pass string literals
        // and do not let the source dispatch after the fixture is gone.
        for (const char* type : types)
            source.addEventListener(type, [this, type](rt::Event&) { events.push_back(type); });
    }
    std::string takeEvents() {
        std::string all;
        for (const std::string& e : events) all += (all.empty() ? "" : ",") + e;
        events.clear();
        return all;
    }

    // The event goes straight to the clip, so no pointer position or stage routing is involved.
    static void send(rt::MovieClip& mc, const char* type) {
        rt::MouseEvent event(type);
        mc.dispatchEvent(event);
    }

    std::vector<std::string> events;

private:
    // It can use loop in its initializer because base class members are constructed first.
    std::shared_ptr<rt::SilentAudioBackend> m_backend = std::make_shared<rt::SilentAudioBackend>(loop);
};

} // namespace fwtest
