// Renderers the traversal dispatches to that draw nothing yet.
#include "engine/render_layers.h"

int32_t RenderDashGroup(HalftoneEngine& /*engine*/, HostArt /*group*/) { return 0; }

int32_t RenderDashPiece(HalftoneEngine& /*engine*/, HostArt /*path*/, const HostPathStyle& /*style*/,
                        PieceEnds* /*ends*/) {
    return 0;
}

int32_t RenderDot(HalftoneEngine& /*engine*/, HostArt /*path*/, const HostPathStyle& /*style*/) { return 0; }

