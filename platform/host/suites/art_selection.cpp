/*
 * Computes the selected and fully selected bits the host answers for an art, memoising each art's
 * result in known_ for the reader's life. Paths join their own bit with their anchor record,
 * plug-in art with its edit group, and non-empty groups and compound paths with all their
 * children, recursively.
 */
#include "host/suites/art_selection.h"

#include "host/model/art_reach.h"
#include "host/model/document.h"
#include "host/suites/anchor_selection.h"

namespace host {

namespace {

constexpr int32_t kSelectionBits = kAttrSelected | kAttrFullySelected;

bool HoldsArt(const Art& art) { return art.Type() == ArtType::group || art.Type() == ArtType::compoundPath; }

}  // namespace

SelectionReading::State SelectionReading::Read(const Art& art) {
    if (auto it = known_.find(&art); it != known_.end()) return it->second;
    // Art the user cannot reach never reads as selected, whatever bit it keeps
    // (a document may store one; art locked while selected keeps it).
    const bool own = (art.Attributes() & kAttrSelected) != 0 && !WhyOutOfReach(art);
    // Art without path, edit group or children keeps its own bit for both flags.
    State state{own, own};
    if (art.Path()) {
        state.full = own && IsWholePathSelected(art);
    } else if (const PluginArtData* plugin = art.Plugin()) {
        if (plugin->editGroup) {
            const State edit = Read(*plugin->editGroup);
            state.selected = own || edit.selected;
            state.full = own || edit.full;
        }
    } else if (HoldsArt(art) && art.FirstChild()) {
        // Starting from {false, true} makes selected the OR and full the AND over the children;
        // the container's own bit is ignored.
        state = State{false, true};
        for (const Art* child = art.FirstChild(); child; child = child->Next()) {
            const State held = Read(*child);
            state.selected = state.selected || held.selected;
            state.full = state.full && held.full;
        }
    }
    known_.emplace(&art, state);
    return state;
}

int32_t SelectionReading::Attributes(const Art& art, int32_t mask) {
    // Stored selection bits are replaced by the computed ones.
    int32_t attributes = art.Attributes() & ~kSelectionBits;
    if (mask & kSelectionBits) {
        const State state = Read(art);
        attributes |= (state.selected ? kAttrSelected : 0) | (state.full ? kAttrFullySelected : 0);
    }
    return attributes & mask;
}

}  // namespace host
