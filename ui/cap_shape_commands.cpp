#include "ui/cap_shape_commands.h"

#include <string>

#include "document/art_name.h"
#include "document/name_tags.h"
#include "resources/resource_ids.h"
#include "shell/art_matcher.h"
#include "shell/localized_string.h"
#include "shell/suites.h"
#include "ui/cap_shape_dialog.h"
#include "ui/selected_art.h"

namespace {

bool IsAnchorSelected(HostArt path, int16_t index) {
    int16_t selected = 0;
    return suites::Path->GetAnchorSelected(path, index, &selected) == 0 && selected != 0;
}

// The name without its first token; the name itself when it holds none.
std::string WithoutCapToken(const std::string& name) {
    CapTokenSpan span;
    if (!FindCapToken(name, span)) return name;
    std::string rest = name;
    rest.erase(span.open, span.close - span.open + 1);
    return rest;
}

// Takes the token out of a custom name; a name that was only the token becomes
// the default name.
HostErr RemoveCapToken(HostArt path, const std::string& name) {
    const std::string rest = WithoutCapToken(name);
    if (rest == name) return 0;
    return rest.empty() ? ResetArtName(path) : WriteArtName(path, rest);
}

HostErr ApplyToLines(const ArtMatcher& lines, const CapEnd& cap) {
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const ChosenEnds ends = ChosenEndsOf(lines.At(i));
        if (!ends.head && !ends.tail) continue;
        if (HostErr err = ApplyCapToEnds(lines.At(i), cap, ends)) return err;
    }
    return 0;
}

// What the dialog offers: the cap at the first chosen end that has one, so
// that the cap the user set is shown again; a round cap of length 0 when no
// chosen end has a cap.
CapEnd OfferedCap(const ArtMatcher& lines) {
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const ChosenEnds ends = ChosenEndsOf(lines.At(i));
        CapEnd head, tail;
        ReadCapToken(lines.At(i), head, tail);
        if (ends.head && head.shape != kCapNone) return head;
        if (ends.tail && tail.shape != kCapNone) return tail;
    }
    return CapEnd{kCapRound, 0};
}

// Closed paths and the inner anchors of open ones have no end to cap: with
// nothing else chosen the user is told so, before any dialog.
bool HasEndToCapOrSaysSo(const ArtMatcher& lines) {
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const ChosenEnds ends = ChosenEndsOf(lines.At(i));
        if (ends.head || ends.tail) return true;
    }
    ShowLocalizedAlert(kStrNoEndForCap);
    return false;
}

}  // namespace

ChosenEnds ChosenEndsOf(HostArt path) {
    int32_t closed = 0;
    int16_t count = 0;
    if (suites::Path->GetClosed(path, &closed) != 0 || closed) return {};
    if (suites::Path->GetAnchorCount(path, &count) != 0 || count < 2) return {};
    int32_t whole = 0;
    if (suites::Path->GetFullySelected(path, &whole) == 0 && whole) return {true, true};
    return {IsAnchorSelected(path, 0), IsAnchorSelected(path, static_cast<int16_t>(count - 1))};
}

HostErr ApplyCapToEnds(HostArt path, const CapEnd& cap, ChosenEnds ends) {
    std::string name;
    int32_t isDefault = 1;
    if (HostErr err = ReadArtName(path, name, isDefault)) return err;
    CapEnd head, tail;
    if (!isDefault) ParseCapToken(name, head, tail);
    const CapEnd newHead = ends.head ? cap : head;
    const CapEnd newTail = ends.tail ? cap : tail;
    if (newHead == head && newTail == tail) return 0;
    if (newHead.shape == kCapNone && newTail.shape == kCapNone) return isDefault ? 0 : RemoveCapToken(path, name);
    return WriteCapToken(path, &newHead, &newTail);
}

HostErr SetLinesCapShape() {
    ArtMatcher lines;
    if (CollectSelected(lines, kSelectedLines) != 0 || lines.Count() == 0) return 0;
    if (!HasEndToCapOrSaysSo(lines)) return 0;
    CapEnd cap = OfferedCap(lines);
    if (!RunCapShapeDialog(cap)) return 0;
    return ApplyToLines(lines, cap);
}

HostErr ClearLinesCapShape() {
    ArtMatcher lines;
    if (CollectSelected(lines, kSelectedLines) != 0 || lines.Count() == 0) return 0;
    if (!HasEndToCapOrSaysSo(lines)) return 0;
    return ApplyToLines(lines, CapEnd{kCapNone, 0});
}
