/*
 * Carries settings between the save store, the live engine settings and the panel's widgets. At
 * session start applySaved moves stored values into the shared tilt and picture settings and picks
 * the language; when the panel starts, showValues copies the values in force to the sliders and
 * labels. From then on each handler changes the live setting, stores it and refreshes its caption.
 * The showing_ flag separates the two directions, so that filling in the sliders is not taken for
 * player input.
 */
#include "menus/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Links.h"
#include "engine/input/Input.h"
#include "engine/input/TiltSettings.h"
#include "engine/render/PictureSettings.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/SoundManager.h"

namespace {

// These names are the save format: changing one makes the value already stored under it
// unreachable, and the setting returns to its default.
const char* const kMusicKey = "MusicVolume";
const char* const kEffectsKey = "EffectsVolume";
const char* const kSensitivityKey = "TiltSensitivity";
const char* const kDeadZoneKey = "TiltDeadZone";
const char* const kLevelKey = "TiltLevel";
const char* const kQualityKey = "RenderQuality";
const char* const kFrameRateKey = "FrameRate";

const char* qualityKey(engine::RenderQuality q) {
    switch (q) {
        case engine::RenderQuality::Auto: return "quality.auto";
        case engine::RenderQuality::High: return "quality.high";
        case engine::RenderQuality::BatterySaver: return "quality.saver";
    }
    // Reached only by a value outside the three named ones, which is captioned as Auto.
    return "quality.auto";
}

void sayFrameRate(engine::ui::Text* text, int rate) {
    if (!text) return;
    // The two special rates have captions of their own and are tested first, so that their
    // constants are not printed as if they were frame counts.
    if (rate == engine::PictureSettings::kUnlimited) text->say("fps.unlimited");
    else if (rate == engine::PictureSettings::kDisplayRate) text->say("fps.display");
    else text->say("fps.rate", {std::to_string(rate)});
}

void sayQuality(engine::ui::Text* text, engine::RenderQuality q) {
    if (text) text->say(qualityKey(q));
}
const char* const kLanguageKey = "Language";

// Held outside the panel because it is set and read by static functions, with no panel needed.
// Empty means that the saved or device language decides.
std::optional<engine::ui::Language> forcedLanguage;

const engine::Vec4 kChosen{0.20f, 0.55f, 0.96f, 1.0f};
const engine::Vec4 kNotChosen{0.03f, 0.04f, 0.10f, 1.0f};

// Linear map from the slider's 0..1 to the sensitivity range: 0 gives the minimum, 0.5 the
// midpoint and 1 the maximum. sliderFromSensitivity is its inverse, so the two must change
// together or the slider will show a different place from the one the player chose.
float sensitivityFromSlider(float v) {
    using engine::TiltSettings;
    return TiltSettings::kMinSensitivity + v * (TiltSettings::kMaxSensitivity - TiltSettings::kMinSensitivity);
}

float sliderFromSensitivity(float s) {
    using engine::TiltSettings;
    return (s - TiltSettings::kMinSensitivity) / (TiltSettings::kMaxSensitivity - TiltSettings::kMinSensitivity);
}

// Rounds to the nearest whole number instead of cutting off: 0.456 shows as 46%.
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%"; }

// Two decimals followed by the unit, so 1.0 with "x" gives "1.00x". The snprintf bound cuts off a
// longer text instead of overrunning the buffer.
std::string decimal(float v, const char* unit) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%s", static_cast<double>(v), unit);
    return text;
}

// Without a live sound manager nothing is applied now, but the handlers have already saved the
// value.
void applyVolumes(float music, float effects) {
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->setVolumes(music, effects);
}


void setText(engine::ui::Text* text, const std::string& value) {
    if (text) text->text = value;
}

float savedMusic() { return savedMusicVolume(); }
float savedEffects() { return savedEffectsVolume(); }

}  // namespace

float savedMusicVolume() { return engine::prefs().getFloat(kMusicKey, 1.0f); }
float savedEffectsVolume() { return engine::prefs().getFloat(kEffectsKey, 1.0f); }

