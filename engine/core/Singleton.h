#pragma once
// One registered object per class, as the game's managers keep it: `instance` is the one
// that claimed it (usually in awake), cleared when that object goes; found() also looks in
// the scene while none is registered. Each class says in its claim what a second object
// does and whether the registered one outlives its scene. Every class that uses this adds
// its reset (its own resetStatics when it declares one) to one list, so a test can put all
// of them back with one call.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace singletons {
void addReset(void (*reset)());
// Puts back the statics of every class that ever made an object of its kind.
void resetAll();
}  // namespace singletons

// What claim() does with an object while another one is registered.
enum class Duplicate {
    Replaces,        // it becomes the registered one
    DestroysItself,  // its whole object is destroyed; the first one keeps serving
    StandsAside,     // it stays in the scene unregistered; the class decides what it does
};

// How long the registered object lives: with its scene, or across scene loads.
enum class Lifetime { Scene, Session };

template <class T>
class Singleton {
public:
    static inline T* instance = nullptr;
    static void resetStatics() {
        instance = nullptr;
        holder_ = nullptr;
    }

    // The registered object, or else the first one of the current world, which is then kept.
    static T* found(Lifetime lifetime = Lifetime::Scene) {
        if (!instance && World::exists()) {
            World& world = World::current();
            if (T* first = world.findObjectOfType<T>()) {
                register_(first);
                if (lifetime == Lifetime::Session) world.dontDestroyOnLoad(first->gameObject());
            }
        }
        return instance;
    }

protected:
    Singleton() { (void)registered_; }
    ~Singleton() {
        if (holder_ == this) resetStatics();
    }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Makes this object the registered one, unless another one is and the rule keeps that
    // one. Answers whether this object is now the registered one.
    bool claim(Duplicate rule = Duplicate::Replaces, Lifetime lifetime = Lifetime::Scene) {
        T* self = static_cast<T*>(this);
        if (instance == self) return true;
        if (instance && rule != Duplicate::Replaces) {
            if (rule == Duplicate::DestroysItself) World::current().destroy(self->gameObject());
            return false;
        }
        register_(self);
        if (lifetime == Lifetime::Session) World::current().dontDestroyOnLoad(self->gameObject());
        return true;
    }

private:
    static void register_(T* object) {
        instance = object;
        holder_ = object;
    }

    static inline const Singleton* holder_ = nullptr;  // compared in the destructor, where T is gone
    // T's own resetStatics when it declares one (it puts back its other statics too).
    static inline const bool registered_ = (singletons::addReset(&T::resetStatics), true);
};

}  // namespace engine
