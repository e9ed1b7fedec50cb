// A document for the stipple effect: an original image (a horizontal ramp,
// black at the left, white at the right, one pixel per point, its top-left
// corner at (0, 100)) in layer "[*]", and a stipple art in layer "Lines" whose
// source is a closed rectangle.
#pragma once

#include <vector>

#include "effects/stipple_plugin_group.h"
#include "effects_fixture.h"
#include "host/model/document.h"

namespace effects_tests {

class StippleTest : public EffectsTest {
protected:
    static constexpr int kImageWidth = 200;
    static constexpr int kImageHeight = 100;

    StippleTest() {
        host::Layer& layer = doc->InsertLayer(doc->LayerCount(), u"[*]");
        original = &Add(host::ArtType::raster, layer.Group());
        original->Raster()->Resize(kImageWidth, kImageHeight);
        original->Raster()->matrix = HostMatrix{1, 0, 0, 1, 0, kImageHeight};
        for (int row = 0; row < kImageHeight; ++row)
            for (int column = 0; column < kImageWidth; ++column)
                original->Raster()->pixels[static_cast<size_t>(row * kImageWidth + column)] =
                    static_cast<uint8_t>(column * 255 / (kImageWidth - 1));
        doc->Rename(*original, u"[*]");
    }

    // A closed rectangle of straight segments.
    static void MakeRectangle(host::Art& path, double left, double bottom, double right, double top) {
        path.Path()->anchors.clear();
        for (const HostPoint p : {HostPoint{left, bottom}, HostPoint{right, bottom}, HostPoint{right, top},
                                  HostPoint{left, top}})
            path.Path()->anchors.push_back(host::Anchor{p, p, p, 1});
        path.Path()->closed = true;
    }
    // A stipple art (no group attached) in layer "Lines" over the rectangle,
    // its source stroked with the width.
    host::Art& AddStippleArt(double left, double bottom, double right, double top, double strokeWidth) {
        host::Art& art = Add(host::ArtType::plugin, LayerGroup());
        host::Art& source = Add(host::ArtType::path, *art.Plugin()->editGroup);
        MakeRectangle(source, left, bottom, right, top);
        source.Path()->style.strokeWidth = strokeWidth;
        return art;
    }
    host::Art& Source(host::Art& art) { return *art.Plugin()->editGroup->LastChild(); }
    std::vector<host::Art*> Dots(host::Art& art) { return Children(*art.Plugin()->resultGroup); }

    host::Art* original = nullptr;
    StipplePluginGroup group;
};

}  // namespace effects_tests
