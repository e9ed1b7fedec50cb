// AI Raster Suite: the pixels of raster art.
#pragma once

#include "sdk/host_types.h"

constexpr const char* kHostRasterSuite = "AI Raster Suite";
constexpr int32_t kHostRasterSuiteVersion = 10;

struct HostRasterSuite {
    // 0: the raster record.
    HostErr (*GetRasterRecord)(HostArt raster, HostRasterRecord* record);
    // 1: sets the raster record; new bounds resize the raster.
    HostErr (*SetRasterRecord)(HostArt raster, const HostRasterRecord* record);
    HostSlot reserved2_3[2];
    // 4: the raster matrix, mapping pixel (column, -row) to document points.
    HostErr (*GetRasterMatrix)(HostArt raster, HostMatrix* matrix);
    // 5: sets the raster matrix.
    HostErr (*SetRasterMatrix)(HostArt raster, const HostMatrix* matrix);
    HostSlot reserved6_7[2];
    // 8: copies the tile's area of the raster into the caller's buffer.
    HostErr (*ReadTile)(HostArt raster, const HostRasterTile* tile);
    // 9: copies the caller's buffer into the tile's area of the raster.
    HostErr (*WriteTile)(HostArt raster, const HostRasterTile* tile);
};
HOST_SUITE_SLOT(HostRasterSuite, GetRasterRecord, 0);
HOST_SUITE_SLOT(HostRasterSuite, SetRasterRecord, 1);
HOST_SUITE_SLOT(HostRasterSuite, GetRasterMatrix, 4);
HOST_SUITE_SLOT(HostRasterSuite, SetRasterMatrix, 5);
HOST_SUITE_SLOT(HostRasterSuite, ReadTile, 8);
HOST_SUITE_SLOT(HostRasterSuite, WriteTile, 9);
HOST_SUITE_SIZE(HostRasterSuite, 10);
