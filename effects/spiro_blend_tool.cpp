/*
 * Tracks the spiro blend tool's cursor, hover highlight and current blend. TrackCursor runs per
 * move. With a valid current_, TrackCurrentBlend hit tests its rails, then its cross-curves, and
 * picks mode_ from the part hit and the shift and alt keys. Otherwise TrackHoveredBlend keeps any
 * blend under the point in hovered_. HitTest leaves each hit in record_, where the edit methods
 * later read its anchor, segment and parameter. The cursor follows mode_, and DrawAnnotation
 * highlights hovered_.
 */
#include "effects/spiro_blend_tool.h"

#include <cmath>
#include <cstring>

#include "geometry/host_records.h"
#include "effects/tool_input.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

// A failed sibling query gives nullptr, which ends the walk in FindSpiroBlendAt.
HostArt NextSibling(HostArt art) {
    HostArt next = nullptr;
    return suites::Art->GetArtSibling(art, &next) == 0 ? next : nullptr;
}

}  // namespace

int32_t SpiroBlendToolCursor(int32_t mode) {
    static const int32_t kCursors[] = {16067, 16068, 16076, 16076, 16076, 16063, 16062,
                                       16075, 16063, 16062, 16077, 16079, 16079, 16065};
    // Modes 0 through kBlendToolOpen index the table; any other mode gets the first entry.
    return mode >= 0 && mode <= kBlendToolOpen ? kCursors[mode] : kCursors[0];
}

HostErr SpiroBlendTool::AddToHost(HostPluginRef plugin) {
    HostTool tool = nullptr;
    if (HostErr err = suites::Tool->AddTool(plugin, "Spiro Blend Tool", 0, &tool)) return err;
    tool_ = tool;
    return 0;
}

HostErr SpiroBlendTool::HitTest(HostArt art, Vec2 p, bool& hit) {
    hit = false;
    const HostPoint point = ToHost(p);
    HostHit handle = nullptr;
    if (HostErr err = suites::HitTest->HitTest(art, &point, 0, &handle)) return err;
    if (!handle) return 0;
    // The hit handle is released whether or not its record could be read.
    const HostErr err = suites::HitTest->GetHitRecord(handle, &record_);
    suites::HitTest->ReleaseHit(handle);
    if (err) return err;
    hit = record_.art != nullptr;
    return 0;
}

HostErr SpiroBlendTool::TrackCurrentBlend(Vec2 p, int32_t modifiers) {
    const bool shift = Held(modifiers, kHostToolShift), alt = Held(modifiers, kHostToolAlt);
    HostArt edit = nullptr, result = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(current_, &edit)) return err;
    if (HostErr err = suites::PluginGroup->GetPluginArtResultArt(current_, &result)) return err;
    bool hit = false;
    if (HostErr err = HitTest(edit, p, hit)) return err;
    // Rails are tested before cross-curves, so a point on both picks a rail edit.
    if (hit) {
        switch (record_.part) {
            case kHostHitAnchor: {
                int16_t anchors = 0;
                suites::Path->GetAnchorCount(record_.art, &anchors);
                mode_ = kBlendToolMoveAnchor;
                // Anchor counts come from the hit rail. Shift with alt opens it only at an inner
                // anchor. Shift alone removes an anchor only while at least two would remain. Alt
                // alone moves the anchor on every rail.
                if (shift && alt && record_.segment > 0 && record_.segment < anchors - 1)
                    mode_ = kBlendToolOpen;
                else if (shift && !alt && anchors > 2)
                    mode_ = kBlendToolRemoveAnchor;
                else if (alt && !shift)
                    mode_ = kBlendToolMoveAllAnchors;
                break;
            }
            case kHostHitOutHandle:
                mode_ = kBlendToolMoveOutHandle;
                break;
            case kHostHitInHandle:
                mode_ = kBlendToolMoveInHandle;
                break;
            case kHostHitSegment:
                mode_ = shift ? kBlendToolDivideSegment : alt ? kBlendToolDeleteRail : kBlendToolMoveRail;
                break;
            default:
                break;
        }
        return 0;
    }
    if (HostErr err = HitTest(result, p, hit)) return err;
    if (!hit) return 0;
    // Shift on a cross-curve adds a rail through it. Alt on the result's first child extends the
    // rails at their end, and on its last child at their start. Any other curve keeps the idle
    // mode TrackCursor set.
    if (shift) {
        mode_ = kBlendToolAddRail;
    } else if (alt) {
        HostArt first = nullptr, last = nullptr;
        suites::Art->GetArtFirstChild(result, &first);
        suites::Art->GetArtLastChild(result, &last);
        if (record_.art == first)
            mode_ = kBlendToolExtendEnd;
        else if (record_.art == last)
            mode_ = kBlendToolExtendStart;
    }
    return 0;
}

