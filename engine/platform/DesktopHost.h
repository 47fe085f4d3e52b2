#pragma once
// The host app on the desktop: a small stand-in for the phone app around the game. Every
// call is kept. Its two fields are what the command line sets (unreadable otherwise).
// With live adverts, "ADShowReward" plays a stand-in video over the whole window: a
// count-down of five seconds and a close button; watched to the end it answers
// "Reward", closed early it answers a failure text. "ADShowChaPing" shows a short
// advert with a close button. Every other method is only kept. What the adverts look
// like is the overlay's, given by the layer that builds the screens.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/AdvertOverlay.h"
#include "engine/platform/Host.h"

namespace engine {

class DesktopHost : public HostApp {
public:
    static constexpr double kVideoSeconds = 5.0;
    static constexpr double kInterstitialSeconds = 3.0;
    static constexpr const char* kClosedEarly = "fail: closed before the end";

    struct Settings {
        std::optional<std::string> platform;
        std::optional<bool> enableAd;
        bool live = false;
        std::string answerTo = "AdEmpty";  // the scene object the game's answers go to
    };

    // overlay: never null.
    DesktopHost(Settings settings, std::unique_ptr<AdvertOverlay> overlay);

    void call(std::string_view method, const std::string* argument) override;
    std::optional<std::string> platformName() override { return settings_.platform; }
    std::optional<bool> enableAD() override { return settings_.enableAd; }
    void tick(double seconds) override;

    // The overlay's close button.
    void CloseAdvert();

    enum class Showing { Nothing, Video, Interstitial };
    Showing showing() const { return showing_; }
    const std::vector<std::string>& calls() const { return calls_; }

private:
    void show(Showing what);
    void hide();
    void answer(const std::string& text);

    Settings settings_;
    std::vector<std::string> calls_;
    Showing showing_ = Showing::Nothing;
    double now_ = 0.0;
    double endsAt_ = 0.0;
    double length_ = 0.0;
    std::unique_ptr<AdvertOverlay> overlay_;
};

}  // namespace engine
