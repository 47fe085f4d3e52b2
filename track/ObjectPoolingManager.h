#pragma once
// Where the pools are found: the coin pool serves single coins for block rows and the air line.
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

class ObjectPooling;

class ObjectPoolingManager : public engine::Component, public engine::Singleton<ObjectPoolingManager> {
public:
    ObjectPooling* coinPool = nullptr;

    void awake() override;

};
