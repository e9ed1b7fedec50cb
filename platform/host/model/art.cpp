/*
 * Art-type checks, default names and the Art constructor. An art's custom name goes through its
 * owner layer when it is a layer's group art, so the layer title and the group's name are one
 * value.
 */
#include "host/model/art.h"

#include "host/model/layer.h"

namespace host {

bool IsKnownArtType(int32_t code) {
    switch (code) {
        case kHostArtGroup:
        case kHostArtPath:
        case kHostArtCompoundPath:
        case kHostArtRaster:
        case kHostArtPlugin:
            return true;
        default:
            return false;
    }
}

std::u16string DefaultArtName(ArtType type) {
    switch (type) {
        case ArtType::group:
            return u"<Group>";
        case ArtType::path:
            return u"<Path>";
        case ArtType::compoundPath:
            return u"<Compound Path>";
        case ArtType::raster:
            return u"<Raster>";
        case ArtType::plugin:
            return u"<Plug-in art>";
    }
    return u"<Art>";
}

// The payload follows the type. Groups and compound paths keep the empty alternative, so Path(),
// Raster() and Plugin() return null for them.
Art::Art(ArtType type, ArtRole role, uint64_t handleValue) : type_(type), role_(role), handleValue_(handleValue) {
    switch (type) {
        case ArtType::path:
            payload_ = PathData{};
            break;
        case ArtType::raster:
            payload_ = RasterData{};
            break;
        case ArtType::plugin:
            payload_ = PluginArtData{};
            break;
        case ArtType::group:
        case ArtType::compoundPath:
            break;
    }
}

// For a layer's group art, an empty title means no custom name, whatever customName_ holds.
bool Art::HasCustomName() const { return ownerLayer_ ? !ownerLayer_->title.empty() : customName_.has_value(); }

const std::u16string& Art::CustomName() const {
    // Static so that a reference can be returned when there is no name.
    static const std::u16string none;
    if (ownerLayer_) return ownerLayer_->title;
    return customName_ ? *customName_ : none;
}

void Art::SetNameRaw(std::optional<std::u16string> name) {
    // Clearing the name of a layer's group art stores an empty title, which then reads as no
    // custom name.
    if (ownerLayer_)
        ownerLayer_->title = name.value_or(std::u16string());
    else
        customName_ = std::move(name);
}

std::u16string Art::DefaultName() const { return DefaultArtName(type_); }

}  // namespace host
