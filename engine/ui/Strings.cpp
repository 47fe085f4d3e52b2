/*
 * Turns a key into text in the current language. A lookup goes through a hash index built from the
 * string table on first use, picks the language's column and fills the numbered slots with the
 * arguments. The current language, its change counter and the list of unknown keys are plain
 * globals without locking.
 */
#include "engine/ui/Strings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace engine::ui {
namespace {

Language current = Language::English;
// Goes up only on a real change of language, so code that keeps translated text can compare it
// with the value it last saw.
std::uint32_t generation = 0;
std::vector<std::string> missing;

const std::unordered_map<std::string_view, const StringEntry*>& index() {
    static const auto built = [] {
        std::unordered_map<std::string_view, const StringEntry*> map;
        for (std::size_t i = 0; i < stringTableSize(); ++i) map.emplace(stringTable()[i].key, &stringTable()[i]);
        return map;
    }();
    return built;
}

const StringEntry* find(std::string_view key) {
    const auto found = index().find(key);
    return found == index().end() ? nullptr : found->second;
}

// "{0}" to "{9}" become args; anything else in braces stays as written.
std::string fill(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool slot = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
                          pattern[i + 1] >= '0' && pattern[i + 1] <= '9';
        const std::size_t n = slot ? static_cast<std::size_t>(pattern[i + 1] - '0') : 0;
        if (slot && n < args.size()) {
            out += args[n];
            // With the loop's own step this skips all three characters of the slot. The inserted
            // argument is not scanned again, so braces inside it stay as they are.
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace

Language language() { return current; }

void setLanguage(Language language) {
    if (language == current) return;
    current = language;
    ++generation;
}

std::uint32_t languageGeneration() { return generation; }

const char* languageCode(Language language) { return language == Language::Chinese ? "zh" : "en"; }

std::optional<Language> languageFromCode(std::string_view code) {
    if (code == "en") return Language::English;
    if (code == "zh") return Language::Chinese;
    return std::nullopt;
}

std::optional<Language> languageFromLocale(std::string_view locale) {
    // "zh_CN.UTF-8" is cut at 2, leaving "zh". Without a separator the whole name is kept, so "C"
    // fails the length test below.
    const std::size_t end = locale.find_first_of("_-.@");
    const std::string_view part = locale.substr(0, end);
    if (part.size() != 2) return std::nullopt;
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const std::string two{lower(part[0]), lower(part[1])};
    return languageFromCode(two);
}

Language deviceLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is set and not empty decides, even if its language is unknown:
        // LC_ALL=C gives English whatever LANG says.
        if (value && *value) return languageFromLocale(value).value_or(Language::English);
    }
    return Language::English;
}

std::string tr(std::string_view key, Language language, const std::vector<std::string>& args) {
    const StringEntry* entry = find(key);
    if (!entry) {
        // Logs each unknown key once, however often it is asked for, until the list is cleared.
        if (std::find(missing.begin(), missing.end(), key) == missing.end()) {
            missing.emplace_back(key);
            std::fprintf(stderr, "no text for key \"%s\"\n", missing.back().c_str());
        }
        // The marked key is returned in place of a text, so the gap shows on screen.
        return "!!" + std::string(key) + "!!";
    }
    return fill(language == Language::Chinese ? entry->chinese : entry->english, args);
}

std::string tr(std::string_view key, const std::vector<std::string>& args) { return tr(key, current, args); }

bool hasKey(std::string_view key) { return find(key) != nullptr; }

const std::vector<std::string>& missingKeys() { return missing; }
void clearMissingKeys() { missing.clear(); }

}  // namespace engine::ui
