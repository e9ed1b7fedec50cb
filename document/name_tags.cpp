// Tag setters and tests.
#include "document/name_tags.h"

#include "document/art_name.h"
#include "shell/ai_error.h"
#include "shell/host_string.h"
#include "shell/suites.h"

HostErr TagDashPiece(HostArt art) { return WriteArtName(art, kTagDashPiece); }
HostErr TagDashGroup(HostArt art) { return WriteArtName(art, kTagDashGroup); }
HostErr TagStippleDot(HostArt art) { return WriteArtName(art, kTagStippleDot); }
HostErr TagStippleGroup(HostArt art) { return WriteArtName(art, kTagStippleGroup); }
void TagPreviewImage(HostArt art) { WriteArtName(art, kTagPreview); }
void TagOriginalImage(HostArt art) { WriteArtName(art, kTagOriginal); }
void TagOriginalLayer(HostLayer layer) { WriteLayerTitle(layer, kTagOriginal); }

HostErr ResetArtName(HostArt art) {
    HostString name;
    // The default name is received into a HostString and handed back as the new name.
    if (HostErr err = suites::Art->GetDefaultArtName(art, name.Receive())) return err;
    return suites::Art->SetArtName(art, name.Handle());
}

int32_t PathTagKind(HostArt art) {
    int16_t anchors = 0;
    // A failed anchor read, or any count but two, answers kPathTagNone before any name is
    // compared.
    if (suites::Path->GetAnchorCount(art, &anchors) != 0 || anchors != 2) return kPathTagNone;
    if (ArtNameIs(art, kTagDashPiece)) return kPathTagDashPiece;
    if (ArtNameIs(art, kTagStippleDot)) return kPathTagStippleDot;
    if (ArtNameIs(art, kTagDashGroup)) return kPathTagDashGroup;
    return kPathTagNone;
}

bool IsDashPiece(HostArt art) { return PathTagKind(art) == kPathTagDashPiece; }

// There is no anchor test here, unlike PathTagKind: any art with exactly this name qualifies.
bool IsDashGroup(HostArt art) { return ArtNameIs(art, kTagDashGroup); }

bool IsGrayRaster(HostArt art) {
    int16_t type = 0;
    if (suites::Art->GetArtType(art, &type) != 0 || type != kHostArtRaster) return false;
    HostRasterRecord record{};
    record.colorSpace = 255;
    return suites::Raster->GetRasterRecord(art, &record) == 0 && record.colorSpace == kHostRasterGray;
}

bool IsSpecialLayer(HostLayer layer) {
    std::string title;
    // A title that cannot be read counts as not special.
    if (ReadLayerTitle(layer, title) != 0) return false;
    return title == kTagPreview || title == kTagOriginal;
}

bool IsOriginalLayer(HostLayer layer) { return LayerTitleIs(layer, kTagOriginal); }

bool HasCornerTag(HostArt art) {
    std::string name;
    int32_t isDefault = 1;
    // A default name is never searched, so it never counts as tagged.
    if (ReadArtName(art, name, isDefault) != 0 || isDefault) return false;
    return name.find(kTagCorner) != std::string::npos;
}

HostErr SetCornerTag(HostArt art, int32_t flag) {
    std::string name;
    int32_t isDefault = 0;
    if (HostErr err = ReadArtName(art, name, isDefault)) return err;
    // Example: "Rail" with the flag set becomes "Rail[^]". "Rail[^]" with the flag clear loses the
    // three characters at 4 and becomes "Rail"; the minus 1 leaves out the terminator.
    const size_t at = name.find(kTagCorner);
    if (flag && at == std::string::npos) return WriteArtName(art, name + kTagCorner);
    if (!flag && at != std::string::npos) return WriteArtName(art, name.erase(at, sizeof kTagCorner - 1));
    // When the flag already matches the name, nothing is renamed and the answer is 0.
    return 0;
}
