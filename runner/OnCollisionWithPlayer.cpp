/*
 * Turns the runner's touch on a letter into progress in the daily word. The index is read from the
 * object's name, passed to the challenge manager, then answered with sound, particles and the HUD
 * panel before the letter is destroyed.
 */
#include "runner/OnCollisionWithPlayer.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/hud/GamePlayUI.h"
#include "game/SoundManager.h"
#include "progression/_DailyChallengeManager.h"
#include "runner/PlayerScript.h"
#include "runner/Tags.h"

namespace {

void reportLetter(int index) {
    if (auto* daily = engine::linked(_DailyChallengeManager::Instance)) daily->UpdateIndexValue(index);
}

// The whole name must be a number: "3" gives 3, while "3a" stops at the "a" and an empty name has
// nothing to parse, so both fail.
bool letterIndex(const std::string& name, int& index) {
    const char* end = name.data() + name.size();
    const auto [at, error] = std::from_chars(name.data(), end, index);
    return error == std::errc() && at == end;
}

}  // namespace

void OnCollisionWithPlayer::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(tag::kPlayer)) return;
    const std::string& name = gameObject().name();
    engine::log::debug("Alphabetss" + name);
    int index = 0;
    // A letter must be named by its index in the word; any other is left on the track.
    if (!letterIndex(name, index)) return;
    reportLetter(index);
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PowerUpPickFun();
    if (auto* runner = engine::linked(PlayerScript::instance)) runner->ParticleFunc();
    if (auto* hud = engine::linked(GamePlayUI::instance)) hud->DailyChallengePanelShow();
    // Kept last because this component belongs to the object being destroyed.
    engine::World::current().destroy(gameObject());
}
