#pragma once
// The objects that live for the whole session (game manager with its stats store and the
// ad network registry, sound manager, ad facade, privacy panel) and the per-scene
// progress store. The first scene loaded makes the session
// objects and they survive every later load; a scene loaded after it makes only its own
// progress store.
namespace engine {
class Scene;
}

namespace content {

void buildSessionObjects(engine::Scene& scene);

}  // namespace content
