// Reading a rectangle of a gray raster's pixels in one host call.
#include "engine/working_grid.h"
#include "shell/suites.h"

HostErr ReadGrayTile(HostArt raster, uint8_t* buffer, int32_t rowBytes, const IntRect& rect) {
    const HostRasterTile tile{HostPixelRect{rect.left, rect.top, rect.right, rect.bottom}, 0, 1, buffer, rowBytes, 1};
    return suites::Raster->ReadTile(raster, &tile);
}
