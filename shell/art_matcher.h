// Collects the document's art, or the art under one art, that matches up to
// eight specs of art type and user attributes.
#pragma once

#include <cstdint>

#include "sdk/suites/matching_art_suite.h"

class ArtMatcher {
public:
    static constexpr int kMaxSpecs = 8;

    ArtMatcher() = default;
    virtual ~ArtMatcher();
    ArtMatcher(const ArtMatcher&) = delete;
    ArtMatcher& operator=(const ArtMatcher&) = delete;

    // Adds a spec; specs beyond the eighth are ignored.
    void AddSpec(int16_t type, int32_t mask, int32_t value);
    // Collect the matches, replacing any earlier ones; answer the host code.
    HostErr CollectFromDocument();
    HostErr CollectUnder(HostArt art);

    int32_t Count() const { return matchCount_; }
    // The index-th match, null outside 0 .. Count() - 1.
    HostArt At(int32_t index) const;
    // The index of the art among the matches, -1 when absent.
    int32_t IndexOf(HostArt art) const;
    // The host's array of matched art, null when there are none.
    HostArt* Matches() const { return HostMatchedArt(matches_); }
    // Disposes the matches; spec count and match count become 0.
    void Reset();

private:
    void DisposeMatches();

    int16_t specCount_ = 0;
    HostMatchSpec specs_[kMaxSpecs] = {};
    int32_t matchCount_ = 0;
    HostMemHandle matches_ = nullptr;
};
