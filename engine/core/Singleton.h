#pragma once
// One registered object per class, as the game's managers keep it: `instance` is the one
// that claimed it (usually in awake), cleared when that object goes; found() also looks in
// the scene while none is registered. Every class that uses this adds its reset to one
// list, so a test can put all of them back with one call.
#include "engine/core/World.h"

namespace engine {

namespace singletons {
void addReset(void (*reset)());
// Clears every registered instance, of every class that ever made one.
void resetAll();
}  // namespace singletons

template <class T>
class Singleton {
public:
    static inline T* instance = nullptr;
    static void resetStatics() {
        instance = nullptr;
        holder_ = nullptr;
    }

    // The registered object, or else the first one of the current world, which is then kept.
    static T* found() {
        if (!instance && World::exists()) {
            instance = World::current().findObjectOfType<T>();
            if (instance) holder_ = instance;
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

    // Makes this object the registered one.
    void claim() {
        instance = static_cast<T*>(this);
        holder_ = this;
    }

private:
    static inline const Singleton* holder_ = nullptr;  // compared in the destructor, where T is gone
    static inline const bool registered_ = (singletons::addReset(&Singleton::resetStatics), true);
};

}  // namespace engine
