/*
 * Stores what the engine asks for and counts the calls, without drawing or making a sound, so that
 * a caller can read it back.
 */
#include "headless/recording.h"

namespace eng::headless {

const DrawList RecordingRenderer::kNothingDrawn;

void RecordingRenderer::render(const DrawList& list) {
    last_ = &list;
    ++framesRendered;
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    musicFile = file;
    looping = loop;
    // An empty name still counts as a start but leaves nothing playing.
    playing = !file.empty();
    ++musicStarts;
    if (keepHistory) calls.push_back("playMusic " + file + (loop ? " loop" : " once"));
}

void RecordingAudio::stopMusic() {
    playing = false;
    if (keepHistory) calls.push_back("stopMusic");
}

void RecordingAudio::rewindMusic() {
    // Music restarts even after stopMusic(), because that keeps musicFile.
    playing = !musicFile.empty();
    ++musicStarts;
    if (keepHistory) calls.push_back("rewindMusic");
}

void RecordingAudio::playEffect(int effect) {
    ++effectsPlayed;
    // The count above goes on with history off; only the growing lists are skipped.
    if (!keepHistory) return;
    effects.push_back(effect);
    calls.push_back("playEffect " + std::to_string(effect));
}

void RecordingPlatform::startTextInput() {
    textInputActive = true;
    ++textInputStarts;
}

void RecordingPlatform::stopTextInput() {
    textInputActive = false;
}

}  // namespace eng::headless
