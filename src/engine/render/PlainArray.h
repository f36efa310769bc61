#pragma once
// A growable array of plain values whose appends cost no initialisation: its storage only
// grows (initialised once, when it does), and what is appended is written by the caller.
// A frame's draw list refills one every frame, so after the first frames nothing grows.
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace engine {

template <class T>
class PlainArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    size_t capacity() const { return _storage.size(); }
    T* data() { return _storage.data(); }
    const T* data() const { return _storage.data(); }
    T* begin() { return data(); }
    T* end() { return data() + _size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + _size; }
    T& operator[](size_t i) { return _storage[i]; }
    const T& operator[](size_t i) const { return _storage[i]; }
    const T& at(size_t i) const {
        if (i >= _size) throw std::out_of_range("PlainArray::at");
        return _storage[i];
    }
    T& back() { return _storage[_size - 1]; }
    const T& back() const { return _storage[_size - 1]; }

    void clear() { _size = 0; }
    void reserve(size_t n) {
        if (n > _storage.size()) _storage.resize(std::max(n, _storage.size() * 2));
    }
    // Room for `n` more, left as the storage last held them: the caller writes them all.
    T* Extend(size_t n) {
        reserve(_size + n);
        T* out = data() + _size;
        _size += n;
        return out;
    }
    void resize(size_t n) {
        if (n > _size) std::fill(Extend(n - _size), end(), T{});
        _size = n;
    }
    void push_back(const T& value) { *Extend(1) = value; }

private:
    std::vector<T> _storage;
    size_t _size = 0;
};

}  // namespace engine
