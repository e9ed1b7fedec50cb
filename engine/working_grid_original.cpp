// The original image a working grid was fit to, and whether it still reads so.
#include <cstring>

#include "engine/working_grid.h"
#include "shell/suites.h"

GridOriginal ReadGridOriginal(HostArt raster) {
    GridOriginal original;
    if (!raster) return original;
    original.raster = raster;
    suites::Raster->GetRasterMatrix(raster, &original.matrix);
    HostRasterRecord record{};
    if (suites::Raster->GetRasterRecord(raster, &record) == 0) {
        original.width = record.bounds.right;
        original.height = record.bounds.bottom;
    }
    return original;
}

bool SameGridOriginal(const GridOriginal& a, const GridOriginal& b) {
    return a.raster == b.raster && a.width == b.width && a.height == b.height &&
           std::memcmp(&a.matrix, &b.matrix, sizeof a.matrix) == 0;
}
