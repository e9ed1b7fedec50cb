/*
 * Holds an art's dictionary from the host between construction and destruction; Has and Remove
 * look up or delete entries by keys from DictKey.
 */
#include "document/art_dictionary.h"

#include <cassert>

#include "shell/suites.h"

ArtDictionary::ArtDictionary(HostArt art) {
    error_ = suites::Art->GetDictionary(art, &dictionary_);
    if (error_ != 0) {
        // Cleared on failure so the destructor never releases a handle the host did not give.
        dictionary_ = nullptr;
    } else if (!dictionary_) {
        error_ = kErrNoDictionary;
    }
}

ArtDictionary::~ArtDictionary() {
    if (dictionary_) suites::Dictionary->ReleaseDictionary(dictionary_);
}

bool ArtDictionary::Has(HostDictKey key) const {
    return dictionary_ && suites::Dictionary->HasEntry(dictionary_, key) != 0;
}

HostErr ArtDictionary::Remove(HostDictKey key) const {
    assert(dictionary_);
    if (!Has(key)) return 0;
    return suites::Dictionary->DeleteEntry(dictionary_, key);
}

HostDictKey DictKey(const char* name) { return suites::Dictionary->MakeKey(name); }
