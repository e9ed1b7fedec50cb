/*
 * Keeps up to kMaxSpecs specs and one host-owned handle of matches. Each Collect call disposes the
 * previous handle before asking the host, so matches from two searches never mix. The destructor
 * and Reset dispose it too.
 */
#include "shell/art_matcher.h"

#include "shell/suites.h"

ArtMatcher::~ArtMatcher() { DisposeMatches(); }

void ArtMatcher::AddSpec(int16_t type, int32_t mask, int32_t value) {
    // Once the array is full, further specs are dropped silently and no error is reported.
    if (specCount_ >= kMaxSpecs) return;
    specs_[specCount_++] = HostMatchSpec{type, mask, value};
}

void ArtMatcher::DisposeMatches() {
    if (matches_ && suites::MdMemory) suites::MdMemory->DisposeHandle(matches_);
    matches_ = nullptr;
    matchCount_ = 0;
}

HostErr ArtMatcher::CollectFromDocument() {
    DisposeMatches();
    return suites::MatchingArt->GetMatchingArt(specs_, specCount_, &matches_, &matchCount_);
}

HostErr ArtMatcher::CollectUnder(HostArt art) {
    DisposeMatches();
    return suites::MatchingArt->GetMatchingArtUnder(art, specs_, specCount_, &matches_, &matchCount_);
}

HostArt ArtMatcher::At(int32_t index) const {
    if (index < 0 || index >= matchCount_ || !matches_) return nullptr;
    return Matches()[index];
}

int32_t ArtMatcher::IndexOf(HostArt art) const {
    for (int32_t i = 0; i < matchCount_ && matches_; ++i)
        if (Matches()[i] == art) return i;
    return -1;
}

void ArtMatcher::Reset() {
    DisposeMatches();
    // Specs are cleared only here; the Collect calls keep them, so one set of specs can be
    // searched again and again.
    specCount_ = 0;
}
