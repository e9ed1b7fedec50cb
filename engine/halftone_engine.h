// The engraving preview engine: the working grid's pixel planes, the checksum
// arrays that locate changed line art, and the state one render hands to the
// next. One instance, gHalftoneEngine, lives as long as the module.
//
// Planes are 32-byte aligned, row-major, `m_stride` elements per row and `m_rows`
// rows; pixel (x, y) is element y x m_stride + x, y counting rows down from the
// top of the grid. Columns at or beyond m_width and rows at or beyond m_height
// belong to no pixel. The planes grow with the grid and never shrink; a failed
// allocation releases them all and leaves an empty grid (0 x 0), so that no
// render can reach a released plane.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "document/layer_line_settings.h"
#include "engine/change_tracking.h"
#include "engine/path_geometry_cache.h"
#include "engine/preview_step_times.h"
#include "engine/stroke_samples.h"
#include "engine/stroke_width_profile.h"
#include "engine/tone_solver.h"
#include "engine/vibration_mask.h"
#include "engine/working_grid.h"
#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "sdk/host_types.h"

// How much an update of the preview renders.
enum UpdateMode : int32_t {
    kUpdateChanges = 0,  // what the line art's edits changed
    kUpdateFull = 1,     // the whole grid as it is
    kUpdateRefit = 2,    // refit the grid to the document view, then the whole grid
    kUpdateFullToo = 3,  // the whole grid as it is
};

// What an update answers on a processor that cannot run the preview's kernels.
constexpr HostErr kPreviewNeedsAvx2 = 518;

// Line value of a pixel no line touched. Values in 0..256 lie inside a line;
// others are a line's outer fringe.
constexpr float kNoLine = -32768.0f;

class PrimitiveList;

struct HalftoneEngine {
    VibrationMask m_vibrationMask;
    // The rasterizer's scratch arrays, reused by every path and never shrunk.
    StrokeSampleArray m_strokeSamples;  // samples of the stroke range being drawn
    SampleDirectionArray m_sampleDirections;  // their wave's directions while they are made
    BezierArray m_bezierStack;          // subdivision stack of the flatteners
    StrokeWidthProfile m_widthProfile;  // width profile of the stroke being rendered

    int32_t m_width = 0;   // working grid size in pixels
    int32_t m_height = 0;
    int32_t m_stride = 0;  // m_width rounded up to a multiple of 8
    int32_t m_rows = 0;    // m_height rounded up to a multiple of 8
    int64_t m_pixelCount = 0;  // N = m_stride x m_rows, elements per plane

    Matrix m_pixelToDocument = {};  // grid pixel to document, as a host raster matrix
    Matrix m_documentToPixel = {};  // document point to grid column and downward row
    // The grid's top-left and bottom-right corners in the original image's pixels.
    double m_originalCorners[4] = {};

    IntRect m_dirtyRect = {};   // pixels whose line art changed
    IntRect m_outputRect = {};  // pixels written into the preview raster
    IntRect m_clipRect = {};    // pixels the rasterizer renders
    IntRect m_marginRect = {};  // dirty rectangle widened by the rasterizer's margin
    IntRect m_solverRect = {};  // pixels the solver works on

    int64_t m_capacity = 0;  // elements the planes are allocated for; 0: none
    int16_t* m_halftoneData = nullptr;  // solved gray 0..255
    uint8_t* m_originalData = nullptr;  // original image on the grid, 255 white
    int16_t* m_flow0 = nullptr;  // flow of the last render: x low byte, y high byte, toward the line
    float* m_stencile0 = nullptr;  // line value of the last render, kNoLine where none
    float* m_x = nullptr;   // solved gray; scratch of the renderer and the stencil clean-up
    float* m_r = nullptr;   // residual and gradient; scratch value plane of a render; the raster's bytes after a solve
    float* m_Ap = nullptr;  // blurred gradient; holds the two tag planes during a render
    float* m_shaddingCompansition = nullptr;  // compensation; scratch flow plane of a render

    // Render planes, bound by BindRenderPlanes before each render.
    float* m_value = nullptr;
    float* m_value2 = nullptr;
    uint16_t* m_tag = nullptr;
    uint16_t* m_tag2 = nullptr;
    int16_t* m_flow = nullptr;
    int16_t* m_flow2 = nullptr;

