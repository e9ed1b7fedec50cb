#include "host/cli/preview_actions.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <ostream>
#include <vector>

#include "host/cli/script.h"
#include "host/host.h"
#include "host/io/png_codec.h"
#include "host/model/document.h"
#include "host/model/path_geometry.h"

namespace host {

namespace {

// The first raster of that name under the art, the art itself included, in paint order.
const Art* FindRaster(const Art& art, const std::u16string& name) {
    if (art.Type() == ArtType::raster && art.Raster() && art.Name() == name) return &art;
    for (const Art* child = art.FirstChild(); child; child = child->Next())
        if (const Art* found = FindRaster(*child, name)) return found;
    return nullptr;
}

const Art* FindRaster(const Document& document, const std::u16string& name) {
    const Art* raster = nullptr;
    for (int i = 0; i < document.LayerCount() && !raster; ++i) raster = FindRaster(document.LayerAt(i)->Group(), name);
    return raster;
}

// Whether [low, high] and the view's [viewLow, viewHigh] share more than an
// end; an extent too small to tell its ends apart shares where it lies.
bool Overlaps(double low, double high, double viewLow, double viewHigh) {
    if (low == high) return low >= viewLow && low <= viewHigh;
    return std::max(low, viewLow) < std::min(high, viewHigh);
}

// Whether the original image "[*]" shows in the view: its rectangle and the
// view's share more than an edge.
bool OriginalImageInView(const Document& document) {
    const Art* original = FindRaster(document, u"[*]");
    if (!original || !document.view.Valid()) return false;
    const HostRect image = ArtBounds(*original, nullptr);
    const HostRect view = document.view.Bounds();
    return Overlaps(image.left, image.right, view.left, view.right) &&
           Overlaps(image.bottom, image.top, view.bottom, view.top);
}

// Why the preview has no pixel: an original image without pixels has nothing
// to show; out of view, the grid has nothing to cover; in view, the plug-in
// could not make a grid at this interval and zoom (one beyond the preview's
// memory, which its alert told, or none a grid pixel covers).
std::string EmptyPreviewReason(const Document& document) {
    const Art* original = FindRaster(document, u"[*]");
    if (original && (original->Raster()->width <= 0 || original->Raster()->height <= 0))
        return "the original image has no pixels";
    return OriginalImageInView(document) ? "no preview could be made at this line interval and zoom"
                                         : "the original image is out of view";
}

// Whether the user sees the art: neither it nor art or a layer holding it is
// hidden. A hidden preview is not kept up to date either.
bool Shown(const Art& art) {
    for (const Art* a = &art; a; a = a->Parent()) {
        const Layer* layer = a->OwnerLayer();
        if ((a->Attributes() & kAttrHidden) || (layer && !layer->visible)) return false;
    }
    return true;
}

}  // namespace

bool WritePreviewPngAction(ScriptContext& context, const std::string& path, std::string* error) {
    const Document* document = context.host->CurrentDocument();
    if (!document) {
        *error = "no open document";
        return false;
    }
    const Art* raster = FindRaster(*document, u"[$]");
    if (!raster) {
        *error = "the document has no preview raster";
        return false;
    }
    if (!Shown(*raster)) {
        *error = "the preview is hidden (Show Engrave shows it): the user sees none of it; nothing written to " + path;
        return false;
    }
    const RasterData& data = *raster->Raster();
    if (data.width <= 0 || data.height <= 0) {
        *error = "the preview is empty (" + std::to_string(data.width) + " x " + std::to_string(data.height) +
                 " pixels): " + EmptyPreviewReason(*document) + "; nothing written to " + path;
        return false;
    }
    std::vector<uint8_t> png;
    if (!EncodeGrayPng(data.pixels, data.width, data.height, &png, error)) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    file.close();
    if (!file) {
        *error = "cannot write " + path;
        return false;
    }
    *context.out << "preview " << data.width << " x " << data.height << " written to " << path << "\n";
    return true;
}

}  // namespace host
