/*
 * Starts the normal track through the virtual playBGM(), so a screen changes its music by
 * overriding that alone.
 */
#include "toolkit/KtScene.h"

#include "sound/sound.h"

namespace kt {

void KtScene::reinit(int, std::function<void()>) {
    playBGM();
}

void KtScene::playBGM() {
    sound::playBGM(sound::BGM_NORMAL);
}

}  // namespace kt