    // Checksums of the art whose pixel box starts ("left", "top") or ends ("right",
    // "bottom") at a column or row: "0" the previous render's, "1" the current.
    int32_t m_crcRowCapacity = 0;     // m_height the row arrays are allocated for
    int32_t m_crcColumnCapacity = 0;  // m_width the column arrays are allocated for
    uint32_t* m_leftCRC0 = nullptr;   // m_width + 1 entries each
    uint32_t* m_leftCRC1 = nullptr;
    uint32_t* m_rightCRC0 = nullptr;
    uint32_t* m_rightCRC1 = nullptr;
    uint32_t* m_bottomCRC0 = nullptr;  // m_height + 1 entries each
    uint32_t* m_bottomCRC1 = nullptr;
    uint32_t* m_topCRC0 = nullptr;
    uint32_t* m_topCRC1 = nullptr;
    PathGeometryCache m_pathGeometry;  // the checksum pass's per-path bounds, kept while a path reads the same
    // The paths the last checksum pass found drawn farther beyond their
    // geometry than the rectangles of an update allow for (R), with how many
    // grid pixels farther: a line ten times thicker, say. The rasterizer looks
    // for their pieces that much farther around the clip rectangle.
    std::unordered_map<HostArt, int32_t> m_reachBeyondRects;

    int32_t m_previewShown = 0;  // the preview raster was shown at the last update
    // The preview raster as the last render left it, and its pixel stamp then:
    // a raster that reads otherwise holds pixels this engine did not write.
    HostArt m_writtenPreview = nullptr;
    uintptr_t m_writtenPreviewStamp = 0;
    int32_t m_renderOwed = 0;    // a solve or raster write failed after the checksums moved on
    int32_t m_tagBase = 0;       // rasterizer tags
    int32_t m_pathTag = 0;
    double m_lineInterval = 0;       // the document's line interval in points
    double m_intervalPx = 0;         // I: the line interval in grid pixels
    double m_halfIntervalPx = 1.0;   // I / 2
    double m_quarterIntervalPx = 0;  // I / 4
    double m_pixelsPerPoint = 0;     // grid pixels per document point
    double m_lastPixelsPerPoint = 0;  // the same at the last grid rebuild
    double m_gridLineInterval = 0;    // the line interval the grid was last fit (or refused) for; 0: none yet
    GridOriginal m_gridOriginal;      // the original image as the grid was last fit (or refused) for it
    double m_levelMap[256] = {};      // level map of the layer being rendered
    LayerLineSettings m_layerSettings;  // settings of the layer being rendered
    // Where the fill primitives go while the rasterizer records them (null:
    // they draw at once), and the list it records into, kept from render to
    // render.
    PrimitiveList* m_primitives = nullptr;
    std::unique_ptr<PrimitiveList> m_primitiveList;
    // The solver's scratch lines, kept from update to update.
    ToneSolverScratch m_solverScratch;
    // How long the last render's steps took (steps it did not reach keep the
    // times of an earlier one).
    PreviewStepTimes m_stepTimes;

    HalftoneEngine();
    // Releases every plane and checksum array; the mask releases its own block.
    ~HalftoneEngine();
    HalftoneEngine(const HalftoneEngine&) = delete;
    HalftoneEngine& operator=(const HalftoneEngine&) = delete;

    int64_t PixelIndex(int32_t x, int32_t y) const { return int64_t{y} * m_stride + x; }

    // Sizes the grid to width x height pixels, with the layout computed in 64 bits,
    // then AllocateBuffers and ResetBuffers. 'MEMO' when the grid cannot be had
    // (a negative side, more pixels than a plane can index, or no memory): every
    // plane is released and the grid is left empty.
    HostErr ResizeGrid(int64_t width, int64_t height);

    // Grows the planes to m_pixelCount elements and the checksum arrays to
    // m_width + 1 and m_height + 1 entries; never shrinks, never copies, leaves
    // the contents uninitialised. 0, or 'MEMO' after releasing everything
    // (FreeBuffers) when a block cannot be had.
    HostErr AllocateBuffers();
    // A fresh grid: checksums 0, m_flow0 0, m_stencile0 kNoLine, m_x, m_r and
    // m_Ap 0. The compensation, halftone and original planes are left as they are.
    void ResetBuffers();
    // Releases every plane and checksum array, forgets the capacities and leaves
    // an empty grid (0 x 0) with null render planes. Safe to call repeatedly.
    void FreeBuffers();

    // Binds the render planes. Target 0 (scratch render): values into m_r, flow
    // into the memory of m_shaddingCompansition; target 1: m_stencile0 and
    // m_flow0. Both: secondary values into m_x, the two tag planes into the memory
    // of m_Ap, the secondary flow into m_halftoneData.
    void BindRenderPlanes(int32_t renderTarget);

    // Removes fringe values lying less than I/2 from a line-free pixel: over
    // `rect` (clipped to the grid), a value below 0 or above 256 becomes kNoLine
    // and the pixel's m_flow 0 when its nearest line-free pixel is closer than
    // m_halfIntervalPx. Uses m_x as the distance grid. Values inside a line stay.
    void CleanStencil(float* plane, const IntRect& rect);

    // --- The rasterizer.