HostErr SpiroBlendTool::TrackHoveredBlend(Vec2 p) {
    bool hit = false;
    if (HostErr err = HitTest(nullptr, p, hit)) return err;
    HostArt candidate = nullptr;
    int16_t type = 0;
    // Only plug-in art can hold a blend. A blend hit directly is taken, and another plug-in
    // group's edit art is searched for one under the point.
    if (hit && suites::Art->GetArtType(record_.art, &type) == 0 && type == kHostArtPlugin) {
        if (gSpiroBlendGroup.OwnsArt(record_.art)) {
            candidate = record_.art;
        } else {
            HostArt edit = nullptr;
            if (suites::PluginGroup->GetPluginArtEditArt(record_.art, &edit) == 0 && edit)
                candidate = FindSpiroBlendAt(edit, p);
        }
    }
    // Both the old and the new areas are invalidated, so the highlight is redrawn off one and onto
    // the other.
    if (candidate != hovered_) {
        if (hovered_) InvalidateArtAnnotation(hovered_);
        if (candidate) InvalidateArtAnnotation(candidate);
        hovered_ = candidate;
    }
    if (hovered_) mode_ = kBlendToolAwake;
    return 0;
}

HostErr SpiroBlendTool::TrackCursor(const HostMessage* message) {
    const ToolInput input = ReadToolInput(message);
    mode_ = kBlendToolIdle;
    HostErr err = 0;
    // A current_ blend that was deleted falls back to hover tracking.
    if (current_ && suites::Art->ValidArt(current_, 1) != 0)
        err = TrackCurrentBlend(input.point, input.modifiers);
    else
        err = TrackHoveredBlend(input.point);
    if (err) return err;
    // No cursor is set after a tracking error, or without a cursor manager or User suite.
    if (cursorManager_ && suites::User) suites::User->SetCursor(SpiroBlendToolCursor(mode_), cursorManager_);
    return 0;
}

// Walks depth-first in sibling order and returns the first blend hit. A blend is not searched
// inside, while groups and other plug-in groups' edit art are.
HostArt SpiroBlendTool::FindSpiroBlendAt(HostArt container, Vec2 p) {
    HostArt child = nullptr;
    if (suites::Art->GetArtFirstChild(container, &child) != 0) return nullptr;
    for (; child; child = NextSibling(child)) {
        int16_t type = 0;
        suites::Art->GetArtType(child, &type);
        if (type == kHostArtPlugin && gSpiroBlendGroup.OwnsArt(child)) {
            bool hit = false;
            if (HitTest(child, p, hit) == 0 && hit) return child;
        } else if (type == kHostArtPlugin) {
            HostArt edit = nullptr;
            if (suites::PluginGroup->GetPluginArtEditArt(child, &edit) == 0 && edit)
                if (HostArt found = FindSpiroBlendAt(edit, p)) return found;
        } else if (type == kHostArtGroup) {
            if (HostArt found = FindSpiroBlendAt(child, p)) return found;
        }
    }
    return nullptr;
}

HostErr SpiroBlendTool::InvalidateArtAnnotation(HostArt art) {
    HostView view = nullptr;
    if (HostErr err = suites::DocumentView->GetCurrentView(&view)) return err;
    HostRect bounds{};
    if (HostErr err = suites::Art->GetArtTransformBounds(art, nullptr, 1, &bounds)) return err;
    // Empty or NaN bounds invalidate nothing.
    if (!(bounds.right >= bounds.left && bounds.top >= bounds.bottom)) return 0;
    const HostPoint corners[4] = {{bounds.left, bounds.top},
                                  {bounds.right, bounds.top},
                                  {bounds.right, bounds.bottom},
                                  {bounds.left, bounds.bottom}};
    // View pixels run down: top is the least y.
    HostRect pixels{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const HostPoint& corner : corners) {
        HostPoint pixel{};
        if (HostErr err = suites::DocumentView->DocumentToViewPoint(view, &corner, &pixel)) return err;
        pixels.left = std::fmin(pixels.left, pixel.x);
        pixels.right = std::fmax(pixels.right, pixel.x);
        pixels.top = std::fmin(pixels.top, pixel.y);
        pixels.bottom = std::fmax(pixels.bottom, pixel.y);
    }
    // Grows the rect by one pixel on each side: pixels 10 to 50 across become 9 to 51.
    pixels.left -= 1, pixels.top -= 1, pixels.right += 1, pixels.bottom += 1;
    return suites::Annotator->InvalidateRect(&pixels);
}

HostErr SpiroBlendTool::DrawAnnotation() {
    // Nothing is drawn once the hovered blend has been deleted.
    if (!hovered_ || suites::Art->ValidArt(hovered_, 1) == 0) return 0;
    const HostColor16 magenta{0xFFFF, 0, 0xFFFF};
    return suites::DrawArt->DrawArtHighlight(hovered_, &magenta, 1.0);
}

void SpiroBlendTool::OnSelectionChanged() {
    if (!current_) return;
    if (suites::Art->ValidArt(current_, 1) == 0) {
        current_ = nullptr;
        return;
    }
    int32_t selected = 0;
    // When the attribute can't be read, the blend stays current. It is dropped only when read as
    // not selected.
    if (suites::Art->GetArtUserAttr(current_, kHostArtSelected, &selected) != 0) return;
    if (selected != kHostArtSelected) current_ = nullptr;
}

HostErr SpiroBlendTool::Reset() {
    // current_ and editedRail_ are cleared even when deselecting fails, and that error is
    // returned.
    const HostErr err = suites::MatchingArt->DeselectAll();
    current_ = nullptr;
    editedRail_ = nullptr;
    return err;
}
