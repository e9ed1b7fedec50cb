// How the host reads an art's selection (AI Art Suite function 7, the Matching
// Art Suite).
//
// The user selects paths (whole, or single anchors of them), rasters and
// plug-in art; art that holds other art reads its selection from what it
// holds. A group, a compound path, a layer's or sublayer's group art and a
// plug-in art's edit group read as selected (0x1) while any art inside them is
// selected, and as fully selected (kAttrFullySelected) while everything inside
// is; an empty one reads its own bit. A plug-in art reads as selected when it
// is selected itself or when art of its edit group is (where the user's direct
// selection lands), and as fully selected when it is selected itself or its
// edit group is fully selected. A path reads as fully selected when it is
// selected as a whole, not by single anchors. Art inside a result group is
// never selected, nor is hidden or locked art, art inside it or in a hidden or
// locked layer (host/model/art_reach.h).
#pragma once

#include <cstdint>
#include <unordered_map>

namespace host {

class Art;

class SelectionReading {
public:
    // The art's user attributes under the mask, as the host answers them.
    // Readings are kept for the reader's life: one reader serves one walk over
    // a document that does not change meanwhile.
    int32_t Attributes(const Art& art, int32_t mask);

private:
    struct State {
        bool selected = false;
        bool full = false;
    };
    State Read(const Art& art);

    std::unordered_map<const Art*, State> known_;
};

}  // namespace host
