// A layer's engraving settings, kept as entries of its group art's dictionary
// so that they are saved with the document and follow the layer: the record the
// rest of the plug-in reads them into, the readers, the writers (which act on
// the host's current layer and make the host redraw it) and the checksum that
// tells when they changed.
//
// Stored entries (binary ones little-endian):
//   "B||W"         boolean  fuse adjacent black and white lines; absent = 0
//   "dash"         8 bytes  int32 dash level (%), float32 dash size (mm); absent = level 0
//   "vib"          8 bytes  float32 wave length (mm), float32 wave amplitude (mm)
//   "strkShap"     integer  head shape, head length, tail shape, tail length (low byte first)
//   "LevelProfile" n x 8    n LevelNode {input %, output %}
//   "strkMode"     integer  drawing mode
//   "dvdr"         string   title of the divider layer
#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/host_types.h"

inline constexpr char kFuseBlackWhiteKey[] = "B||W";
inline constexpr char kDashSettingKey[] = "dash";
inline constexpr char kVibrationKey[] = "vib";
inline constexpr char kStrokeShapeKey[] = "strkShap";
inline constexpr char kLevelProfileKey[] = "LevelProfile";
inline constexpr char kDrawingModeKey[] = "strkMode";
inline constexpr char kDividerNameKey[] = "dvdr";

// Drawing modes ("strkMode").
constexpr int32_t kDrawNormal = 0;
constexpr int32_t kDrawCover = 1;
constexpr int32_t kDrawCovered = 2;
constexpr int32_t kDrawSubstract = 3;

// One point of the level map: input gray level and output line width, percent.
struct LevelNode {
    float input = 0;
    float output = 0;
};
static_assert(sizeof(LevelNode) == 8);

// The level nodes a record holds; a longer stored profile is read up to this.
constexpr int32_t kMaxLevelNodes = 6;
// Bytes of the divider name with its terminator.
constexpr int32_t kDividerNameSize = 32;

// One layer's settings. The defaults are what the checksum hashes for a layer
// that stores nothing.
struct LayerLineSettings {
    int32_t dashLevel = 0;        // percent
    float dashSize = 1.0f;        // millimetres
    float waveLength = 1.0f;      // millimetres
    float waveAmplitude = 0;      // millimetres
    uint8_t headCapShape = 0;     // 0 round, 1 sharp
    uint8_t headCapLength = 0;
    uint8_t tailCapShape = 0;
    uint8_t tailCapLength = 0;
    LevelNode levelNodes[kMaxLevelNodes] = {};
    int32_t levelNodeCount = 0;
    int32_t drawingMode = kDrawNormal;
    int32_t fuseBlackWhite = 0;
    char dividerName[kDividerNameSize] = {};  // UTF-8, NUL-terminated
};

// The "strkShap" word of four cap bytes, low byte first.
uint32_t PackStrokeShape(uint8_t headShape, uint8_t headLength, uint8_t tailShape, uint8_t tailLength);

// --- Reading. Readers never fail towards their callers: a host failure ends the
// reading, and what was not read keeps its default.

// Fills the record from the layer's group art; the caller presets the dash size
// and the wave length it wants when the layer stores none. Stops quietly at the
// first host failure. Answers 0.
HostErr ReadLayerLineSettings(HostLayer layer, LayerLineSettings& settings);
// The CRC-32 register (0xEDB88320 reflected, start 0xFFFFFFFF, no final
// inversion) over the settings' 116-byte image; equal settings give equal values.
uint32_t LayerLineSettingsCrc(HostLayer layer);
// The 116-byte image the checksum hashes.
constexpr size_t kSettingsImageSize = 116;
void LayerLineSettingsImage(const LayerLineSettings& settings, uint8_t (&image)[kSettingsImageSize]);

// Per-entry readers of a layer's group art. Each answers 0, or the host's code
// of a failure, leaving its outputs as they were then.
// Fuse: 0, then the stored flag.
HostErr ReadFuseBlackWhite(HostArt group, int32_t& fuse);
// Level 0; an entry of exactly 8 bytes gives level and size.
HostErr ReadDashSetting(HostArt group, int32_t& level, float& size);
// Amplitude 0; an entry of exactly 8 bytes gives both values; without an entry
// the wave token of the group's name gives them.
HostErr ReadVibration(HostArt group, float& waveLength, float& waveAmplitude);
// Word 0, then the stored word with a head or tail shape above 1 read as 0.
HostErr ReadStrokeShape(HostArt group, uint32_t& word);
// The first kMaxLevelNodes stored nodes and their count; count 0 without an entry.
HostErr ReadLevelProfile(HostArt group, LevelNode (&nodes)[kMaxLevelNodes], int32_t& count);
// Mode 0, then the stored mode.
HostErr ReadDrawingMode(HostArt group, int32_t& mode);
// Empty, then the stored name cut to the buffer at a whole UTF-8 character.
HostErr ReadDividerName(HostArt group, char (&name)[kDividerNameSize]);

// --- Writing, always to the host's current layer. Each answers the host's code
// of the first failure (and then does not redraw the layer), else 0.
// Flag 0 deletes the entry; then the layer is redrawn.
HostErr WriteFuseBlackWhite(int32_t flag);
// Level 0 deletes the entry; then the layer's dash art follows and the layer is redrawn.
HostErr WriteDashSetting(int32_t level, float size);
// An empty or null name deletes the entry; then the layer is redrawn.
HostErr WriteDividerName(const char* name);
// Count 0 deletes the entry; then the layer is redrawn. Null nodes write
// nothing.
HostErr WriteLevelProfile(const LevelNode* nodes, int32_t count);
// Amplitude 0 deletes the entry (the wave length is not kept); then the layer
// is redrawn.
HostErr WriteVibration(float waveLength, float waveAmplitude);
// Stores the mode, then marks the group art changed and answers that code.
HostErr WriteDrawingMode(int32_t mode);
// Stores the word, re-updates the layer's streamline art, then redraws the layer.
HostErr WriteStrokeShape(uint32_t word);

// Hides and shows the layer again when it is visible, so that the host redraws
// it. Answers 0.
HostErr RefreshLayer(HostLayer layer);
// The layer titled with the layer's divider name; null when the name is empty
// or no layer has that title.
HostLayer FindDividerLayer(HostLayer layer);
