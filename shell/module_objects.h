// The objects of static storage duration that the module builds when it is
// loaded, in the order they are built, and destroys in reverse when unloaded.
#pragma once

#include "effects/crop_plugin_group.h"
#include "effects/dash_plugin_group.h"
#include "effects/image_crop_plugin_group.h"
#include "effects/spiro_blend_plugin_group.h"
#include "effects/spiro_blend_tool.h"
#include "effects/stipple_plugin_group.h"
#include "effects/stream_line_plugin_group.h"
#include "engine/gray_image.h"
#include "engine/halftone_engine.h"
#include "geometry/scan_converter.h"

extern CropPluginGroup gCropGroup;
extern DashPluginGroup gDashGroup;
extern HalftoneEngine gHalftoneEngine;
extern CGrayImage gOriginalImage;  // the original image of the layer "[*]"
extern ScanConverter gScanConverter;
extern ImageCropPluginGroup gImageCropGroup;
extern SpiroBlendPluginGroup gSpiroBlendGroup;
extern SpiroBlendTool gSpiroBlendTool;
extern StipplePluginGroup gStippleGroup;
extern StreamLinePluginGroup gStreamLineGroup;
