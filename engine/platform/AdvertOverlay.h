#pragma once
// What the desktop host shows while a stand-in advert plays. The host keeps the advert's
// protocol (which call shows what, for how long, and the answer); the overlay only shows it,
// and is built where the game's screens are built.
#include <functional>

namespace engine {

class AdvertOverlay {
public:
    enum class Kind { Video, Interstitial };

    virtual ~AdvertOverlay() = default;
    // Puts the advert up over everything; false when there is nothing to show it in yet.
    virtual bool show(Kind kind) = 0;
    virtual void hide() = 0;
    // left: the seconds still to go of length.
    virtual void draw(double left, double length) = 0;

    // Set by the host: what the overlay's close button does.
    std::function<void()> onClose;
};

}  // namespace engine