// Stored numbers are not taken on trust: the level is clamped, and a quality or frame rate that
// this code does not know falls back to a default. The volumes are left out, as they reach the
// sound manager by another way.
void SettingsPanel::applySaved() {
    engine::TiltSettings& tilt = engine::TiltSettings::current();
    tilt.setSensitivity(engine::prefs().getFloat(kSensitivityKey, 1.0f));
    tilt.setDeadZone(engine::prefs().getFloat(kDeadZoneKey, 0.0f));
    tilt.levelX = std::clamp(engine::prefs().getFloat(kLevelKey, 0.0f), -1.0f, 1.0f);
    engine::PictureSettings& picture = engine::PictureSettings::current();
    const int quality = engine::prefs().getInt(kQualityKey, 0);
    // The range test comes before the cast, so a stored 7, say, becomes Auto and not an enum value
    // without a name.
    picture.quality = quality >= 0 && quality <= 2 ? static_cast<engine::RenderQuality>(quality) : engine::RenderQuality::Auto;
    const int rate = engine::prefs().getInt(kFrameRateKey, engine::PictureSettings::kDisplayRate);
    // Only the three rates that the button cycles through are accepted; any other stored number
    // becomes the display rate.
    const bool known = rate == engine::PictureSettings::kDisplayRate || rate == engine::PictureSettings::kUnlimited ||
                       rate == engine::PictureSettings::kBatteryRate;
    picture.frameRate = known ? rate : engine::PictureSettings::kDisplayRate;
    // Raised after both picture fields are written, as the two click handlers also do. New code
    // that changes the picture settings should keep to this, so the count covers its change too.
    ++picture.changes;
    // A choice the save holds but cannot name falls back to the device's language.
    const auto saved = engine::ui::languageFromCode(engine::prefs().getString(kLanguageKey, ""));
    // The forced language wins, then the saved one, then the device's. The forced choice is not
    // written to the store, so it does not replace what the player saved.
    engine::ui::setLanguage(forcedLanguage.value_or(saved.value_or(engine::ui::deviceLanguage())));
}

// Only records the choice. applySaved is what reads it, so call this first for it to take effect.
void SettingsPanel::setForcedLanguage(std::optional<engine::ui::Language> language) { forcedLanguage = language; }

void SettingsPanel::start() { showValues(); }

void SettingsPanel::showValues() {
    // While this is set the slider handlers return at once, so a handler called as a result of
    // setValue does not save or re-apply a value that came from the settings. It must be cleared
    // again at the end, or the sliders would stay dead.
    showing_ = true;
    const engine::TiltSettings& tilt = engine::TiltSettings::current();
    if (musicSlider) musicSlider->setValue(savedMusic());
    if (effectsSlider) effectsSlider->setValue(savedEffects());
    if (sensitivitySlider) sensitivitySlider->setValue(sliderFromSensitivity(tilt.sensitivity));
    // Dividing by the maximum gives the slider's 0..1 position; OnTiltDeadZoneChanged multiplies
    // by the same constant on the way back.
    if (deadZoneSlider) deadZoneSlider->setValue(tilt.deadZone / engine::TiltSettings::kMaxDeadZone);
    setText(musicText, percent(savedMusic()));
    setText(effectsText, percent(savedEffects()));
    setText(sensitivityText, decimal(tilt.sensitivity, "x"));
    setText(deadZoneText, decimal(tilt.deadZone, " g"));
    const engine::PictureSettings& picture = engine::PictureSettings::current();
    sayQuality(qualityText, picture.quality);
    sayFrameRate(frameRateText, picture.frameRate);
    lightLanguage();
    showing_ = false;
}

void SettingsPanel::OnLanguageClicked(const std::string& code) {
    const auto language = engine::ui::languageFromCode(code);
    // An unknown code is dropped before the click sound, the switch and the save, so only codes
    // that can be read back are stored.
    if (!language) return;
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlayButtonClickSound();
    engine::ui::setLanguage(*language);
    engine::prefs().setString(kLanguageKey, code);
}

// The buttons follow the language however it changed.
void SettingsPanel::lateUpdate() { lightLanguage(); }

