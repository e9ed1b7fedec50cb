// The program's own growable array of plain records: {items, capacity, count}.
//
// An all-zero DynArray is a valid empty array. Elements are copied bit for bit
// and never destroyed; the array frees its buffer when it goes. Appending grows
// the capacity to 4, then doubles it, so n appends cost O(n) copies. A failed
// allocation throws std::bad_alloc and leaves the array as it was. Indexing is
// not bound-checked: owners keep indexes below count.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "geometry/bezier.h"
#include "geometry/vec2.h"
#include "sdk/host_types.h"

template <class T>
struct DynArray {
    static_assert(std::is_trivially_copyable_v<T>, "DynArray holds plain records only");

    T* items = nullptr;
    int32_t capacity = 0;
    int32_t count = 0;

    DynArray() = default;
    ~DynArray() { std::free(items); }
    DynArray(const DynArray&) = delete;
    DynArray& operator=(const DynArray&) = delete;
    DynArray(DynArray&& other) noexcept
        : items(std::exchange(other.items, nullptr)),
          capacity(std::exchange(other.capacity, 0)),
          count(std::exchange(other.count, 0)) {}
    DynArray& operator=(DynArray&& other) noexcept {
        if (this != &other) {
            std::free(items);
            items = std::exchange(other.items, nullptr);
            capacity = std::exchange(other.capacity, 0);
            count = std::exchange(other.count, 0);
        }
        return *this;
    }

    T& operator[](int32_t i) {
        assert(i >= 0 && i < count);
        return items[i];
    }
    const T& operator[](int32_t i) const {
        assert(i >= 0 && i < count);
        return items[i];
    }

    // Reallocates to exactly newCapacity slots, keeping the count elements in
    // order. Callers never ask for less than count; a request that would drop
    // elements throws std::length_error and changes nothing.
    void Grow(int32_t newCapacity) {
        assert(newCapacity >= count);
        if (newCapacity < count) throw std::length_error("DynArray::Grow below count");
        T* grown = nullptr;
        if (newCapacity > 0) {
            grown = static_cast<T*>(std::malloc(static_cast<size_t>(newCapacity) * sizeof(T)));
            if (!grown) throw std::bad_alloc();
            if (count > 0) std::memcpy(static_cast<void*>(grown), items, static_cast<size_t>(count) * sizeof(T));
        }
        std::free(items);
        items = grown;
        capacity = newCapacity;
    }

    // Stores the element at index count, growing first when the array is full.
    // The element is copied before the buffer grows: it may be one of the
    // array's own.
    void Append(const T& element) {
        if (count == capacity) {
            const T copy = element;
            Grow(NextCapacity());
            items[count++] = copy;
            return;
        }
        items[count++] = element;
    }
    void Push(const T& element) { Append(element); }

    // Removes and answers the last element; the array must not be empty.
    T Pop() {
        assert(count > 0);
        return items[--count];
    }

    // count becomes n, growing to exactly n first when the capacity is smaller;
    // new elements hold whatever the buffer holds.
    void Resize(int32_t n) {
        assert(n >= 0);
        if (capacity < n) Grow(n);
        count = n;
    }

private:
    // 4 from empty, else twice the capacity; a capacity that cannot double
    // within int32 is an allocation that cannot be made.
    int32_t NextCapacity() const {
        if (capacity == 0) return 4;
        if (capacity > std::numeric_limits<int32_t>::max() / 2) throw std::bad_alloc();
        return capacity * 2;
    }
};

using IntArray = DynArray<int32_t>;
using FloatArray = DynArray<float>;
using DoubleArray = DynArray<double>;
using Vec2Array = DynArray<Vec2>;
using BezierArray = DynArray<Bezier>;
// Layer lists.
using LayerArray = DynArray<HostLayer>;
