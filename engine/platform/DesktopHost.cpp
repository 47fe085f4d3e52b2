/*
 * Runs one advert at a time as a small state machine driven by call(), tick() and the overlay's
 * close button. call() starts an advert, tick() counts it down against the caller's clock, and an
 * ending advert is hidden before its answer is posted. Only videos are answered; an interstitial
 * ends silently.
 */
#include "engine/platform/DesktopHost.h"

#include <algorithm>

namespace engine {

DesktopHost::DesktopHost(Settings settings, std::unique_ptr<AdvertOverlay> overlay)
    : settings_(std::move(settings)), overlay_(std::move(overlay)) {
    overlay_->onClose = [this] { CloseAdvert(); };
}

void DesktopHost::call(std::string_view method, const std::string* argument) {
    calls_.push_back(argument ? std::string(method) + " " + *argument : std::string(method));
    if (!settings_.live) return;
    if (method == "ADShowReward") {
        // One video at a time: a second request while one plays is answered as failed.
        if (showing_ == Showing::Video) return answer("fail: a video is already playing");
        show(Showing::Video);
    } else if (method == "ADShowChaPing" && showing_ == Showing::Nothing) {
        show(Showing::Interstitial);
    }
}

void DesktopHost::tick(double seconds) {
    now_ = seconds;
    if (showing_ == Showing::Nothing) return;
    // The margin absorbs rounding in the clock: with endsAt_ at 15, a tick at 14.9999995 already
    // ends the advert.
    if (now_ + 1e-6 >= endsAt_) {
        const bool video = showing_ == Showing::Video;
        hide();
        if (video) answer("Reward");
        return;
    }
    overlay_->draw(std::max(0.0, endsAt_ - now_), length_);
}

void DesktopHost::CloseAdvert() {
    const bool video = showing_ == Showing::Video;
    hide();
    if (video) answer(kClosedEarly);
}

void DesktopHost::show(Showing what) {
    const bool video = what == Showing::Video;
    if (!overlay_->show(video ? AdvertOverlay::Kind::Video : AdvertOverlay::Kind::Interstitial)) return;
    showing_ = what;
    length_ = video ? kVideoSeconds : kInterstitialSeconds;
    // now_ is the time of the last tick, so a video requested after a tick at 10 ends at 15.
    endsAt_ = now_ + length_;
    overlay_->draw(length_, length_);
}

void DesktopHost::hide() {
    showing_ = Showing::Nothing;
    overlay_->hide();
}

void DesktopHost::answer(const std::string& text) { Host::post({settings_.answerTo, "ReceiveRewardFromAndroid", text}); }

}  // namespace engine
