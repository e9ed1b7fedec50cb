#include "host/cli/preview_actions.h"

#include <fstream>
#include <string>
#include <ostream>
#include <vector>

#include "host/cli/script.h"
#include "host/host.h"
#include "host/io/png_codec.h"
#include "host/model/document.h"

namespace host {

namespace {

// The first raster named "[$]" under the art, the art itself included, in paint order.
const Art* FindPreviewRaster(const Art& art) {
    if (art.Type() == ArtType::raster && art.Raster() && art.Name() == u"[$]") return &art;
    for (const Art* child = art.FirstChild(); child; child = child->Next())
        if (const Art* found = FindPreviewRaster(*child)) return found;
    return nullptr;
}

}  // namespace

bool WritePreviewPngAction(ScriptContext& context, const std::string& path, std::string* error) {
    const Document* document = context.host->CurrentDocument();
    if (!document) {
        *error = "no open document";
        return false;
    }
    const Art* raster = nullptr;
    for (int i = 0; i < document->LayerCount() && !raster; ++i) raster = FindPreviewRaster(document->LayerAt(i)->Group());
    if (!raster) {
        *error = "the document has no preview raster";
        return false;
    }
    const RasterData& data = *raster->Raster();
    if (data.width <= 0 || data.height <= 0) {
        *error = "the preview is empty (" + std::to_string(data.width) + " x " + std::to_string(data.height) +
                 " pixels): the original image is out of view, or too small for a grid pixel; nothing written to " +
                 path;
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
