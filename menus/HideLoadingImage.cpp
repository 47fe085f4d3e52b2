/*
 * Tints the Image on its own object once at start; an object without an Image is left alone.
 */
#include "menus/HideLoadingImage.h"

#include "ads/AdEmpty.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void HideLoadingImage::start() {
    auto* image = gameObject().getComponent<engine::ui::Image>();
    if (!image) return;
    image->color = AdEmpty::CurrentPlatform() == AdEmpty::platformName::MI ? hideColor : showColor;
}
