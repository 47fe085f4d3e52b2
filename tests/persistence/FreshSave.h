#pragma once
// A fresh world and an empty in-memory save store per test, with the game's statics back
// at their start values.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Singleton.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/Prefs.h"
#include "game/GameManager.h"
#include "persistence/DataPresistance.h"

class FreshSave : public testing::Test {
protected:
    FreshSave() {
        engine::installPrefs(std::make_unique<engine::MemoryStore>());
        engine::singletons::resetAll();
    }
    ~FreshSave() override { engine::installPrefs(nullptr); }

    engine::KeyValueStore& store() { return engine::prefs(); }

    engine::World world;
};
