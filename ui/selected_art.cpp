/*
 * Replaces the matcher's specs with one spec and collects matches, emptying the matcher on
 * failure.
 */
#include "ui/selected_art.h"

#include "shell/art_matcher.h"

HostErr CollectSelected(ArtMatcher& matcher, const SelectionSpec& spec) {
    matcher.Reset();
    matcher.AddSpec(spec.type, spec.mask, spec.value);
    const HostErr err = matcher.CollectFromDocument();
    if (err) matcher.Reset();
    return err;
}
