/*
 * Claims the shared instance through which other scripts reach the coin pool.
 */
#include "track/ObjectPoolingManager.h"

void ObjectPoolingManager::awake() { claim(); }
