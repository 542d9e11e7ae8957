/*
 * Stands in for a sound device by appending one Call per method to calls_, in the order they
 * arrive, and playing nothing. Each override goes through add and then fills in just the fields
 * that its arguments need. Tests read the log back through calls, callNames or last.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

// The reference lasts only until the next add, since push_back may move the elements. Fields the
// caller leaves alone keep their zero defaults.
RecordingAudioBackend::Call& RecordingAudioBackend::add(const char* name) {
    calls_.push_back(Call{});
    calls_.back().name = name;
    return calls_.back();
}

void RecordingAudioBackend::preloadMusic(const std::string& path) {
    add("preloadMusic").path = path;
}
void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    Call& c = add("playMusic");
    c.path = path;
    c.loop = loop;
}
void RecordingAudioBackend::stopMusic() {
    add("stopMusic");
}
void RecordingAudioBackend::pauseMusic() {
    add("pauseMusic");
}
void RecordingAudioBackend::resumeMusic() {
    add("resumeMusic");
}
void RecordingAudioBackend::setMusicVolume(float volume) {
    add("setMusicVolume").a = volume;
}
void RecordingAudioBackend::preloadEffect(const std::string& path) {
    add("preloadEffect").path = path;
}
unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                           float gain) {
    Call& c = add("playEffect");
    c.path = path;
    c.loop = loop;
    c.a = pitch;
    c.b = pan;
    c.c = gain;
    // The first id is 1, which keeps 0 free for its meaning of an effect that could not play.
    // clear does not reset the counter, so ids are not reused after it.
    c.id = ++nextId_;
    return c.id;
}
void RecordingAudioBackend::stopEffect(unsigned id) {
    add("stopEffect").id = id;
}
void RecordingAudioBackend::stopAllEffects() {
    add("stopAllEffects");
}
void RecordingAudioBackend::pauseAllEffects() {
    add("pauseAllEffects");
}
void RecordingAudioBackend::resumeAllEffects() {
    add("resumeAllEffects");
}
void RecordingAudioBackend::unloadEffect(const std::string& path) {
    add("unloadEffect").path = path;
}
void RecordingAudioBackend::setEffectsVolume(float volume) {
    add("setEffectsVolume").a = volume;
}

std::vector<std::string> RecordingAudioBackend::callNames() const {
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const auto& c : calls_)
        names.push_back(c.name);
    return names;
}

// Searches from the back to find the newest match. The pointer refers into calls_, so another
// recorded call or clear can invalidate it.
const RecordingAudioBackend::Call* RecordingAudioBackend::last(const std::string& name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

} // namespace engine
