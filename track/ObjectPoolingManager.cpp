/*
 * Publishes the current manager through a static pointer; destroying an older manager leaves a
 * newer one in place.
 */
#include "track/ObjectPoolingManager.h"

ObjectPoolingManager* ObjectPoolingManager::instance = nullptr;

ObjectPoolingManager::~ObjectPoolingManager() {
    if (instance == this) instance = nullptr;
}

void ObjectPoolingManager::awake() { instance = this; }

void ObjectPoolingManager::resetStatics() { instance = nullptr; }
