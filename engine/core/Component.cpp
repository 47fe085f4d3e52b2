/*
 * Keeps a component's enabled state in step with the world and passes its delayed calls and
 * routines to the world's scheduler, with the component itself as owner key. A World must be
 * current for any scheduler call, and for setEnabled when the object is active.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag changes.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (on)
        World::current().activate(*this);
    else
        World::current().deactivate(*this);
}

void Component::invoke(const std::string& name, float delay, std::function<void()> call) {
    // Set before the scheduler is used, and not reset by the cancel calls.
    scheduled_ = true;
    World::current().scheduler().invoke(this, name, delay, 0.0f, std::move(call));
}

void Component::invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
    scheduled_ = true;
    World::current().scheduler().invoke(this, name, delay, rate, std::move(call));
}

void Component::cancelInvoke(const std::string& name) { World::current().scheduler().cancel(this, name); }

void Component::cancelInvoke() { World::current().scheduler().cancelAll(this); }

bool Component::isInvoking(const std::string& name) const {
    return World::current().scheduler().isInvoking(this, name);
}

void Component::startRoutine(Routine routine) {
    // Like a deactivated object, an inactive one cannot run routines.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    scheduled_ = true;
    World::current().scheduler().start(this, std::move(routine));
}

void Component::stopAllRoutines() { World::current().scheduler().stopRoutines(this); }

}  // namespace engine
