/*
 * Gives each entry kind a name for messages, and finds a dictionary's entry by key; Find is the
 * lookup that Dictionary::Get builds on.
 */
#include "host/model/dictionary.h"

namespace host {

const char* KindName(DictKind kind) {
    switch (kind) {
        case DictKind::boolean:
            return "boolean";
        case DictKind::integer:
            return "integer";
        case DictKind::pointer:
            return "pointer";
        case DictKind::real:
            return "real";
        case DictKind::string:
            return "string";
        case DictKind::binary:
            return "binary";
    }
    // Reached only for a value outside the six kinds, since the switch lists every one.
    return "unknown";
}

const DictValue* Dictionary::Find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace host
