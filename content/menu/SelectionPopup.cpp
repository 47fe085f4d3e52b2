#include <string>

#include "content/UiColumn.h"
#include "content/characters/Characters.h"
#include "content/menu/MenuPopups.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/ShapeLayout.h"
#include "engine/core/Links.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "persistence/GameStats.h"
#include "menus/CharacterSelectionScript.h"
#include "menus/MainMenu.h"

namespace content {
namespace {

// Stands the browsed character on the podium while the selection popup is open: each
// runner model follows its page's visibility, the menu's background model and screen
// step aside, and the models grow in with the popup. When the popup closes, exactly the
// selected character stands there again.
class SelectionShowroom : public engine::Component {
public:
    MainMenu* menu = nullptr;
    GameObject* showroom = nullptr;            // the 3D parent of the models; the menu scene's
    std::vector<GameObject*> models;           // one per page, children of showroom
    GameObject* screen = nullptr;              // the menu's own screen

    void lateUpdate() override {
        if (!menu || !showroom) return;
        showroom->transform().setLocalScale(transform().localScale());
        for (size_t i = 0; i < models.size() && i < menu->Characters.size(); ++i)
            models[i]->setActive(menu->Characters[i]->activeSelf());
    }
    void onEnable() override {
        if (!menu) return;
        for (GameObject* model : menu->mainMenuCharacters) model->setActive(false);
        if (showroom) showroom->setActive(true);
        if (screen) screen->setActive(false);
        lateUpdate();
    }
    void onDisable() override {
        if (!menu) return;
        if (showroom) showroom->setActive(false);
        if (screen) screen->setActive(true);
        const GameManager* manager = engine::linked(GameManager::instance());
        const size_t selected = manager ? static_cast<size_t>(manager->selectedCharacter) : 0;
        for (size_t i = 0; i < menu->mainMenuCharacters.size(); ++i) menu->mainMenuCharacters[i]->setActive(i == selected);
    }
};

// The select control says what it will do for the character shown, and the balance
// beside it stays current.
class SelectCaption : public engine::Component {
public:
    MainMenu* menu = nullptr;
    ui::Text* caption = nullptr;
    ui::Text* balance = nullptr;

