// The spiro blend tool: edits spiro blends on the canvas. It finds the blend
// under the cursor and makes it current; then, by where the cursor is (a
// rail's anchor or direction point, a rail segment, a cross-curve) and which
// modifier keys are held, it moves anchors and handles of one rail or of all
// rails, moves, deletes or adds a rail, removes or inserts an anchor on all
// rails, extends all rails, and changes a segment's step count by a double
// click. The plug-in adds the tool to the host at start-up; the plug-in
// object's tool slots forward the tool's messages here.
#pragma once

#include <array>
#include <cstdint>

#include "document/dyn_array.h"
#include "effects/spiro_knot_map.h"
#include "geometry/vec2.h"
#include "sdk/message.h"
#include "sdk/suites/hit_test_suite.h"

enum SpiroBlendToolMode : int32_t {
    kBlendToolIdle = 0,            // nothing else applies
    kBlendToolAwake = 1,           // no current blend, a blend under the cursor
    kBlendToolMoveAnchor = 2,      // a rail's anchor
    kBlendToolMoveOutHandle = 3,   // a rail anchor's out direction point
    kBlendToolMoveInHandle = 4,    // a rail anchor's in direction point
    kBlendToolRemoveAnchor = 5,    // Shift on an anchor of a rail of more than 2 anchors
    kBlendToolDivideSegment = 6,   // Shift on a rail segment
    kBlendToolMoveRail = 7,        // a rail segment
    kBlendToolDeleteRail = 8,      // Alt on a rail segment
    kBlendToolAddRail = 9,         // Shift on a cross-curve
    kBlendToolMoveAllAnchors = 10, // Alt on a rail's anchor
    kBlendToolExtendStart = 11,    // Alt on the first cross-curve made
    kBlendToolExtendEnd = 12,      // Alt on the last cross-curve made
    kBlendToolOpen = 13,           // Shift and Alt on an inner anchor
};

// The cursor resource of a mode.
int32_t SpiroBlendToolCursor(int32_t mode);

// A double click is two mode-7 mouse downs less than this apart.
inline constexpr uint64_t kBlendToolDoubleClickMs = 300;

class SpiroBlendTool {
public:
    // Whether a tool message is addressed to this tool.
    bool IsTool(HostTool tool) const { return tool != nullptr && tool == tool_; }
    HostTool Tool() const { return tool_; }
    // Adds the tool to the host (AI Tool Suite function 0) and keeps its handle.
    HostErr AddToHost(HostPluginRef plugin);
    void SetCursorManager(HostCursorManager manager) { cursorManager_ = manager; }

    // The "AI Tool" handlers; each message carries the cursor point and the
    // modifier keys.
    HostErr TrackCursor(const HostMessage* message);
    HostErr MouseDown(const HostMessage* message);
    HostErr MouseDrag(const HostMessage* message);
    HostErr MouseUp(const HostMessage* message);
    // Tool select, deselect, reselect: all art deselected, no blend current.
    HostErr Reset();
    // "AI Annotation"/"AI Draw" while this tool is selected.
    HostErr DrawAnnotation();
    // The selection changed while this tool is selected.
    void OnSelectionChanged();

    // The edits, on the current blend.
    HostErr MoveRailAnchor(HostArt rail, Vec2 q);
    HostErr MoveAllRailsAnchor(Vec2 q);
    HostErr ExtendRailsAtStart(Vec2 q);
    HostErr ExtendRailsAtEnd(Vec2 q);
    HostErr RemoveBlendAnchor();
    HostErr DivideBlendSegment();
    HostErr AddBlendRail();
    // The spiro blend inside the container hit at p, or null.
    HostArt FindSpiroBlendAt(HostArt container, Vec2 p);
    // Asks the host to draw the annotations over the art's area again.
    HostErr InvalidateArtAnnotation(HostArt art);

    int32_t Mode() const { return mode_; }
    HostArt CurrentBlend() const { return current_; }
    HostArt HoveredBlend() const { return hovered_; }

private:
    // Hit-tests the art at p into record_; true when a hit art came back.
    HostErr HitTest(HostArt art, Vec2 p, bool& hit);
    HostErr TrackCurrentBlend(Vec2 p, int32_t modifiers);
    HostErr TrackHoveredBlend(Vec2 p);
    // The drag's offset from the mouse-down point, a tenth with Caps Lock on.
    Vec2 DragOffset(Vec2 q) const;
    // The anchor move of MoveRailAnchor by the offset d.
    HostErr MoveAnchorBy(HostArt rail, Vec2 d);
    HostErr MoveHandleBy(bool out, Vec2 d);
    HostErr MoveRailBy(Vec2 d);
    HostErr DeleteRail();
    HostErr ChangeSegmentSteps();
    HostErr SelectRails();
    // The edit group's rails (path children), first to last.
    HostErr Rails(DynArray<HostArt>& rails);
    // The counts as the blend draws them: the stored ones, padded to the
    // rails' segments with the count the update would use. segments is the
    // number the blend draws (the shortest rail's); counts stored beyond it
    // are kept after them.
    HostErr ReadDrawnSteps(int32_t& segments);

    HostTool tool_ = nullptr;
    HostArt current_ = nullptr;
    HostArt hovered_ = nullptr;
    int32_t mode_ = kBlendToolIdle;
    HostArt editedRail_ = nullptr;
    HostHitRecord record_{};
    int16_t downSegment_ = 0;
    Vec2 downPoint_{};
    FloatArray steps_;
    std::array<int16_t, kSpiroMapCapacity> knotMap_{};
    uint64_t lastClick_ = 0;
    HostCursorManager cursorManager_ = nullptr;
};
