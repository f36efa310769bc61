#pragma once
// A callable that compares as delegates do: two delegates are equal when they call the
// same method of the same object, however and whenever each was made. This is what lets
// the event bus drop duplicates and the timers find "the same callback" again.
//
// Three kinds, none of which allocates except the keyed one:
//   LmBind(this, &PageFight::OnUpdateExp)      object + member function; identity is the
//                                              object pointer and the bytes of the member
//                                              pointer (so virtual methods match too)
//   LmDelegate<void()>(&FreeFunction)          identity is the function
//   LmDelegate<void()>::Keyed(key, lambda)     identity is the key you give; the lambda is
//                                              only the body (same key, same callback)
// An empty delegate equals only another empty one; calling it does nothing (or returns R{}).
//
// The bound object or key is also held as a weak key (see engine::WeakKey): once an engine
// object or a Lifetime it names is destroyed, calling the delegate does nothing (or returns
// R{}) instead of calling into freed memory, and it never equals a delegate of whatever
// was built at the same address afterwards.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/WeakKey.h"

template <typename Signature>
class LmDelegate;

template <typename R, typename... A>
class LmDelegate<R(A...)> {
    // Room for any member function pointer of the Itanium ABI (pointer + this-adjustment).
    struct Probe {
        void Method();
    };
    static constexpr size_t MethodBytes = sizeof(void (Probe::*)());
    using Bytes = std::array<unsigned char, MethodBytes>;
    using Thunk = R (*)(const LmDelegate&, A...);

public:
    LmDelegate() = default;

    // obj->*method(args...), method being a member function of T or of a base of T. The
    // object is taken as the method's own class, so a derived pointer and a base pointer
    // to the same object make equal delegates.
    template <typename T, typename Method>
        requires std::is_member_function_pointer_v<Method> && std::invocable<Method, T*, A...>
    LmDelegate(T* obj, Method method) {
        using Class = typename MemberClass<Method>::Type;
        using Object = std::conditional_t<MemberClass<Method>::IsConst, const Class, Class>;
        static_assert(sizeof(Method) <= MethodBytes, "member function pointer too large");
        Object* self = obj;
        _target = self;
        _life = engine::WeakKey(obj);
        std::memcpy(_method.data(), &method, sizeof(Method));
        _thunk = &CallMember<Object, Method>;
    }

    LmDelegate(R (*function)(A...)) {
        if (!function) return;
        static_assert(sizeof(function) <= MethodBytes);
        std::memcpy(_method.data(), &function, sizeof(function));
        _thunk = &CallFunction;
    }

    // A lambda or any callable, identified by key alone.
    template <typename K, typename F>
        requires std::invocable<F&, A...>
    static LmDelegate Keyed(const K* key, F&& body) {
        LmDelegate d;
        d._target = key;
        d._life = engine::WeakKey(key);
        d._callable = std::make_shared<const std::function<R(A...)>>(std::forward<F>(body));
        d._thunk = &CallKeyed;
        return d;
    }

    R operator()(A... args) const {
        if (!_thunk || !_life.IsAlive()) {
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return _thunk(*this, std::forward<A>(args)...);
    }

    // Whether something is bound, even if that something is gone since.
    explicit operator bool() const { return _thunk != nullptr; }
    // False once the bound object or key (when tracked) is destroyed.
    bool IsAlive() const { return _life.IsAlive(); }
    // The bound object (member kind) or the key (keyed kind); null otherwise.
    const void* Target() const { return _target; }

    bool operator==(const LmDelegate& other) const {
        return _thunk == other._thunk && _target == other._target && _method == other._method &&
               _life == other._life;
    }

    size_t Hash() const {
        size_t h = std::hash<const void*>()(_target);
        h = h * 31 + std::hash<const void*>()(reinterpret_cast<const void*>(_thunk));
        for (unsigned char b : _method) h = h * 131 + b;
        return h * 31 + _life.Hash();
    }

private:
    template <typename M>
    struct MemberClass;
    template <typename Ret, typename C, typename... P>
    struct MemberClass<Ret (C::*)(P...)> { using Type = C; static constexpr bool IsConst = false; };
    template <typename Ret, typename C, typename... P>
    struct MemberClass<Ret (C::*)(P...) const> { using Type = C; static constexpr bool IsConst = true; };
    template <typename Ret, typename C, typename... P>
    struct MemberClass<Ret (C::*)(P...) noexcept> { using Type = C; static constexpr bool IsConst = false; };
    template <typename Ret, typename C, typename... P>
    struct MemberClass<Ret (C::*)(P...) const noexcept> { using Type = C; static constexpr bool IsConst = true; };

    // One thunk per (class, method type): the thunk address is part of the identity, so
    // the same bytes under another type never compare equal.
    template <typename T, typename Method>
    static R CallMember(const LmDelegate& d, A... args) {
        Method method;
        std::memcpy(&method, d._method.data(), sizeof(Method));
        T* obj = static_cast<T*>(const_cast<void*>(d._target));
        // The method is known only at run time, so GCC also compiles the virtual-call
        // path, and for a class smaller than a vtable pointer warns about reading one
        // (it never happens for a class without virtual methods).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
        return std::invoke(method, obj, std::forward<A>(args)...);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }

    static R CallFunction(const LmDelegate& d, A... args) {
        R (*function)(A...);
        std::memcpy(&function, d._method.data(), sizeof(function));
        return function(std::forward<A>(args)...);
    }

    static R CallKeyed(const LmDelegate& d, A... args) {
        // Hold the body: the call may drop the delegate it was made from.
        std::shared_ptr<const std::function<R(A...)>> body = d._callable;
        return (*body)(std::forward<A>(args)...);
    }

    const void* _target = nullptr;
    engine::WeakKey _life;
    Bytes _method{};
    Thunk _thunk = nullptr;
    std::shared_ptr<const std::function<R(A...)>> _callable;
};

// LmBind(obj, &Class::Method): the delegate of that method on obj, its signature deduced.
template <typename T, typename C, typename R, typename... A>
LmDelegate<R(A...)> LmBind(T* obj, R (C::*method)(A...)) {
    return LmDelegate<R(A...)>(obj, method);
}

template <typename T, typename C, typename R, typename... A>
LmDelegate<R(A...)> LmBind(T* obj, R (C::*method)(A...) const) {
    return LmDelegate<R(A...)>(obj, method);
}

template <typename Signature>
struct LmDelegateHash {
    size_t operator()(const LmDelegate<Signature>& d) const { return d.Hash(); }
};