    void update() override {
        if (!menu || !caption || !menu->playerData) return;
        if (const GameManager* m = engine::linked(GameManager::instance()); balance && m && m->gamestats)
            balance->text = std::to_string(m->gamestats->CoinsCount());
        const GameManager* manager = engine::linked(GameManager::instance());
        const int shown = menu->shownCharacter();
        if (!menu->playerData->owns(shown)) caption->say("runners.buy");
        else caption->say(manager && manager->selectedCharacter == shown ? "runners.selected" : "runners.select");
    }
};

constexpr float kTagHeight = 110.0f, kBalanceHeight = 60.0f;

void buildPage(Builder& b, GameObject& card, MainMenu& menu, int i, float tagY) {
    const std::string pageName = "Characters[" + std::to_string(i) + "]";
    GameObject& page = b.fill(card, pageName.c_str());
    b.label(page, "Name", kTop, {600.0f, 90.0f}, {0.0f, -170.0f}, UiText(characterNameKey(i)), 60, colour::white, 4.0f);
    // The buy tag, in the bottom band: the parent the menu shows while the character is not owned.
    GameObject& tag = b.node(page, "BuyTag", kBottom, {380.0f, kTagHeight}, {-230.0f, tagY});
    Builder::paint(tag, sprites::roundedRect(50.0f), colour::well);
    GameObject& lockIcon = b.icon(tag, ("priceBtn[" + std::to_string(i) + "]").c_str(), sprites::lock(), kLeft,
                                  {60.0f, 60.0f}, {30.0f, 0.0f}, colour::muted);
    b.icon(tag, "Coin", sprites::coin(), kLeft, {60.0f, 60.0f}, {110.0f, 0.0f});
    ui::Text& price = b.label(tag, ("characterPrice[" + std::to_string(i) + "]").c_str(), kLeft, {220.0f, 100.0f},
                              {185.0f, 0.0f}, asIs(std::to_string(characterPrice(i))), 54,
                              colour::gold, 3.0f);
    price.alignment = ui::Alignment::MiddleLeft;
    tag.setActive(!characterSelection().owns(i));
    price.gameObject().setActive(i == 0);
    page.setActive(i == 0);
    menu.Characters.push_back(&page);
    menu.priceBtn.push_back(&lockIcon);
    menu.characterPrice.push_back(&price);
}

ui::RectTransform& rectAt(GameObject& parent, const char* path) {
    return rectOf(parent.transform().find(path)->gameObject());
}

// In a wide window the two bands stand one over the other right of the middle, with the
// runner between the paging arrows on the left; what is laid out against the bands
// (each page's name and price tag, the balance) moves with them.
void wideSelection(GameObject& popup) {
    constexpr float kColumn = 0.72f;  // the bands' centre, a share of the width
    constexpr float kGap = 20.0f;     // half the room between the bands
    const Vec2 at{kColumn, 0.5f};
    auto& shape = popup.addComponent<ShapeLayout>();
    ui::RectTransform& top = rectAt(popup, "Top");
    shape.addWide(top, at, kBottom, top.sizeDelta, {0.0f, kGap});
    ui::RectTransform& bottom = rectAt(popup, "Bottom");
    shape.addWide(bottom, at, kTop, bottom.sizeDelta, {0.0f, -kGap});
    const float topOfTop = kGap + top.sizeDelta.y, foot = -kGap - bottom.sizeDelta.y;
    // As far under the top band's top, or over the bottom band's foot, as in the tall layout.
    auto underTop = [&](ui::RectTransform& r) {
        shape.addWide(r, at, kTop, r.sizeDelta, {r.anchoredPosition.x, topOfTop + r.anchoredPosition.y + 40.0f});
    };
    auto overFoot = [&](ui::RectTransform& r) {
        shape.addWide(r, at, kBottom, r.sizeDelta, {r.anchoredPosition.x, foot + r.anchoredPosition.y - 40.0f});
    };
    for (int i = 0; i < characterCount(); ++i) {
        const std::string page = "Pages/Characters[" + std::to_string(i) + "]/";
        underTop(rectAt(popup, (page + "Name").c_str()));
        overFoot(rectAt(popup, (page + "BuyTag").c_str()));
    }
    overFoot(rectAt(popup, "Balance"));
    ui::RectTransform& next = rectAt(popup, "OnNextCharacterCalled");
    shape.addWide(next, at, {1.0f, 0.5f}, next.sizeDelta, {-top.sizeDelta.x * 0.5f - 40.0f, 0.0f});
    ui::RectTransform& notice = rectAt(popup, "notEnoughCoinImage");
    shape.addWide(notice, at, kCentre, notice.sizeDelta, Vec2(0.0f));
}

}  // namespace

void buildSelectionPopup(Builder& b, GameObject& canvas, MainMenu& menu, GameObject& showroom, GameObject& screen) {
    // No card: the runner stands on the podium in the middle, between a top and a bottom band.
    GameObject& popup = b.fill(canvas, "SelectionPopup");
    Builder::paint(popup, sprites::solid(), {0.0f, 0.0f, 0.0f, 0.0f});  // catches presses, shows the scene
    GameObject& top = b.node(popup, "Top", kTop, {900.0f, 240.0f}, {0.0f, -40.0f});
    Builder::paint(top, sprites::roundedRect(60.0f), colour::card);
    b.label(top, "Title", kTop, {800.0f, 90.0f}, {0.0f, -20.0f}, "runners.title", 64, colour::gold, 5.0f);
    roundButton(b, top, "OnCharacterCrossClicked", kTopRight, {30.0f, 40.0f}, 120.0f, colour::red, sprites::cross(), "",
                [&menu] { menu.OnCharacterCrossClicked(); });

    GameObject& bottom = b.node(popup, "Bottom", kBottom, {900.0f, 260.0f}, {0.0f, 40.0f});
    Builder::paint(bottom, sprites::roundedRect(60.0f), colour::card);
    // Left of the select button, from the bottom: the price tag, the balance over it.
    Column foot = Column::fromBottom(70.0f, 25.0f);
    const float tagY = foot.next(kTagHeight), balanceY = foot.next(kBalanceHeight);
    GameObject& pages = b.fill(popup, "Pages");
    menu._characterPrice.clear();
    for (int i = 0; i < characterCount(); ++i) {
        menu._characterPrice.push_back(characterPrice(i));
        buildPage(b, pages, menu, i, tagY);
    }

    GameObject& select = b.button(bottom, "OnCharacterSelectedCallback", {1.0f, 0.5f}, {400.0f, 140.0f}, {-30.0f, 0.0f},
                                  colour::green, nullptr, "runners.select", [&menu] { menu.OnCharacterSelectedCallback(); },
                                  false);
    auto& caption = select.addComponent<SelectCaption>();
    caption.menu = &menu;
    caption.caption = select.transform().find("Caption")->gameObject().getComponent<ui::Text>();
    menu.mainPriceBtn = &select;
    GameObject& have = b.node(popup, "Balance", kBottom, {380.0f, kBalanceHeight}, {-230.0f, balanceY});
    b.icon(have, "Coin", sprites::coin(), kLeft, {50.0f, 50.0f}, {40.0f, 0.0f});
    caption.balance = &b.label(have, "Value", kLeft, {260.0f, 60.0f}, {100.0f, 0.0f}, asIs("0"), 42, colour::white, 3.0f);
    caption.balance->alignment = ui::Alignment::MiddleLeft;

    roundButton(b, popup, "OnPreviousCharacterCalled", kLeft, {40.0f, 0.0f}, 150.0f, colour::blue, sprites::arrowLeft(),
                "", [&menu] { menu.OnPreviousCharacterCalled(); });
    roundButton(b, popup, "OnNextCharacterCalled", {1.0f, 0.5f}, {-40.0f, 0.0f}, 150.0f, colour::blue,
                sprites::arrowRight(), "", [&menu] { menu.OnNextCharacterCalled(); });
    menu.notEnoughCoinImage = &notice(b, popup, "notEnoughCoinImage", {0.0f, -300.0f}, "common.not_enough_coins");

    auto& room = popup.addComponent<SelectionShowroom>();
    room.menu = &menu;
    room.showroom = &showroom;
    room.screen = &screen;
    for (int i = 0; i < characterCount(); ++i) {
        GameObject& model = buildCharacter(b.scene(), i, &showroom);
        model.transform().setLocalRotation(engine::eulerDegrees(0.0f, -20.0f, 0.0f));
        model.setActive(i == 0);
        room.models.push_back(&model);
    }
    wideSelection(popup);
    showroom.setActive(false);
    popup.setActive(false);
    menu.SelectionPopup = &popup;
}

}  // namespace content
