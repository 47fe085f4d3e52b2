#pragma once
// The settings a player expects beside the sound switch: music and effects volume, tilt
// sensitivity and dead zone, and "calibrate", which takes the phone's current attitude
// as level, and the language. Each change is applied at once and saved ("MusicVolume",
// "EffectsVolume", "TiltSensitivity", "TiltDeadZone", "TiltLevel", "Language");
// applySaved() puts them in force when the game starts. Sliders run 0..1; the labels
// show what the values mean.
//
// Links are set by the menu's builder and point into the menu scene.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Strings.h"

namespace engine::ui {
class Image;
class Scrollbar;
class Text;
}  // namespace engine::ui

class SettingsPanel : public engine::Component {
public:
    engine::ui::Scrollbar* musicSlider = nullptr;
    engine::ui::Scrollbar* effectsSlider = nullptr;
    engine::ui::Scrollbar* sensitivitySlider = nullptr;
    engine::ui::Scrollbar* deadZoneSlider = nullptr;
    engine::ui::Text* musicText = nullptr;
    engine::ui::Text* effectsText = nullptr;
    engine::ui::Text* sensitivityText = nullptr;
    engine::ui::Text* deadZoneText = nullptr;
    engine::ui::Text* calibrateText = nullptr;
    engine::ui::Text* qualityText = nullptr;    // the render-quality button's caption
    engine::ui::Text* frameRateText = nullptr;  // the frame-rate button's caption
    engine::ui::Image* englishButton = nullptr;  // the language choices, the chosen one lit
    engine::ui::Image* chineseButton = nullptr;

    void start() override;

    void OnMusicVolumeChanged(float value);
    void OnEffectsVolumeChanged(float value);
    void OnTiltSensitivityChanged(float value);
    void OnTiltDeadZoneChanged(float value);
    void OnCalibrateTiltClicked();
    // The picture: quality Auto -> High -> Battery saver, frame rate display -> 30 -> unlimited
    // ("RenderQuality", "FrameRate"), each press the next choice.
    void OnRenderQualityClicked();
    void OnFrameRateClicked();
    // "en" or "zh": shown from the next frame on and kept for the next start.
    void OnLanguageClicked(const std::string& code);
    void lateUpdate() override;

    // Reads the saved tilt and picture settings and puts them in force; call when the session starts.
    // The sound manager takes the saved volumes when it is made.
    static void applySaved();
    // The language for this run whatever the save says (--lang), or none.
    static void setForcedLanguage(std::optional<engine::ui::Language> language);

private:
    void showValues();
    void lightLanguage();
    bool showing_ = false;  // the sliders are being set from the settings, not by the player
};

// The saved volumes, 0..1 (1 when none is saved).
float savedMusicVolume();
float savedEffectsVolume();
