// The stencil clean-up after a render: a line's outer fringe is dropped where it
// lies within half a line interval of a pixel no line touched, so that fringes do
// not darken the gaps between lines. RenderLayers runs it partly inside the
// replay (engine/stencil_clean_up.h); here it runs whole.
#include "engine/halftone_engine.h"
#include "engine/stencil_clean_up.h"

void HalftoneEngine::CleanStencil(float* plane, const IntRect& rect) {
    StencilCleanUp cleanUp(*this, plane, rect);
    cleanUp.Finish();
}
