// The dash art of a layer in a document the command-line host saved, and its
// pieces described for comparison.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "host/model/document.h"
#include "host_files.h"

namespace host_tests {

// The paths below the art, groups entered, in order.
inline void PathsBelow(const host::Art& art, std::vector<const host::Art*>& out) {
    for (const host::Art* a : ChildrenOf(art)) {
        if (a->Path())
            out.push_back(a);
        else
            PathsBelow(*a, out);
    }
}

// One piece as it stands in a saved document.
inline std::string DescribePiece(const host::Art& piece) {
    std::ostringstream text;
    text.precision(17);
    const host::PathData& p = *piece.Path();
    const std::u16string name = piece.Name();
    text << std::string(name.begin(), name.end()) << " " << p.style.miterLimit << " " << p.style.strokeWidth;
    for (const host::Anchor& a : p.anchors) text << " " << a.point.x << "," << a.point.y;
    return text.str();
}

// The dash art among the layer's top-level art.
inline std::vector<const host::Art*> DashArtsOf(const host::Document& document, const std::u16string& layer) {
    std::vector<const host::Art*> arts;
    for (const host::Art* a : ChildrenOf(LayerTitled(document, layer)->Group()))
        if (a->Plugin() && a->Plugin()->groupName == "Ostrand Rich Curve") arts.push_back(a);
    return arts;
}

// Every piece in the result groups of the layer's dash art, described.
inline std::vector<std::string> DashPiecesOf(const host::Document& document, const std::u16string& layer) {
    std::vector<std::string> pieces;
    for (const host::Art* art : DashArtsOf(document, layer)) {
        std::vector<const host::Art*> paths;
        PathsBelow(*art->Plugin()->resultGroup, paths);
        for (const host::Art* p : paths) pieces.push_back(DescribePiece(*p));
    }
    return pieces;
}

}  // namespace host_tests
