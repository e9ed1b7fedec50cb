/*
 * Keeps an art's name in its dictionary before a rename and gives it back later. The entry under
 * "keptName" is one flag byte, followed by the art's own name when it had one. RenameKeepingName
 * stores that entry before it writes the new name. GiveKeptNameBack reads the entry, removes it,
 * then writes the kept name or resets the art to its default.
 */
#include "document/kept_art_name.h"

#include <string>
#include <vector>

#include "document/art_dictionary.h"
#include "document/art_name.h"
#include "document/name_tags.h"
#include "shell/suites.h"

namespace {

constexpr char kKeptNameKey[] = "keptName";
// The entry's first byte: the name that follows is the art's own, or the art
// had the host's default name.
constexpr char kOwnName = 1;
constexpr char kDefaultName = 0;

}  // namespace

HostErr RenameKeepingName(HostArt art, const char* name) {
    std::string own;
    int32_t isDefault = 1;
    if (HostErr err = ReadArtName(art, own, isDefault)) return err;
    {
        const ArtDictionary dictionary(art);
        if (dictionary.Error() != 0) return dictionary.Error();
        // An own name "Path" is stored as byte 1 then "Path"; a default name is stored as the
        // single byte 0.
        const std::string entry = isDefault != 0 ? std::string(1, kDefaultName) : kOwnName + own;
        // A failed store returns before the rename, so the art is not renamed without its name
        // kept.
        if (HostErr err = suites::Dictionary->SetBinary(dictionary.Handle(), DictKey(kKeptNameKey), entry.data(),
                                                        static_cast<int32_t>(entry.size())))
            return err;
    }
    return WriteArtName(art, name);
}

bool HasKeptName(HostArt art) {
    const ArtDictionary dictionary(art);
    return dictionary.Has(DictKey(kKeptNameKey));
}

HostErr GiveKeptNameBack(HostArt art) {
    std::vector<char> entry;
    {
        const ArtDictionary dictionary(art);
        const HostDictKey key = DictKey(kKeptNameKey);
        // With no readable dictionary or no entry, there is nothing to give back and 0 is
        // answered.
        if (dictionary.Error() != 0 || !dictionary.Has(key)) return 0;
        int32_t size = 0;
        // A null buffer asks the host only for the entry's size.
        if (HostErr err = suites::Dictionary->GetBinary(dictionary.Handle(), key, nullptr, &size)) return err;
        entry.resize(size > 0 ? static_cast<size_t>(size) : 0);
        if (!entry.empty())
            if (HostErr err = suites::Dictionary->GetBinary(dictionary.Handle(), key, entry.data(), &size)) return err;
        // The entry is removed before the rename; if the removal fails, the name stays as it is.
        if (HostErr err = dictionary.Remove(key)) return err;
    }
    // An entry that is too short to hold a name, or that is flagged as a default name, resets the
    // art to its default name.
    if (entry.size() > 1 && entry[0] == kOwnName) return WriteArtName(art, std::string(entry.begin() + 1, entry.end()));
    return ResetArtName(art);
}
