// The window onto the document: its zoom, the document point at its centre and
// its size in pixels. The bounds it shows follow from these: the window's size
// divided by the zoom, around the centre.
#pragma once

#include <cmath>
#include <cstdint>

#include "sdk/host_types.h"

namespace host {

struct DocumentView {
    double zoom = 1.0;         // 1 is 100 %: one window pixel per document point
    HostPoint centre{0, 0};    // document point at the middle of the window
    int32_t windowWidth = 800;  // pixels
    int32_t windowHeight = 600;

    // A zoom that is a positive number, a finite centre and a window of at
    // least one pixel each way.
    bool Valid() const {
        return std::isfinite(zoom) && zoom > 0 && std::isfinite(centre.x) && std::isfinite(centre.y) &&
               windowWidth > 0 && windowHeight > 0;
    }

    // The document rectangle the window shows, y up.
    HostRect Bounds() const {
        const double halfWidth = windowWidth / (2 * zoom);
        const double halfHeight = windowHeight / (2 * zoom);
        return HostRect{centre.x - halfWidth, centre.y + halfHeight, centre.x + halfWidth, centre.y - halfHeight};
    }

    // A document point in window pixels: x to the right, y down from the
    // window's top-left corner.
    HostPoint ToWindow(const HostPoint& p) const {
        const HostRect b = Bounds();
        return HostPoint{(p.x - b.left) * zoom, (b.top - p.y) * zoom};
    }

    // The view showing `bounds` (y up) at `zoom`: centred on them, its window
    // their size times the zoom, rounded to whole pixels (at least one).
    static DocumentView Showing(const HostRect& bounds, double zoom) {
        DocumentView view;
        view.zoom = zoom;
        view.centre = HostPoint{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
        view.windowWidth = WholePixels((bounds.right - bounds.left) * zoom);
        view.windowHeight = WholePixels((bounds.top - bounds.bottom) * zoom);
        return view;
    }

private:
    static int32_t WholePixels(double extent) {
        if (!(extent >= 1)) return 1;
        if (extent >= INT32_MAX) return INT32_MAX;
        return static_cast<int32_t>(std::lround(extent));
    }
};

}  // namespace host
