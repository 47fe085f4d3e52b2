#pragma once
// The objects that live for the whole session (game manager with its stats store, sound
// manager) and the per-scene progress store. Each scene builds them; the copies that arrive
// after the first destroy themselves, so the first ones serve across loads.
namespace engine {
class Scene;
}

namespace content {

void buildSessionObjects(engine::Scene& scene);

}  // namespace content
