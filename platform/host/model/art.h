// One art of the tree. The document owns every art and keeps the tree links;
// an art's handle is its never-reused handle value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "host/model/art_memory.h"
#include "host/model/dictionary.h"
#include "host/model/path_data.h"
#include "host/model/plugin_art_data.h"
#include "host/model/raster_data.h"
#include "sdk/host_types.h"

namespace host {

class Layer;

enum class ArtType : int16_t {
    group = kHostArtGroup,
    path = kHostArtPath,
    compoundPath = kHostArtCompoundPath,
    raster = kHostArtRaster,
    plugin = kHostArtPlugin,
};

bool IsKnownArtType(int32_t code);

// Where a group sits: among its parent's children, or in one of the fixed places
// that only the document fills.
enum class ArtRole : uint8_t {
    ordinary,     // a child of a group or compound path
    layerGroup,   // the group art of a layer
    editGroup,    // the edit group of plug-in art
    resultGroup,  // the result group of plug-in art
};

// User attribute bits; 0x800 and 0x80000 are stored bits that only documents
// and tests set. Fully selected is never stored: the host reads it, as it reads
// the selected bit of art that holds other art, from what the art holds (see
// host/suites/art_selection.h).
constexpr int32_t kAttrSelected = kHostArtSelected;
constexpr int32_t kAttrLocked = kHostArtLocked;
constexpr int32_t kAttrHidden = kHostArtHidden;
constexpr int32_t kAttrFullySelected = 0x8;
constexpr int32_t kAttrStored800 = 0x800;
constexpr int32_t kAttrStored80000 = 0x80000;

class Art {
public:
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;
    // Art lives in the art store's memory.
    static void* operator new(size_t bytes) { return AllocateArtRecord(bytes); }
    static void operator delete(void* art, size_t bytes) noexcept { ReleaseArtRecord(art, bytes); }

    ArtType Type() const { return type_; }
    ArtRole Role() const { return role_; }
    uint64_t HandleValue() const { return handleValue_; }
    HostArt Handle() const { return reinterpret_cast<HostArt>(static_cast<uintptr_t>(handleValue_)); }

    // Tree links. The parent of an edit or result group is its plug-in art; a
    // layer's group art has no parent unless it is a sublayer's.
    Art* Parent() const { return parent_; }
    Art* FirstChild() const { return firstChild_; }
    Art* LastChild() const { return lastChild_; }
    Art* Next() const { return next_; }
    Art* Prev() const { return prev_; }
    // The layer whose group art this is, else null.
    Layer* OwnerLayer() const { return ownerLayer_; }
    // Groups and compound paths hold children; plug-in art holds its two groups instead.
    bool IsContainer() const { return type_ == ArtType::group || type_ == ArtType::compoundPath; }
    // Whether the art has siblings and can be moved, disposed or placed beside.
    bool InChildList() const { return parent_ && (role_ == ArtRole::ordinary || role_ == ArtRole::layerGroup); }

    // Names: a custom name, or none and the host's default text. A layer's
    // group art is named by the layer's title, as in a host: the two are one
    // (an empty title is no custom name).
    bool HasCustomName() const;
    // The custom name, empty when the art has none.
    const std::u16string& CustomName() const;
    // The custom name, else the default text.
    std::u16string Name() const { return HasCustomName() ? CustomName() : DefaultName(); }
    std::u16string DefaultName() const;

    int32_t Attributes() const { return attributes_; }
    // A path or compound path left out of drawing (AI Path Suite function 18);
    // only documents set it.
    bool Excluded() const { return excluded_; }
    // The largest stamp-counter value of a change to the art or anything below it.
    uint64_t Stamp() const { return stamp_; }

    Dictionary& Dict() { return dictionary_; }
    const Dictionary& Dict() const { return dictionary_; }

    // Type-specific data; null for other types.
    PathData* Path() { return std::get_if<PathData>(&payload_); }
    const PathData* Path() const { return std::get_if<PathData>(&payload_); }
    RasterData* Raster() { return std::get_if<RasterData>(&payload_); }
    const RasterData* Raster() const { return std::get_if<RasterData>(&payload_); }
    PluginArtData* Plugin() { return std::get_if<PluginArtData>(&payload_); }
    const PluginArtData* Plugin() const { return std::get_if<PluginArtData>(&payload_); }

    // Raw setters: they change the art alone, without stamps or dirty marks.
    // Readers of documents use them; suites go through Document, which keeps
    // stamps and plug-in art's dirty flags.
    void SetNameRaw(std::optional<std::u16string> name);
    void SetAttributesRaw(int32_t attributes) { attributes_ = attributes; }
    void SetStampRaw(uint64_t stamp) { stamp_ = stamp; }
    void SetExcludedRaw(bool excluded) { excluded_ = excluded; }

private:
    friend class Document;
    using Payload = std::variant<std::monostate, PathData, RasterData, PluginArtData>;

    Art(ArtType type, ArtRole role, uint64_t handleValue);

    ArtType type_;
    ArtRole role_;
    uint64_t handleValue_;
    Art* parent_ = nullptr;
    Art* firstChild_ = nullptr;
    Art* lastChild_ = nullptr;
    Art* next_ = nullptr;
    Art* prev_ = nullptr;
    Layer* ownerLayer_ = nullptr;
    std::optional<std::u16string> customName_;
    int32_t attributes_ = 0;
    bool excluded_ = false;
    uint64_t stamp_ = 0;
    Dictionary dictionary_;
    Payload payload_;
};

// The host's default name of an art of the type, as "<Path>".
std::u16string DefaultArtName(ArtType type);

}  // namespace host
