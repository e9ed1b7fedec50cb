// Objects that the host hands out as opaque handles. A handle is the address of
// the object; a table knows which handles are alive, so that every suite
// function can refuse an unknown or disposed one instead of crashing.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace host {

template <class T>
class HandleTable {
public:
    template <class Handle>
    Handle Add(std::unique_ptr<T> object) {
        T* raw = object.get();
        live_.emplace(raw, std::move(object));
        return reinterpret_cast<Handle>(raw);
    }

    // The object behind a handle, or null when the handle is not alive.
    template <class Handle>
    T* Find(Handle handle) const {
        auto it = live_.find(reinterpret_cast<T*>(handle));
        return it == live_.end() ? nullptr : it->second.get();
    }

    template <class Handle>
    bool Remove(Handle handle) {
        return live_.erase(reinterpret_cast<T*>(handle)) != 0;
    }

    // Removes every object the predicate holds for.
    template <class Pred>
    void RemoveIf(Pred&& pred) {
        std::erase_if(live_, [&pred](const auto& entry) { return pred(*entry.second); });
    }

    size_t Count() const { return live_.size(); }
    void Clear() { live_.clear(); }

    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& [raw, object] : live_) fn(*object);
    }

private:
    std::unordered_map<T*, std::unique_ptr<T>> live_;
};

}  // namespace host