    // Draws the visible line art of every visible layer other than "[$]" and
    // "[*]", bottom layer first, into freshly bound and preset render fields
    // (BindRenderPlanes), then cleans the stencil over m_clipRect. 0, or the
    // host's code of a failed layer query.
    HostErr RenderLayers(int32_t renderTarget);

    // --- The working grid.

    // Refits the grid to the document view and the line interval and resamples
    // the original image onto it (the view's part of the image; an empty grid
    // where the view shows none of it). 0 with force set to 1 after a rebuild;
    // 504 for an original image that is rotated, skewed or scaled unequally, or
    // the host's code of a failed view, matrix or record read, leaving the grid
    // as it was; 'MEMO' when the grid cannot be had, leaving no grid; the host's
    // code when the tile's block cannot be had, after the rebuild.
    HostErr renewOriginalImage(HostArt originalImage, int32_t& force);

    // --- The preview update driver.

    // One update of the preview raster "[$]": kPreviewNeedsAvx2 without the
    // processor's AVX2 and FMA (nothing touched); 0 when the preview is hidden
    // or there is no original image; else the render's result. A change of the
    // preview's shown state turns kUpdateChanges into kUpdateRefit, and so
    // does a change of the line interval since the grid was fit (for any mode):
    // the grid's resolution follows the interval. So does a preview raster
    // whose pixels the last render did not leave (the host put back those of
    // an undone or redone step): its pixels and grid may be of another state,
    // and only a whole render shows this one as a fresh render would. An
    // original image moved, resized or replaced since the grid was fit refits
    // it too, and reloads the gray copy the lines' widths are sampled from.
    HostErr UpdatePreview(UpdateMode mode);
    // Whether the shown preview raster is this engine's but no longer fits the
    // grid: an undo or redo put back its pixels of an earlier step, the line
    // interval is not the grid's, or the original image has moved, been
    // resized or replaced. An update then refits the grid. A preview raster
    // this engine did not write (one stored in a document just opened) is left
    // to the next update.
    bool ShownPreviewOutdated() const;
    // Creates the preview raster "[$]", locked, inside `placement` (first),
    // fits the grid, fills the raster with the original image on the grid and
    // renders it. Answers the host's code of a failed step, the render's code,
    // or 0.
    HostErr CreatePreviewImage(HostArt originalImage, HostArt placement);
    // Checksums the document, renders the changed part (all of it when `full`
    // is set), solves its tones and writes the changed rectangle into the
    // raster. 0 when nothing changed; the rasterizer's code when it fails, the
    // checksums then still marking the area as changed.
    HostErr RenderPreview(HostArt previewRaster, int32_t full);
    // Notes the raster's pixel stamp as the one this engine's render left, and
    // tells whether the raster still reads so.
    void NoteWrittenPreview(HostArt previewRaster);
    bool PreviewAsWritten(HostArt previewRaster) const;

    // --- Change tracking.

    // The checksum pass: every current checksum starts at kChecksumStart, then
    // the line art of every visible layer other than "[$]" and "[*]" is
    // checksummed, last layer first. A failing host call ends the walk over
    // the layers.
    void ChecksumDocument();
    // Checksums the art under a container, first child to last: hidden art is
    // passed over, groups entered (a visible sublayer's group with that
    // sublayer's own settings), paths and compound paths checksummed unless
    // the host excludes them, plug-in art through its result group.
    void ChecksumArtTree(HostArt container, uint32_t settingsCrc, const LineReach& reach);
    // Adds a filled or stroked path or compound path to the checksums of the
    // columns and rows where its pixel box starts and ends. Answers 0.
    HostErr ChecksumArt(HostArt art, int16_t type, uint32_t settingsCrc, const LineReach& reach);
    // Notes a path, or the member paths of a compound path, in
    // m_reachBeyondRects when its lines reach farther than R beyond it
    // (`margin`, in points).
    void NoteReachBeyondRects(HostArt art, int16_t type, double margin);
    // `rect` grown by how much farther than R the path's lines reach, as the
    // last checksum pass found it; `rect` itself for a line no wider than
    // the others.
    IntRect ReachedBy(HostArt path, const IntRect& rect) const;
    // The dirty rectangle from the previous and current checksums; false when
    // nothing changed.
    bool FindDirtyRect(IntRect& out) const;
    // The checksums just computed become the previous ones.
    void SwapChecksums();
    // Before a render: m_outputRect, m_marginRect and m_clipRect from
    // m_dirtyRect and R.
    void SetRenderRects();
    // After a render: m_outputRect and m_solverRect from m_dirtyRect and R.
    void SetSolverRects();
    // Shrinks rect to the pixels where m_value differs from m_stencile0: 1, or 0
    // with rect unchanged when none does.
    int32_t ShrinkToChanges(IntRect& rect) const;
};

extern HalftoneEngine gHalftoneEngine;
