// Renderers the traversal dispatches to that draw nothing yet.
#include "engine/render_layers.h"

int32_t RenderFilledBoundary(HalftoneEngine& /*engine*/, HostArt /*path*/, int32_t /*white*/) { return 0; }
