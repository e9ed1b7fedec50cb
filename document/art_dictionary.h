// A counted reference to an art's dictionary, released when it goes.
#pragma once

#include "sdk/host_types.h"

// Answered when the host gives an art no dictionary at all.
constexpr HostErr kErrNoDictionary = HostFourCC('!', 'D', 'i', 'c');

class ArtDictionary {
public:
    // Takes the art's dictionary from the host.
    explicit ArtDictionary(HostArt art);
    ~ArtDictionary();
    ArtDictionary(const ArtDictionary&) = delete;
    ArtDictionary& operator=(const ArtDictionary&) = delete;

    // 0 when the dictionary is held, else the host's code (kErrNoDictionary
    // when the host answered success without one).
    HostErr Error() const { return error_; }
    HostDictionary Handle() const { return dictionary_; }

    // Whether the key has an entry; false when the dictionary is not held.
    bool Has(HostDictKey key) const;
    // Deletes the key's entry when there is one; answers the host's code.
    HostErr Remove(HostDictKey key) const;

private:
    HostDictionary dictionary_ = nullptr;
    HostErr error_ = 0;
};

// The key of a NUL-terminated name.
HostDictKey DictKey(const char* name);
