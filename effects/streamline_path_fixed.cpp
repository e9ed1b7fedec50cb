// Set and Unset Path Fixed: a fixed guide is a path named "--". The name the
// path had of its own is kept in its dictionary while it is fixed and given
// back when it is unset, so that a cutting shape ("M", "X") or a guide the
// user named loses nothing to the round trip.
#include <string>
#include <vector>

#include "document/art_dictionary.h"
#include "document/art_name.h"
#include "document/name_tags.h"
#include "effects/stream_line_plugin_group.h"
#include "shell/suites.h"

namespace {

constexpr char kFixedName[] = "--";
constexpr char kNameBeforeFixedKey[] = "nameBeforeFixed";

// Keeps the path's own name; a default name is not kept (it comes back by
// itself).
void KeepOwnName(HostArt path) {
    std::string name;
    int32_t isDefault = 1;
    if (ReadArtName(path, name, isDefault) != 0 || isDefault != 0 || name.empty()) return;
    const ArtDictionary dictionary(path);
    if (dictionary.Error() != 0) return;
    suites::Dictionary->SetBinary(dictionary.Handle(), DictKey(kNameBeforeFixedKey), name.data(),
                                  static_cast<int32_t>(name.size()));
}

// The name kept by KeepOwnName, taken out of the dictionary; false when none is kept.
bool TakeOwnName(HostArt path, std::string& name) {
    const ArtDictionary dictionary(path);
    const HostDictKey key = DictKey(kNameBeforeFixedKey);
    if (dictionary.Error() != 0 || !dictionary.Has(key)) return false;
    int32_t size = 0;
    bool kept = suites::Dictionary->GetBinary(dictionary.Handle(), key, nullptr, &size) == 0 && size > 0;
    if (kept) {
        std::vector<char> bytes(static_cast<size_t>(size));
        kept = suites::Dictionary->GetBinary(dictionary.Handle(), key, bytes.data(), &size) == 0 &&
               size == static_cast<int32_t>(bytes.size());
        if (kept) name.assign(bytes.data(), bytes.size());
    }
    dictionary.Remove(key);
    return kept;
}

}  // namespace

void SetPathFixed(HostArt path, int32_t fixed) {
    const bool named = ArtNameIs(path, kFixedName);
    if (!named && fixed == 1) {
        KeepOwnName(path);
        WriteArtName(path, kFixedName);
    } else if (named && fixed == 0) {
        std::string own;
        if (TakeOwnName(path, own))
            WriteArtName(path, own);
        else
            ResetArtName(path);
    }
}
