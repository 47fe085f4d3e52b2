/*
 * Moves the player between a menu and a reader, showing one in place of the other: picking a list
 * hides the menu, and closing the reader brings it back. awake finds both panels by name in the
 * module's own tree and wires the buttons, so it has to run before the rest has any effect. The
 * picked resource stays in open_ until the reader is closed, which lets update load the text again
 * after a change of language.
 */
#include "ads/ExtraInfoModule.h"

#include "ads/Descendant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Links.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"


namespace {

struct ListEntry {
    const char* button;
    const char* resource;
};

// Each button name must equal its object's name in the menu: awake finds the object by it, and the
// click hands the same name to resourceFor.
constexpr ListEntry kLists[] = {
    {"btnPermissionList", "隐私政策清单文本/权限清单"},
    {"btnPersonalInfo", "隐私政策清单文本/个人信息收集"},
    {"btnInfoList", "隐私政策清单文本/第三方共享个人信息清单"},
};


// A list in the current language: the Chinese text is the resource as named, the English
// one lies beside it with ".en" added.
std::string inLanguage(const char* resource) {
    return engine::ui::language() == engine::ui::Language::English ? std::string(resource) + ".en" : resource;
}

engine::GameObject* child(engine::GameObject& parent, const char* name) { return ads::descendant(parent, name); }

}  // namespace

// The result points to a string literal, so open_ can keep it without owning it.
const char* ExtraInfoModule::resourceFor(const std::string& buttonName) {
    for (const ListEntry& e : kLists)
        if (buttonName == e.button) return e.resource;
    return nullptr;
}

void ExtraInfoModule::listen(engine::ui::Button* button, void (ExtraInfoModule::*handler)()) {
    if (!button) return;
    button->onClick.addListener([this, handler] { (this->*handler)(); });
}

void ExtraInfoModule::awake() {
    // A duplicate leaves here, before it looks up panels or adds listeners.
    if (!claim(engine::Duplicate::DestroysItself, engine::Lifetime::Session)) return;
    extraInfoPanel.set(engine::linked(child(gameObject(), "ExtraInfoPanel"), "ExtraInfoPanel"));
    showInfoPanel.set(engine::linked(child(gameObject(), "ShowInfoPanel"), "ShowInfoPanel"));
    if (engine::GameObject* menu = extraInfoPanel.get()) {
        for (const ListEntry& e : kLists) {
            engine::GameObject* o = child(*menu, e.button);
            auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
            // A missing button costs only its own list; the others are still wired.
            if (!button) continue;
            const std::string name = o->name();
            button->onClick.addListener([this, name] { OpenShowInfoPanel(name); });
        }
    }
    listen(parts_.btnCloseExtraInfoPanel, &ExtraInfoModule::CloseExtraInfoPanel);
    listen(parts_.btnCloseShowInfoPanel, &ExtraInfoModule::CloseShowInfoPanel);
}

void ExtraInfoModule::ShowExtraInfoPanel() {
    if (!instance) return;
    if (engine::GameObject* menu = instance->extraInfoPanel.get()) menu->setActive(true);
}

void ExtraInfoModule::CloseExtraInfoPanel() {
    if (engine::GameObject* menu = extraInfoPanel.get()) menu->setActive(false);
}

// The text is put in before the reader is activated, so the previous content does not flash up. A
// name outside the table is logged, and open_ stays as it was.
void ExtraInfoModule::OpenShowInfoPanel(const std::string& buttonName) {
    if (const char* path = resourceFor(buttonName)) {
        open_ = path;
        showOpenList();
    } else {
        engine::log::error("未找到文本");
    }
    if (engine::GameObject* menu = extraInfoPanel.get()) menu->setActive(false);
    if (engine::GameObject* reader = showInfoPanel.get()) reader->setActive(true);
}

// Needs open_ set, since inLanguage builds a string from it. The generation is noted even when the
// load fails, so update does not retry a missing resource every frame, only after the next change
// of language.
void ExtraInfoModule::showOpenList() {
    shownIn_ = engine::ui::languageGeneration();
    // A missing resource says so in the reader instead of showing an empty page.
    std::optional<std::string> text = engine::Resources::loadText(inLanguage(open_));
    SetContentString(text ? *text : engine::ui::tr("privacy.missing"));
}

void ExtraInfoModule::update() {
    // A change of language while the reader is up shows the list again in the new one.
    engine::GameObject* reader = showInfoPanel.get();
    if (open_ && reader && reader->activeInHierarchy() && shownIn_ != engine::ui::languageGeneration()) showOpenList();
}

// Clearing open_ stops update from reloading. The scrollbar and text are reset too, so the next
// list does not inherit the position or words of this one.
void ExtraInfoModule::CloseShowInfoPanel() {
    open_ = nullptr;
    if (engine::ui::Scrollbar* bar = parts_.sbContentScrollbar) {
        bar->setValue(1.0f);
        bar->setSize(1.0f);
    }
    SetContentString("");
    if (engine::GameObject* menu = extraInfoPanel.get()) menu->setActive(true);
    if (engine::GameObject* reader = showInfoPanel.get()) reader->setActive(false);
}

void ExtraInfoModule::SetContentString(const std::string& content) {
    if (parts_.txtContent) parts_.txtContent->text = content;
}
