#pragma once
// Every text the game shows, in English and Simplified Chinese, looked up by a plain key
// when it is shown: changing the language is a redraw. Texts that leave the game (save
// keys, host messages, what the host is sent) never go through here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class Language : std::uint8_t { English, Chinese };

struct StringEntry {
    const char* key;
    const char* english;
    const char* chinese;  // Simplified
};

// The whole table (engine/ui/StringTable.cpp).
const StringEntry* stringTable();
std::size_t stringTableSize();

Language language();
void setLanguage(Language language);
// Goes up by one at every change of language, so a text can tell its lookup is stale.
std::uint32_t languageGeneration();

// "en" or "zh", as the save file and the command line spell them.
const char* languageCode(Language language);
std::optional<Language> languageFromCode(std::string_view code);
// A locale name ("zh_CN.UTF-8", "en-GB", "zh-Hant-TW") or a browser language tag: Chinese
// or English by its language part, nothing for any other language.
std::optional<Language> languageFromLocale(std::string_view locale);
// The desktop's language from LC_ALL, LC_MESSAGES and LANG (the first one set decides),
// English when it is neither Chinese nor English.
Language deviceLanguage();

// The text for key in the current language with {0}, {1}... replaced by args. A key the
// table lacks shows as "!!key!!" and is remembered, so a test can find it.
std::string tr(std::string_view key, const std::vector<std::string>& args = {});
std::string tr(std::string_view key, Language language, const std::vector<std::string>& args = {});
bool hasKey(std::string_view key);
// Keys looked up and not found since the start (or the last clear).
const std::vector<std::string>& missingKeys();
void clearMissingKeys();

}  // namespace engine::ui
