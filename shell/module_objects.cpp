// One translation unit, so that the objects are built in the order written here.
#include "shell/module_objects.h"

CropPluginGroup gCropGroup;
DashPluginGroup gDashGroup;
HalftoneEngine gHalftoneEngine;
CGrayImage gOriginalImage;
ScanConverter gScanConverter;
ImageCropPluginGroup gImageCropGroup;
SpiroBlendPluginGroup gSpiroBlendGroup;
SpiroBlendTool gSpiroBlendTool;
StipplePluginGroup gStippleGroup;
StreamLinePluginGroup gStreamLineGroup;
