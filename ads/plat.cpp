#include "ads/plat.h"

#include "ads/AdEmpty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void plat::start() {
    thisGameObject = &gameObject();
    // The platform is known from the facade's creation on; without a facade it is VIVO.
    if (AdEmpty::CurrentPlatform() == AdEmpty::platformName::OPPO) return;
    thisGameObject->setActive(false);
    engine::log::debug("成功设置");
}