void SettingsPanel::lightLanguage() {
    // There are two buttons and one test: any language other than Chinese lights the English one.
    const bool chinese = engine::ui::language() == engine::ui::Language::Chinese;
    if (englishButton) englishButton->color = chinese ? kNotChosen : kChosen;
    if (chineseButton) chineseButton->color = chinese ? kChosen : kNotChosen;
}

void SettingsPanel::OnMusicVolumeChanged(float value) {
    if (showing_) return;
    engine::prefs().setFloat(kMusicKey, value);
    // The sound manager takes both volumes in one call, so the one that did not move is read back
    // from the store.
    applyVolumes(value, savedEffects());
    setText(musicText, percent(value));
}

void SettingsPanel::OnEffectsVolumeChanged(float value) {
    if (showing_) return;
    engine::prefs().setFloat(kEffectsKey, value);
    applyVolumes(savedMusic(), value);
    setText(effectsText, percent(value));
}

void SettingsPanel::OnTiltSensitivityChanged(float value) {
    if (showing_) return;
    engine::TiltSettings& tilt = engine::TiltSettings::current();
    tilt.setSensitivity(sensitivityFromSlider(value));
    // Saves and shows the value the settings hold after the setter has run, not the raw slider
    // result, so store, label and live setting agree.
    engine::prefs().setFloat(kSensitivityKey, tilt.sensitivity);
    setText(sensitivityText, decimal(tilt.sensitivity, "x"));
}

void SettingsPanel::OnTiltDeadZoneChanged(float value) {
    if (showing_) return;
    engine::TiltSettings& tilt = engine::TiltSettings::current();
    // The slider is a fraction of the largest dead zone: halfway asks for half of kMaxDeadZone. As
    // with sensitivity, the value held afterwards is what gets saved.
    tilt.setDeadZone(value * engine::TiltSettings::kMaxDeadZone);
    engine::prefs().setFloat(kDeadZoneKey, tilt.deadZone);
    setText(deadZoneText, decimal(tilt.deadZone, " g"));
}

void SettingsPanel::OnCalibrateTiltClicked() {
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlayButtonClickSound();
    engine::TiltSettings& tilt = engine::TiltSettings::current();
    // Takes the sideways reading at the moment of the press as level, limited to -1..1, the same
    // range applySaved enforces when it loads the value.
    tilt.levelX = std::clamp(engine::Input::rawAcceleration().x, -1.0f, 1.0f);
    engine::prefs().setFloat(kLevelKey, tilt.levelX);
    if (calibrateText) calibrateText->say("settings.level_set");
}

void SettingsPanel::OnRenderQualityClicked() {
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlayButtonClickSound();
    engine::PictureSettings& picture = engine::PictureSettings::current();
    // Steps through the enum by number and wraps: 2 becomes 3 % 3 = 0, which is Auto. It relies on
    // the values being 0, 1 and 2, as does the range test in applySaved; a fourth quality means
    // changing both.
    picture.quality = static_cast<engine::RenderQuality>((static_cast<int>(picture.quality) + 1) % 3);
    ++picture.changes;
    engine::prefs().setInt(kQualityKey, static_cast<int>(picture.quality));
    sayQuality(qualityText, picture.quality);
}

void SettingsPanel::OnFrameRateClicked() {
    if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlayButtonClickSound();
    engine::PictureSettings& picture = engine::PictureSettings::current();
    using engine::PictureSettings;
    // Chosen by comparison because the rates are not consecutive numbers. Unlimited, or any value
    // not listed, goes back to the display rate. A new rate must also be added to the check in
    // applySaved, or it will be lost at the next start.
    picture.frameRate = picture.frameRate == PictureSettings::kDisplayRate ? PictureSettings::kBatteryRate
                        : picture.frameRate == PictureSettings::kBatteryRate ? PictureSettings::kUnlimited
                                                                             : PictureSettings::kDisplayRate;
    ++picture.changes;
    engine::prefs().setInt(kFrameRateKey, picture.frameRate);
    sayFrameRate(frameRateText, picture.frameRate);
}
