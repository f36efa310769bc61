#pragma once
// The base of every manager: one lazily created instance per class, reached through
// Instance(). The game never destroys an instance; the engine's test reset does, so the
// next Instance() after it builds a fresh one.
//
//     class BagMgr : public LmSingleton<BagMgr> { ... };
//     BagMgr::Instance().AddItem(...);
//
// T needs a parameterless constructor, which may be private if T befriends LmSingleton<T>.
// Each instance is a Lifetime, so timers and listeners it leaves behind when the test
// reset destroys it never reach the next instance.
#include <memory>
#include <stdexcept>

#include "engine/core/Lifetime.h"
#include "engine/core/TestReset.h"

template <typename T>
class LmSingleton : public engine::Lifetime {
public:
    static T& Instance() {
        if (!_instance) Create();
        return *_instance;
    }

    LmSingleton(const LmSingleton&) = delete;
    LmSingleton& operator=(const LmSingleton&) = delete;

protected:
    LmSingleton() = default;
    ~LmSingleton() = default;

private:
    static void Create() {
        // A constructor that reaches its own Instance() would otherwise recurse forever.
        if (_constructing) throw std::logic_error("LmSingleton: Instance() used inside its own constructor");
        _constructing = true;
        try {
            _instance.reset(new T());
        } catch (...) {
            _constructing = false;
            throw;
        }
        _constructing = false;
        // Registered once built: the managers its constructor reached registered first, so
        // the reset (which runs hooks in reverse) tears this one down while they still stand.
        if (!_resetRegistered) {
            _resetRegistered = true;
            engine::TestReset::Register([] { _instance.reset(); });
        }
    }

    // A unique_ptr<T> needs T's destructor reachable from here: a derived manager keeps
    // it public (or befriends LmSingleton<T>).
    static inline std::unique_ptr<T> _instance;
    static inline bool _resetRegistered = false;
    static inline bool _constructing = false;
};
