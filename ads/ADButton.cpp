/*
 * Ties a button's click to a rewarded video and hides its object once the save holds 1 under its
 * key. The click handler's callback only writes the flag; update() polls that flag and does the
 * hiding.
 */
#include "ads/ADButton.h"

#include "ads/AdEmpty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"

void ADButton::awake() {
    if (auto* button = gameObject().getComponent<engine::ui::Button>()) {
        engine::Ref<ADButton> self(this);
        button->onClick.addListener([self] {
            if (self) self->UnlockRewardAD();
        });
    }
    if (adKeyType == AdKeyType::Guid) {
        key = engine::random::identifier();
    } else if (adKeyType == AdKeyType::ParentName) {
        const engine::Transform* parent = transform().parent();
        key = parent ? parent->gameObject().name() : std::string();
    }
}

void ADButton::update() {
    if (engine::prefs().getInt(key, 0) == 1) gameObject().setActive(false);
}

void ADButton::UnlockRewardAD() {
    if (!engine::linked(AdEmpty::Instance)) return;
    // A copy of the key, so the callback needs nothing from this button and still stores the flag
    // if the button is destroyed meanwhile.
    const std::string unlockKey = key;
    AdEmpty::Instance->ShowRewardPanel("prompt.unlock", [unlockKey] {
        engine::log::debug("解锁");
        engine::prefs().setInt(unlockKey, 1);
    });
}

void ADButton::unlock() {
    engine::prefs().setInt(key, 1);
    gameObject().setActive(false);
}
