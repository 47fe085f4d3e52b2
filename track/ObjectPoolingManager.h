#pragma once
// Where the pools are found: the coin pool serves single coins for block rows and the air line.
#include "engine/core/Component.h"

class ObjectPooling;

class ObjectPoolingManager : public engine::Component {
public:
    static ObjectPoolingManager* instance;

    ObjectPooling* coinPool = nullptr;

    ~ObjectPoolingManager() override;

    void awake() override;

    static void resetStatics();
};
