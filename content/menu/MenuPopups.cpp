/*
 * Builds the quit, settings and two consent popups under the menu canvas and stores pointers to
 * them in the main menu, whose methods handle many of their clicks. Each public builder gets a
 * popup and its card from menuPopup, fills the card, then links the result. In settings the row
 * builders share one Column, so the order of calls is the order on screen, and a SettingsPanel on
 * the popup collects the sliders and labels. wideSettings runs last, because it looks up finished
 * rows by name and reads built sizes. Click handlers hold the menu and panel by reference, so both
 * must outlive the buttons.
 */
#include "content/menu/MenuPopups.h"

#include "content/ControlsText.h"
#include "content/UiColumn.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/ShapeLayout.h"
#include "engine/input/Bindings.h"
#include "engine/ui/Scrollbar.h"
#include "menus/MainMenu.h"
#include "menus/SettingsPanel.h"

namespace content {
namespace {

constexpr float kRowHeight = 110.0f;

// The next row of a settings card: a caption on the left, the control on the right.
GameObject& settingsRow(Builder& b, GameObject& card, Column& rows, const char* name, const UiText& caption) {
    // Each call takes the next slot from the shared Column, so a new row pushes down those built
    // after it. The name matters beyond this function: wideSettings finds the rows by it.
    GameObject& row = b.node(card, name, kTop, {780.0f, kRowHeight}, {0.0f, rows.next(kRowHeight)});
    Builder::paint(row, sprites::roundedRect(40.0f), colour::well);
    ui::Text& text = b.label(row, "Caption", kLeft, {300.0f, 110.0f}, {36.0f, 0.0f}, caption, 40, colour::muted);
    text.alignment = ui::Alignment::MiddleLeft;
    return row;
}

// The tall card's height is a sum: 112 above the rows, eight rows of 110 with seven gaps of 5
// (915), one more gap of 5, the keys' 558, and 190 below them (45 + 120 + 25), which makes 1780. A
// row added or resized must be paid for in the keys' height or here.
const Vec2 kSettingsCard{900.0f, 1780.0f};
const Vec2 kWideSettingsCard{1720.0f, 1000.0f};  // the rows on the left, the keys on the right
// With 780-wide contents the columns span -820 to -40 and 40 to 820 from the card's centre, which
// leaves 40 at each side of the 1720 card and 80 between them.
constexpr float kWideColumn = 430.0f;          // each column's centre from the card's

void buildSoundToggle(Builder& b, GameObject& card, Column& rows, MainMenu& menu) {
    GameObject& row = settingsRow(b, card, rows, "Sound", "settings.sound");
    // The button gets an empty caption of its own because each of its two faces below brings an
    // icon and a caption.
    GameObject& toggle = b.button(row, "OnSoundButtonClicked", {1.0f, 0.5f}, {260.0f, 90.0f}, {-20.0f, 0.0f},
                                  colour::blue, nullptr, "", [&menu] { menu.OnSoundButtonClicked(); }, false);
    GameObject& on = b.fill(toggle, "SoundOn");
    b.icon(on, "Icon", sprites::speaker(), kLeft, {64.0f, 64.0f}, {30.0f, 0.0f});
    b.label(on, "Caption", {1.0f, 0.5f}, {130.0f, 100.0f}, {-26.0f, 0.0f}, "settings.on", 46, colour::white, 3.0f);
    GameObject& off = b.fill(toggle, "SoundOff");
    b.icon(off, "Icon", sprites::speakerOff(), kLeft, {64.0f, 64.0f}, {30.0f, 0.0f}, colour::muted);
    b.label(off, "Caption", {1.0f, 0.5f}, {130.0f, 100.0f}, {-26.0f, 0.0f}, "settings.off", 46, colour::muted, 3.0f);
    // Both faces cover the same button, so one must start hidden or they would draw over each
    // other. The menu gets both pointers to switch between them.
    off.setActive(false);
    menu.SoundOn = &on;
    menu.SoundOff = &off;
}

constexpr float kKnob = 60.0f;  // the slider handle's diameter

// A slider row: caption, a track with a round handle named after its handler, and the
// value beside it. Returns the value label.
ui::Text& sliderRow(Builder& b, GameObject& card, Column& rows, const char* name, const UiText& caption,
                    const char* handler, ui::Scrollbar** out, std::function<void(float)> onChange) {
    GameObject& row = settingsRow(b, card, rows, name, caption);
    // Across the 780-wide row the track runs from 300 to 600 and the value label from 606 to 756,
    // so a longer track would run under the value.
    GameObject& track = b.node(row, handler, kLeft, {300.0f, 36.0f}, {300.0f, 0.0f});
    Builder::paint(track, sprites::roundedRect(18.0f), {0.03f, 0.04f, 0.10f, 1.0f});
    auto& bar = track.addComponent<ui::Scrollbar>();
    GameObject& handle = b.scene().createObject("Handle", &track);
    auto& handleRect = handle.addComponent<ui::RectTransform>();
    // A knob taller than the track, drawn round whatever its rect's shape.
    Builder::paint(handle, sprites::circle(), colour::gold).preserveAspect = true;
    bar.setHandle(&handleRect);
    // The height here is extra to the track's 36: 36 + 24 gives the knob's 60. The size set next
    // is a share of the track's length, 60 / 300 = 0.2, which gives the same 60 across. The 36 and
    // 300 repeat the track's size above and must change with it.
    handleRect.sizeDelta.y = kKnob - 36.0f;
    bar.setSize(kKnob / 300.0f);
    bar.onValueChanged.addListener(std::move(onChange));
    *out = &bar;
    ui::Text& value = b.label(row, "Value", {1.0f, 0.5f}, {150.0f, 110.0f}, {-24.0f, 0.0f}, "", 38, colour::white, 2.0f);
    value.alignment = ui::Alignment::MiddleRight;
    return value;
}

void buildSliders(Builder& b, GameObject& card, Column& rows, SettingsPanel& panel) {
    // Each sliderRow call fills two panel fields, the slider through the out pointer and the value
    // label through the return value. The labels are built empty, so their text has to come from
    // elsewhere.
    panel.musicText = &sliderRow(b, card, rows, "Music", "settings.music", "OnMusicVolumeChanged", &panel.musicSlider,
                                 [&panel](float v) { panel.OnMusicVolumeChanged(v); });
    panel.effectsText = &sliderRow(b, card, rows, "Effects", "settings.effects", "OnEffectsVolumeChanged",
                                   &panel.effectsSlider, [&panel](float v) { panel.OnEffectsVolumeChanged(v); });
    panel.sensitivityText = &sliderRow(b, card, rows, "TiltSensitivity", "settings.tilt", "OnTiltSensitivityChanged",
                                       &panel.sensitivitySlider,
                                       [&panel](float v) { panel.OnTiltSensitivityChanged(v); });
    panel.deadZoneText = &sliderRow(b, card, rows, "TiltDeadZone", "settings.dead_zone", "OnTiltDeadZoneChanged",
                                    &panel.deadZoneSlider, [&panel](float v) { panel.OnTiltDeadZoneChanged(v); });
    GameObject& row = settingsRow(b, card, rows, "Calibrate", "settings.level");
    GameObject& calibrate = b.button(row, "OnCalibrateTiltClicked", {1.0f, 0.5f}, {300.0f, 90.0f}, {-20.0f, 0.0f},
                                     colour::green, nullptr, "settings.calibrate", [&panel] { panel.OnCalibrateTiltClicked(); },
                                     false);
    // Relies on the button's text being a child named "Caption"; the panel keeps it so that the
    // text can be changed later.
    panel.calibrateText = calibrate.transform().find("Caption")->gameObject().getComponent<ui::Text>();
}

// The key list shrinks to fit its box in small windows rather than run past it.
void keyListFits(ui::Text& list) {
    // Without wrapping, each binding stays on its own line, and best fit may bring the list's size
    // of 32 down to 22 but no further.
    list.wrap = false;
    list.bestFit = true;
    list.minFontSize = 22;
    list.lineSpacing = 1.0f;
}

// The picture's two choices, one row: render quality and frame rate.
void buildPictureRow(Builder& b, GameObject& card, Column& rows, SettingsPanel& panel) {
    GameObject& row = settingsRow(b, card, rows, "Picture", "settings.picture");
    auto caption = [](GameObject& button) { return button.transform().find("Caption")->gameObject().getComponent<ui::Text>(); };
    // The two 200-wide buttons end 240 and 20 from the row's right edge, which leaves 20 between
    // them. The captions given here are only starting texts, since the panel holds both labels.
    panel.qualityText = caption(b.button(row, "OnRenderQualityClicked", {1.0f, 0.5f}, {200.0f, 90.0f}, {-240.0f, 0.0f},
                                         colour::purple, nullptr, "quality.auto", [&panel] { panel.OnRenderQualityClicked(); }, false));
    panel.frameRateText = caption(b.button(row, "OnFrameRateClicked", {1.0f, 0.5f}, {200.0f, 90.0f}, {-20.0f, 0.0f},
                                           colour::purple, nullptr, "fps.display", [&panel] { panel.OnFrameRateClicked(); }, false));
}

// English / 中文, each named in its own language, the chosen one lit.
void buildLanguageChoice(Builder& b, GameObject& card, Column& rows, SettingsPanel& panel) {
    GameObject& row = settingsRow(b, card, rows, "Language", "settings.language");
    const auto choice = [&](const char* code, const char* caption, float x) {
        const std::string name = std::string("OnLanguageClicked(") + code + ")";
        // The handler copies the pointer, not the text, so the code must outlive the button. The
        // string literals passed below do; a temporary string's characters would not.
        GameObject& button = b.button(row, name.c_str(), {1.0f, 0.5f}, {200.0f, 90.0f}, {x, 0.0f}, colour::blue,
                                      nullptr, caption, [&panel, code] { panel.OnLanguageClicked(code); }, false);
        return button.getComponent<ui::Image>();
    };
    // The panel gets the buttons' images rather than their captions, as it is the background that
    // marks the chosen language.
    panel.englishButton = choice("en", "language.english", -240.0f);
    panel.chineseButton = choice("zh", "language.chinese", -20.0f);
}

// The keys' box in the tall card: it reaches up to the last row, with the rows' own gap.
constexpr float kKeysHeight = 558.0f;

GameObject& buildKeyBindings(Builder& b, GameObject& card, float y) {
    GameObject& keys = b.node(card, "KeyBindings", kBottom, {780.0f, kKeysHeight}, {0.0f, y});
    Builder::paint(keys, sprites::roundedRect(36.0f), colour::well);
    ui::Text& title = b.label(keys, "Title", kTop, {700.0f, 70.0f}, {0.0f, -14.0f}, "settings.keys", 40, colour::gold);
    // The list fills the box under its title, so it follows the box's size in either shape;
    // it lists keys or gestures as the device has them.
    ui::Text& list = Builder::write(b.fill(keys, "List"), "", 32, colour::muted);
    // The insets leave 74 free at the top for the title and 12 at the bottom, so the list is 472
    // high in the tall card's 558 box and 534 in the wide card's 620.
    list.gameObject().getComponent<ui::RectTransform>()->stretch({40.0f, 12.0f}, {40.0f, 74.0f});
    list.alignment = ui::Alignment::UpperLeft;
    keyListFits(list);
    auto& shown = keys.addComponent<ControlsText>();
    shown.list = &list;
    shown.title = &title;
    return keys;
}

// In a wide window the card turns wide: the rows on its left, the keys and the two
// buttons under them on its right.
void wideSettings(GameObject& popup, GameObject& card, GameObject& keys, GameObject& adverts, GameObject& privacy) {
    auto& shape = popup.addComponent<ShapeLayout>();
    // Eight rows fit the wide card's height a little closer together.
    constexpr float kWideRowHeight = 100.0f;
    // Eight rows of 100 with seven gaps of 5 end at 100 + 835 = 935, inside the wide card's 1000.
    // At the tall card's row height of 110 they would end at 1015, past its edge.
    Column rows = Column::fromTop(100.0f, 5.0f);
    for (const char* name :
         {"Sound", "Music", "Effects", "TiltSensitivity", "TiltDeadZone", "Calibrate", "Picture", "Language"}) {
        // These names must match the ones given to settingsRow, and their order here sets the
        // order in the wide card. A new settings row has to be added to this list too.
        ui::RectTransform& row = rectOf(card.transform().find(name)->gameObject());
        shape.addWide(row, kTop, {row.sizeDelta.x, kWideRowHeight}, {-kWideColumn, rows.next(kWideRowHeight)});
    }
    // The keys end 740 below the card's top, and the two buttons, 120 high and 50 from the bottom,
    // start at 830, so 90 stays free between them.
    shape.addWide(rectOf(keys), kTop, {780.0f, 620.0f}, {kWideColumn, -120.0f});
    shape.addWide(rectOf(adverts), kBottom, rectOf(adverts).sizeDelta, {kWideColumn - 200.0f, 50.0f});
    shape.addWide(rectOf(privacy), kBottom, rectOf(privacy).sizeDelta, {kWideColumn + 200.0f, 50.0f});
    shape.addWide(rectOf(card), kBottom, kWideSettingsCard, Vec2(0.0f));
    GameObject& frame = card.transform().parent()->gameObject();
    // The frame keeps whatever it adds round the tall card: one that is 20 larger each way, 920 by
    // 1800, becomes 1740 by 1020. This relies on the card being the frame's direct child.
    shape.addWide(rectOf(frame), kCentre, kWideSettingsCard + rectOf(frame).sizeDelta - kSettingsCard, Vec2(0.0f));
}

}  // namespace

void buildQuitPopup(Builder& b, GameObject& canvas, MainMenu& menu) {
    GameObject* card = nullptr;
    // No cross handler is passed here, unlike in settings, so the card's answers are its No and
    // Yes buttons.
    GameObject& popup = menuPopup(b, canvas, "quitPopup", {820.0f, 560.0f}, "quit.title", colour::red, nullptr, {}, &card);
    b.label(*card, "Question", kTop, {720.0f, 120.0f}, {0.0f, -130.0f}, "quit.question", 56, colour::white, 3.0f);
    b.button(*card, "OnQuitNoButtonClicked", kBottom, {330.0f, 160.0f}, {-185.0f, 60.0f}, colour::green, nullptr,
             "common.no", [&menu] { menu.OnQuitNoButtonClicked(); }, false);
    b.button(*card, "OnQuitYesButtonClicked", kBottom, {330.0f, 160.0f}, {185.0f, 60.0f}, colour::red, nullptr, "common.yes",
             [&menu] { menu.OnQuitYesButtonClicked(); });
    menu.quitPopup = &popup;
}

GameObject& buildSettingsPopup(Builder& b, GameObject& canvas, MainMenu& menu) {
    GameObject* card = nullptr;
    GameObject& popup = menuPopup(b, canvas, "SettingsPopup", kSettingsCard, "settings.title", colour::blue,
                                  "OnSettingsCrossClicked", [&menu] { menu.OnSettingsCrossClicked(); }, &card);
    Column rows = Column::fromTop(112.0f, 5.0f);
    buildSoundToggle(b, *card, rows, menu);
    // The panel must exist before the rows below are built, because their handlers refer to it and
    // their controls are stored in it.
    SettingsPanel& panel = popup.addComponent<SettingsPanel>();
    buildSliders(b, *card, rows, panel);
    buildPictureRow(b, *card, rows, panel);
    buildLanguageChoice(b, *card, rows, panel);
    // From the bottom: the two buttons side by side, the keys over them.
    const Vec2 button{370.0f, 120.0f};
    Column foot = Column::fromBottom(45.0f, 25.0f);
    // Slots are handed out upwards from the card's bottom, so the buttons' slot must be taken
    // before the keys' one: 45 for the buttons, then 45 + 120 + 25 = 190 for the keys.
    const float buttonsY = foot.next(button.y);
    GameObject& keys = buildKeyBindings(b, *card, foot.next(kKeysHeight));
    GameObject& adverts = b.button(*card, "OnGDRPClicked", kBottom, button, {-200.0f, buttonsY}, colour::purple,
                                   sprites::lock(), "settings.adverts", [&menu] { menu.OnGDRPClicked(); });
    // The privacy panel's builder gives this button its click.
    GameObject& privacy = b.button(*card, "ShowExtraInfoPanel", kBottom, button, {200.0f, buttonsY},
                                   colour::orange, sprites::list(), "settings.privacy",
                                   [&menu] { menu.missing("the privacy panel"); });
    wideSettings(popup, *card, keys, adverts, privacy);
    menu.SettingsPopup = &popup;
    return privacy;
}

GameObject& buildConsentPopups(Builder& b, GameObject& canvas, MainMenu& menu) {
    GameObject* card = nullptr;
    GameObject& question = menuPopup(b, canvas, "GDRPSettingPopup", {820.0f, 620.0f}, "adverts.title", colour::purple,
                                     nullptr, {}, &card);
    ui::Text& ask = b.label(*card, "Question", kTop, {720.0f, 200.0f}, {0.0f, -110.0f},
                            "adverts.question", 48, colour::white, 3.0f);
    ask.wrap = true;
    b.button(*card, "OnGDRPSettingsNoClicked", kBottom, {330.0f, 150.0f}, {-185.0f, 60.0f}, colour::orange, nullptr,
             "adverts.later", [&menu] { menu.OnGDRPSettingsNoClicked(); });
    b.button(*card, "OnGDRPSettingsYesClicked", kBottom, {330.0f, 150.0f}, {185.0f, 60.0f}, colour::green, nullptr,
             "common.yes", [&menu] { menu.OnGDRPSettingsYesClicked(); });
    menu.GDRPSettingPopup = &question;

    // The card variable is reused: from here on it points to the consent popup's card, so anything
    // meant for the question popup must be added above.
    GameObject& consent = menuPopup(b, canvas, "GDPRPopup", {860.0f, 900.0f}, "consent.title", colour::purple, nullptr, {},
                                    &card);
    ui::Text& body = b.label(*card, "Text", kTop, {760.0f, 380.0f}, {0.0f, -110.0f},
                             "consent.body",
                             42, colour::muted);
    body.wrap = true;
    // From the bottom: the OK row, the accept row over it; each shows its outcome in its place.
    const Vec2 button{620.0f, 140.0f};
    Column foot = Column::fromBottom(50.0f, 30.0f);
    // The two are evaluated left to right, so OK gets the lower slot at 50 and accept the one at
    // 50 + 140 + 30 = 220.
    const float okY = foot.next(button.y), acceptY = foot.next(button.y);
    GameObject& accept = b.button(*card, "AccetptButton", kBottom, button, {0.0f, acceptY}, colour::green,
                                  sprites::check(), "consent.accept", [&menu] {
                                      // The handler reads the menu's pointers when clicked, not
                                      // when built, so it works although they are set only at the
                                      // end of this function. setClick replaces a button's action,
                                      // so a builder that uses it on the returned button must make
                                      // this swap itself.
                                      if (menu.AccetptButton) menu.AccetptButton->setActive(false);
                                      if (menu.AfterAccetpt) menu.AfterAccetpt->setActive(true);
                                  });
    // It has the same size and position as the accept button, so the text appears exactly where
    // the button was.
    GameObject& accepted = b.node(*card, "AfterAccetpt", kBottom, button, {0.0f, acceptY});
    Builder::write(accepted, "consent.given", 50, colour::green, 3.0f);
    accepted.setActive(false);
    GameObject& ok = b.button(*card, "OkButton", kBottom, button, {0.0f, okY}, colour::blue, nullptr, "common.ok",
                              [&menu] {
                                  if (menu.OkButton) menu.OkButton->setActive(false);
                                  if (menu.AfterOk) menu.AfterOk->setActive(true);
                                  // Hiding the popup leaves the swapped OK row as it is, and
                                  // nothing in this function swaps it back.
                                  if (menu.GDPRPopup) menu.GDPRPopup->setActive(false);
                              });
    GameObject& done = b.node(*card, "AfterOk", kBottom, button, {0.0f, okY});
    Builder::write(done, "consent.saved", 50, colour::muted, 3.0f);
    done.setActive(false);
    menu.GDPRPopup = &consent;
    menu.AccetptButton = &accept;
    menu.AfterAccetpt = &accepted;
    menu.OkButton = &ok;
    menu.AfterOk = &done;
    return accept;
}

}  // namespace content
