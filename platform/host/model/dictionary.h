// A dictionary of typed entries, kept by the document and by every art.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace host {

using Bytes = std::vector<uint8_t>;

// The kinds of entry, in the order of the alternatives of DictValue.
enum class DictKind : uint8_t { boolean, integer, pointer, real, string, binary };

// boolean; int32 integer; pointer-sized value kept as int64; real (double);
// UTF-8 string; binary bytes.
using DictValue = std::variant<bool, int32_t, int64_t, double, std::string, Bytes>;

inline DictKind KindOf(const DictValue& value) { return static_cast<DictKind>(value.index()); }
const char* KindName(DictKind kind);

class Dictionary {
public:
    using Entries = std::map<std::string, DictValue>;

    bool Has(const std::string& key) const { return entries_.count(key) != 0; }
    // The entry, or null when absent.
    const DictValue* Find(const std::string& key) const;
    // The value when present with the kind T, else null.
    template <class T>
    const T* Get(const std::string& key) const {
        const DictValue* value = Find(key);
        return value ? std::get_if<T>(value) : nullptr;
    }
    // Sets the entry, replacing one of any kind.
    void Set(const std::string& key, DictValue value) {
        auto it = entries_.find(key);
        if (it != entries_.end() && it->second == value) return;
        entries_[key] = std::move(value);
        ++writes_;
    }
    // Removes the entry; false when it was absent.
    bool Erase(const std::string& key) {
        if (entries_.erase(key) == 0) return false;
        ++writes_;
        return true;
    }
    void Clear() {
        if (!entries_.empty()) ++writes_;
        entries_.clear();
    }
    // How many changes the dictionaries of the process have taken: a write of
    // the value an entry already holds changes nothing and is not counted.
    static uint64_t WriteCount() { return writes_; }

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const Entries& All() const { return entries_; }

private:
    Entries entries_;
    inline static uint64_t writes_ = 0;
};

}  // namespace host
