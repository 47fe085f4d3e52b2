/*
 * Builds the advert screens object by object and hands the modules pointers to the parts they
 * drive. The facade, the privacy panel and the chest module each get their own canvas, on one of
 * three layers, and their dialogs and panels start hidden. The facade and the privacy panel are
 * skipped when their instance already exists, while the chest module and the registry are made
 * anew on each call. Helpers fill the fields of ChestPanel, ChestAnimation or Parts as they build,
 * so the caller creates those objects first. buildMenuAdverts then ties the menu's buttons to the
 * chest and privacy modules.
 */
#include "content/ads/AdsContent.h"

#include "ads/AdEmpty.h"
#include "ads/AdModuleManager.h"
#include "ads/AdsManager.h"
#include "ads/ChestAnimation.h"
#include "ads/ChestPanel.h"
#include "ads/ExtraInfoModule.h"
#include "content/UiBuilder.h"
#include "content/menu/MenuParts.h"
#include "content/menu/PopupArt.h"
#include "game/GameManager.h"
#include "menus/HideLoadingImage.h"
#include "engine/core/Links.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollText.h"
#include "engine/ui/Scrollbar.h"
#include "runner/Tags.h"

namespace content {
namespace {

using Orvel::AdModule::AdModuleManager;
using Orvel::AdModule::ChestAnimation;
using Orvel::AdModule::ChestPanel;

// Above the menus and the run's HUD, below the host's own advert overlay.
constexpr int kDialogLayer = 900;
// Over the chest's 800 but under the dialogs' 900, so an advert dialog covers the privacy panel
// and the privacy panel covers the chest.
constexpr int kPrivacyLayer = 850;
constexpr int kChestLayer = 800;

const Vec4 kWood{0.55f, 0.33f, 0.16f, 1.0f};
const Vec4 kWoodDark{0.40f, 0.22f, 0.10f, 1.0f};
const Vec4 kGrey{0.42f, 0.46f, 0.60f, 1.0f};

// A canvas of its own lets each advert group be sorted against the rest of the UI by `layer`
// alone. `parent` may be null, as it is for the privacy and chest roots.
GameObject& canvasObject(engine::Scene& scene, GameObject* parent, const char* name, int layer) {
    GameObject& o = scene.createObject(name, parent);
    o.addComponent<ui::Canvas>().sortingOrder = layer;
    return o;
}

// A button whose clicks the owner wires itself (the facade and the modules add their own).
GameObject& plainButton(Builder& b, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at,
                        Vec4 colour, ui::SpritePtr glyph, const UiText& caption) {
    return b.button(parent, name, anchor, size, at, colour, std::move(glyph), caption, [] {});
}

// A label that may run over several lines: it wraps within `size` and is fitted to that box, so
// `fontSize` is the wished size and not a fixed one.
ui::Text& bodyText(Builder& b, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at,
                   const UiText& text, int fontSize) {
    ui::Text& t = b.label(parent, name, anchor, size, at, text, fontSize, colour::white, 3.0f);
    t.wrap = true;
    t.bestFit = true;
    return t;
}

// ---- the facade's dialogs ----

void buildRewardDialog(Builder& b, GameObject& panel) {
    // popup returns the whole dialog and writes the card inside it to `card`. Content goes on the
    // card, while showing and hiding works on the dialog.
    GameObject* card = nullptr;
    GameObject& dialog = b.popup(panel, "RewardDialog", {860.0f, 640.0f}, "advert.reward_title", colour::purple, &card);
    b.icon(*card, "Camera", sprites::videoCamera(), kTop, {150.0f, 150.0f}, {0.0f, -110.0f}, colour::gold);
    // Built without text, unlike the loop dialog, whose question is given at build time.
    bodyText(b, *card, "Text_Dialog", kCentre, {740.0f, 160.0f}, {0.0f, 10.0f}, "", 60);
    // The two buttons are 340 wide and centred 190 either side of the middle, so each runs from 20
    // to 360: a gap of 40 between them, and 70 left to the edge of the 860 wide card.
    plainButton(b, *card, "Button_No", kBottom, {340.0f, 150.0f}, {-190.0f, 60.0f}, kGrey, nullptr, "advert.cancel");
    plainButton(b, *card, "Button_Yes", kBottom, {340.0f, 150.0f}, {190.0f, 60.0f}, colour::green,
                sprites::play(), "advert.watch");
    dialog.setActive(false);
}

void buildLoopDialog(Builder& b, GameObject& panel) {
    GameObject* card = nullptr;
    GameObject& dialog = b.popup(panel, "LoopDialog", {860.0f, 640.0f}, "advert.break_title", colour::blue, &card);
    b.icon(*card, "Camera", sprites::videoCamera(), kTop, {150.0f, 150.0f}, {0.0f, -110.0f}, colour::gold);
    bodyText(b, *card, "Text_Dialog", kCentre, {740.0f, 160.0f}, {0.0f, 10.0f}, "advert.break_question", 60);
    plainButton(b, *card, "Button_No", kBottom, {340.0f, 150.0f}, {-190.0f, 60.0f}, kGrey, nullptr, "advert.no_thanks");
    plainButton(b, *card, "Button_Yes", kBottom, {340.0f, 150.0f}, {190.0f, 60.0f}, colour::green,
                sprites::play(), "advert.watch");
    dialog.setActive(false);
}

// What AdEmpty::Loading shows for its four seconds.
void buildLoadingPanel(Builder& b, GameObject& panel) {
    GameObject& loading = b.fill(panel, "LoadingPanle");
    b.paint(loading, sprites::solid(), colour::white);
    loading.addComponent<HideLoadingImage>();
    b.label(loading, "Text", kCentre, {800.0f, 120.0f}, {0.0f, 0.0f}, "advert.loading", 64, colour::muted, 3.0f);
    loading.setActive(false);
}

// ---- the chest ----

GameObject& buildChest(Builder& b, GameObject& parent, Vec2 at, float width, ChestAnimation& animation) {
    // All parts scale with `width`. At 460 the chest is 358.8 high, the body takes 0.62 of that
    // (about 222) and the lid 0.42 (about 151). Together they make 1.04 of the height, so the lid
    // overlaps the body by about 14 and no gap shows between them.
    const float h = width * 0.78f;
    GameObject& chest = b.node(parent, "openChestButton", kCentre, {width, h}, at);
    GameObject& glow = b.icon(chest, "Glow", sprites::star(), kCentre, {width * 1.5f, width * 1.5f}, {0.0f, h * 0.25f},
                              {1.0f, 0.88f, 0.35f, 0.85f});
    // The glow is half as wide again as the chest. Left as a raycast target, it would take presses
    // well outside the chest; the coins and fittings are switched off likewise, leaving the body
    // and the lid to be hit.
    glow.getComponent<ui::Image>()->raycastTarget = false;
    // Three coins in a shallow arc, the middle one higher. At width 460 they sit at (-138, 92),
    // (0, 147.2) and (138, 92) from the glow's centre. As children of the glow they move and hide
    // with it.
    for (int i = 0; i < 3; ++i) {
        GameObject& coin = b.icon(glow, "Coin", sprites::coin(), kCentre, {width * 0.22f, width * 0.22f},
                                  {(i - 1) * width * 0.3f, width * (i == 1 ? 0.32f : 0.2f)});
        coin.getComponent<ui::Image>()->raycastTarget = false;
    }
    GameObject& body = b.node(chest, "Body", kBottom, {width, h * 0.62f});
    b.paint(body, sprites::roundedRect(width * 0.06f), kWood);
    for (float x : {-0.3f, 0.3f}) {
        GameObject& band = b.node(body, "Band", kCentre, {width * 0.09f, h * 0.62f}, {x * width, 0.0f});
        b.paint(band, sprites::solid(), colour::gold).raycastTarget = false;
    }
    GameObject& lid = b.node(chest, "Lid", kTop, {width * 1.04f, h * 0.42f});
    b.paint(lid, sprites::roundedRect(width * 0.16f), kWoodDark);
    GameObject& rim = b.node(lid, "Rim", kBottom, {width * 1.04f, h * 0.08f});
    b.paint(rim, sprites::solid(), colour::gold).raycastTarget = false;
    // Lowered by half its own height, so its centre lies on the lid's bottom edge. It is a child
    // of the lid and so follows the lid when that moves.
    GameObject& lock = b.node(lid, "Lock", kBottom, {width * 0.2f, width * 0.2f}, {0.0f, -width * 0.1f});
    b.paint(lock, sprites::circle(), colour::gold).raycastTarget = false;
    b.icon(lock, "Keyhole", sprites::lock(), kCentre, {width * 0.12f, width * 0.12f}, {0.0f, 0.0f}, kWoodDark)
        .getComponent<ui::Image>()
        ->raycastTarget = false;
    // The chest node has no image of its own; the body and the lid are the surfaces that can be
    // pressed for this button. No listener is added here.
    chest.addComponent<ui::Button>();
    animation.chest = &chest;
    animation.lid = &lid;
    animation.glow = &glow;
    return chest;
}

// The returned image is the fill, not the track: its owner shows progress by setting fillAmount
// from 0 to 1, starting empty. A corner radius of half the height gives the track round ends, 32
// for a bar 64 high, and the margin of 8 keeps a rim of track around the fill.
ui::Image& buildBar(Builder& b, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 at) {
    GameObject& track = b.node(parent, "Bar", anchor, size, at);
    b.paint(track, sprites::roundedRect(size.y * 0.5f), colour::well);
    GameObject& fill = b.fill(track, "progressBar", {8.0f, 8.0f});
    ui::Image& bar = b.paint(fill, sprites::solid(), colour::gold);
    bar.fillMethod = ui::FillMethod::Horizontal;
    bar.fillAmount = 0.0f;
    return bar;
}

// The reward notice, laid over the whole card. Its heights are shares of the card's height, so one
// layout serves both panels: the coin sits 198.4 above the centre of the 1240 high portrait card
// and 118.4 above that of the 740 high landscape one. The OK button is stored in `panel`; its
// click is not wired here.
GameObject& buildTip(Builder& b, GameObject& card, Vec2 size, ChestPanel& panel) {
    GameObject& tip = b.fill(card, "TipRewardPanel");
    b.paint(tip, sprites::roundedRect(56.0f), {0.10f, 0.13f, 0.27f, 0.94f});
    b.icon(tip, "Coin", sprites::coin(), kCentre, {180.0f, 180.0f}, {0.0f, size.y * 0.16f});
    b.label(tip, "RewardText", kCentre, {size.x - 120.0f, 110.0f}, {0.0f, -size.y * 0.04f}, "", 64, colour::gold, 4.0f)
        .bestFit = true;
    b.label(tip, "Amount", kCentre, {size.x - 120.0f, 80.0f}, {0.0f, -size.y * 0.14f}, asIs("+200"), 64, colour::white, 4.0f);
    GameObject& ok = plainButton(b, tip, "okButton", kBottom, {380.0f, 150.0f}, {0.0f, 60.0f}, colour::green, nullptr,
                                 "chest.ok");
    panel.okButton = ok.getComponent<ui::Button>();
    tip.setActive(false);
    return tip;
}

// One panel: portrait stacks the chest over the bar, landscape puts them side by side.
ChestPanel& buildChestPanel(Builder& b, GameObject& canvas, const char* name, bool portrait) {
    const Vec2 size = portrait ? Vec2(900.0f, 1240.0f) : Vec2(1400.0f, 740.0f);
    GameObject* card = nullptr;
    GameObject& root = b.popup(canvas, name, size, "chest.title", colour::orange, &card);
    // Both components are added before the parts are built, because buildChest and buildTip write
    // their pointers straight into them.
    ChestPanel& panel = root.addComponent<ChestPanel>();
    auto& animation = root.addComponent<ChestAnimation>();
    panel.chestAnim = &animation;

    const Vec2 chestAt = portrait ? Vec2(0.0f, 150.0f) : Vec2(-330.0f, -10.0f);
    panel.openChestButton = buildChest(b, *card, chestAt, portrait ? 460.0f : 440.0f, animation).getComponent<ui::Button>();
    const Vec2 textAt = portrait ? Vec2(0.0f, -200.0f) : Vec2(300.0f, 120.0f);
    bodyText(b, *card, "Hint", kCentre, {portrait ? 760.0f : 620.0f, portrait ? 140.0f : 90.0f}, textAt, "chest.hint", 54);
    const Vec2 barAt = portrait ? Vec2(0.0f, -330.0f) : Vec2(300.0f, -40.0f);
    panel.progressBar = &buildBar(b, *card, kCentre, {portrait ? 700.0f : 600.0f, 64.0f}, barAt);
    // Placed relative to the bar, so it follows when the bar is moved: in portrait it lands at y
    // -330 - 90 = -420, in landscape at -40 - 90 = -130.
    b.label(*card, "Tap", kCentre, {600.0f, 70.0f}, barAt + Vec2(0.0f, -90.0f), "chest.tap", 40, colour::muted);
    GameObject& close = b.button(*card, "ClosePanel", kTopRight, {110.0f, 110.0f}, {20.0f, 40.0f}, colour::red,
                                 crossSprite(), "", [] {});
    // Capturing `panel` by reference holds because the component sits on the popup's root, above
    // this button in the tree.
    close.getComponent<ui::Button>()->onClick.addListener([&panel] { panel.ClosePanel(); });
    panel.TipRewardPanel = &buildTip(b, *card, size, panel);
    root.setActive(false);
    return panel;
}

// ---- the privacy panel ----

void buildPrivacyMenu(Builder& b, GameObject& root, ExtraInfoModule::Parts& parts) {
    GameObject* card = nullptr;
    GameObject& menu = b.popup(root, "ExtraInfoPanel", {860.0f, 940.0f}, "privacy.title", colour::blue, &card);
    const char* names[] = {"btnPermissionList", "btnPersonalInfo", "btnInfoList"};
    const char* captions[] = {"privacy.permissions", "privacy.personal_info", "privacy.shared_info"};
    // Rows 150 high every 185 leave gaps of 35, with tops at 130, 315 and 500 below the card's
    // top. The last ends at 650, and the close button's top is at 940 - 200 = 740, so 90 stays
    // free; a fourth row would run into it.
    for (int i = 0; i < 3; ++i)
        plainButton(b, *card, names[i], kTop, {720.0f, 150.0f}, {0.0f, -130.0f - i * 185.0f}, colour::blue, nullptr,
                    captions[i]);
    GameObject& close = plainButton(b, *card, "btnCloseExtraInfoPanel", kBottom, {360.0f, 140.0f}, {0.0f, 60.0f},
                                    kGrey, nullptr, "privacy.close");
    parts.btnCloseExtraInfoPanel = close.getComponent<ui::Button>();
    menu.setActive(false);
}

// `marginMin` is the gap at the left and bottom, `marginMax` the gap at the right and top, so
// opposite sides can differ.
GameObject& stretched(engine::Scene& scene, GameObject& parent, const char* name, Vec2 marginMin, Vec2 marginMax) {
    GameObject& o = scene.createObject(name, &parent);
    o.addComponent<ui::RectTransform>().stretch(marginMin, marginMax);
    return o;
}

// The reader: the text in a clipped window with its scrollbar at the right.
void buildPrivacyReader(Builder& b, GameObject& root, ExtraInfoModule::Parts& parts) {
    engine::Scene& scene = b.scene();
    GameObject& reader = b.fill(root, "ShowInfoPanel");
    b.paint(reader, sprites::solid(), colour::dim);
    // The top margin of 140 makes room for the title band, which rises 75 above the card's edge.
    GameObject& card = stretched(scene, reader, "Card", {50.0f, 60.0f}, {50.0f, 140.0f});
    b.paint(card, sprites::roundedRect(56.0f), colour::card);
    GameObject& band = b.node(card, "Title", kTop, {620.0f, 150.0f}, {0.0f, 75.0f});
    b.paint(band, sprites::roundedRect(75.0f), colour::blue);
    Builder::write(band, "privacy.title", 72, colour::white, 5.0f);

    // The bottom margin of 220 clears the back button, whose top is at 50 + 140 = 190. The top
    // margin of 110 clears the half of the title band that hangs 75 into the card.
    GameObject& well = stretched(scene, card, "Well", {40.0f, 220.0f}, {40.0f, 110.0f});
    b.paint(well, sprites::roundedRect(36.0f), colour::well);
    // The right margin of 96 holds the scrollbar: 30 from the edge, 36 wide, then 30 free before
    // the text. The bar is a child of the well, not of this viewport, so the mask does not clip
    // it.
    GameObject& viewport = stretched(scene, well, "Viewport", {36.0f, 30.0f}, {96.0f, 30.0f});
    viewport.addComponent<ui::RectMask>();
    GameObject& content = b.node(viewport, "txtContent", kTop, {600.0f, 600.0f});
    ui::Text& text = content.addComponent<ui::Text>("", 44, colour::white);
    text.alignment = ui::Alignment::UpperLeft;
    text.lineSpacing = 1.25f;
    parts.txtContent = &text;

    GameObject& track = scene.createObject("sbContentScrollbar", &well);
    auto& trackRect = track.addComponent<ui::RectTransform>();
    trackRect.anchorMin = {1.0f, 0.0f};
    trackRect.anchorMax = {1.0f, 1.0f};
    trackRect.pivot = {1.0f, 0.5f};
    // With the anchors stretched from bottom to top, a height of -60 means 60 less than the well,
    // 30 at each end, which matches the viewport's margins.
    trackRect.sizeDelta = {36.0f, -60.0f};
    trackRect.anchoredPosition = {-30.0f, 0.0f};
    b.paint(track, sprites::roundedRect(18.0f), {1.0f, 1.0f, 1.0f, 0.12f});
    GameObject& handle = scene.createObject("Handle", &track);
    auto& handleRect = handle.addComponent<ui::RectTransform>();
    b.paint(handle, sprites::roundedRect(18.0f), colour::muted);
    auto& bar = track.addComponent<ui::Scrollbar>();
    bar.setHandle(&handleRect);
    bar.setDirection(ui::Scrollbar::Direction::BottomToTop);
    // In a bottom-to-top bar 1 is the upper end, so reading begins at the first line. Size 1 lets
    // the handle fill the track, as for text that needs no scrolling.
    bar.setValue(1.0f);
    bar.setSize(1.0f);
    parts.sbContentScrollbar = &bar;

    auto& scroll = viewport.addComponent<ui::ScrollText>();
    scroll.viewport = viewport.getComponent<ui::RectTransform>();
    scroll.text = &text;
    scroll.bar = &bar;

    GameObject& back = plainButton(b, card, "btnCloseShowInfoPanel", kBottom, {360.0f, 140.0f}, {0.0f, 50.0f}, kGrey,
                                   nullptr, "privacy.back");
    parts.btnCloseShowInfoPanel = back.getComponent<ui::Button>();
    reader.setActive(false);
}

}  // namespace

void buildAdFacade(engine::Scene& scene) {
    if (engine::mayLack(AdEmpty::Instance)) return;  // built once, by the first scene
    GameObject& facade = scene.createObject("AdEmpty");
    facade.addComponent<AdEmpty>();  // deleteStowbox stays false: it would wipe the save
    Builder b(scene);
    GameObject& canvas = canvasObject(scene, &facade, "CustomCanvas", kDialogLayer);
    canvas.setTag(tag::kCustomCanvas);
    // The panel itself stays active; its three children are hidden one by one and can be shown
    // separately.
    GameObject& panel = b.fill(canvas, "Panel");
    buildRewardDialog(b, panel);
    buildLoopDialog(b, panel);
    buildLoadingPanel(b, panel);
}

void buildPrivacyPanel(engine::Scene& scene) {
    if (engine::mayLack(ExtraInfoModule::Instance())) return;
    GameObject& root = canvasObject(scene, nullptr, "ExtraInfoModule", kPrivacyLayer);
    Builder b(scene);
    ExtraInfoModule::Parts parts;
    buildPrivacyMenu(b, root, parts);
    buildPrivacyReader(b, root, parts);
    // Added last, since the module takes `parts` in its constructor: by now the two builders have
    // filled in both close buttons, the text and the scrollbar.
    root.addComponent<ExtraInfoModule>(parts);
}

GameObject& buildAdsRegistry(engine::Scene& scene, GameObject& parent) {
    GameObject& registry = scene.createObject("AdsManager", &parent);
    // Switched off before AdsManager is added, so the component is never attached to an active
    // object and waits for consent.
    registry.setActive(false);
    registry.addComponent<AdsManager>();
    return registry;
}

void buildMenuAdverts(const MenuParts& parts) {
    // Built before the clicks are wired: the chest button reaches the module through Instance()
    // and uses it without a null test, so the module has to be there whenever the button can be
    // pressed.
    buildChestModule(parts.b.scene());
    setClick(parts.chestButton, [] {
        // The sound is optional: with no SoundManager the panel still opens, just silently.
        if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlayButtonClickSound();
        AdModuleManager::Instance()->ShowChestPanel();
    });
    setClick(parts.privacyButton, [] {
        if (SoundManager* sound = engine::linked(SoundManager::instance())) sound->PlayButtonClickSound();
        ExtraInfoModule::ShowExtraInfoPanel();
    });
    // Consent given: the registry wakes, beside what the popup itself does.
    if (auto* accept = parts.consentAccept.getComponent<ui::Button>())
        accept->onClick.addListener([] {
            // Looked up at the click rather than captured at build time, so a missing manager
            // simply means nothing more happens here.
            if (GameManager* manager = engine::linked(GameManager::instance())) manager->OnGDRPActivateAdsMangerClicked();
        });
}

AdModuleManager& buildChestModule(engine::Scene& scene) {
    Builder b(scene);
    GameObject& root = canvasObject(scene, nullptr, "AdModuleManager", kChestLayer);
    // The chest shows only while the host enables adverts: a desktop without a host, or a
    // host that turns adverts off, never has it cover the menu.
    AdModuleManager::Settings settings;
    settings.activeByEnableAD = true;
    AdModuleManager& module = root.addComponent<AdModuleManager>(settings);
    ChestPanel& portrait = buildChestPanel(b, root, "chestPanel_V", true);
    ChestPanel& landscape = buildChestPanel(b, root, "chestPanel_H", false);
    // Both layouts are built up front and handed over hidden, portrait first; swapping the
    // arguments would swap the orientations.
    module.setPanels(&portrait, &landscape);
    return module;
}

}  // namespace content
