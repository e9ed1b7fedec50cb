// The spiro blend tool's mouse-down, drag and mouse-up by mode.
#include <cmath>

#include "effects/blend_steps.h"
#include "effects/change_steps_dialog.h"
#include "effects/spiro_blend_tool.h"
#include "effects/tool_input.h"
#include "shell/app_context_guard.h"
#include "shell/plugin_globals.h"
#include "shell/plugin_group.h"
#include "shell/result_codes.h"
#include "shell/suites.h"
#include "win32/windows.h"

namespace {

constexpr double kFineDrag = 0.1;

HostPoint Moved(const HostPoint& p, Vec2 d, double f = 1.0) { return HostPoint{p.x + d.x * f, p.y + d.y * f}; }

}  // namespace

HostErr SpiroBlendTool::Rails(DynArray<HostArt>& rails) {
    rails.count = 0;
    HostArt edit = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(current_, &edit)) return err;
    HostArt child = nullptr;
    if (HostErr err = suites::Art->GetArtFirstChild(edit, &child)) return err;
    while (child) {
        int16_t type = 0;
        if (suites::Art->GetArtType(child, &type) == 0 && type == kHostArtPath) rails.Append(child);
        if (HostErr err = suites::Art->GetArtSibling(child, &child)) return err;
    }
    return 0;
}

Vec2 SpiroBlendTool::DragOffset(Vec2 q) const {
    Vec2 d{q.x - downPoint_.x, q.y - downPoint_.y};
    if (GetKeyState(VK_CAPITAL) != 0) d = Vec2{d.x * kFineDrag, d.y * kFineDrag};
    return d;
}

HostErr SpiroBlendTool::SelectRails() {
    DynArray<HostArt> rails;
    if (HostErr err = Rails(rails)) return err;
    for (int32_t i = 0; i < rails.count; ++i)
        if (HostErr err = suites::Art->SetArtUserAttr(rails[i], kHostArtSelected, kHostArtSelected)) return err;
    return 0;
}

HostErr SpiroBlendTool::DeleteRail() {
    DynArray<HostArt> rails;
    if (HostErr err = Rails(rails)) return err;
    if (rails.count > 2) return suites::Art->DisposeArt(editedRail_);
    // A blend needs two rails: taking one of two ends the blend, and the rail
    // left stays as plain art where the blend was, as Release leaves it (an
    // empty blend would draw nothing and could not be clicked again).
    if (HostErr err = suites::Art->DisposeArt(editedRail_)) return err;
    const HostArt blend = current_;
    current_ = nullptr;
    editedRail_ = nullptr;
    return ReleasePluginArt(blend);
}

HostErr SpiroBlendTool::ChangeSegmentSteps() {
    AppContextGuard context(gPluginRef);
    // A segment the blend draws with a count it does not store (the last one
    // repeated, or 10) shows that count and takes the new one like the others.
    int32_t segments = 0;
    if (HostErr err = ReadDrawnSteps(segments)) return err;
    const int32_t s = downSegment_;
    // The segment ending at anchor s has count s - 1; anchor 0 ends none.
    if (s < 1 || s > steps_.count) return 0;
    float value = steps_[s - 1];
    const float before = value;
    // Only a new count is written: OK on the count shown changes nothing, as
    // Cancel does, and leaves no step that undoes nothing.
    RunChangeStepsDialog(value);
    if (value == before) return 0;
    steps_[s - 1] = value;
    if (HostErr err = WriteBlendSteps(current_, steps_)) return err;
    // An anchor written back unchanged tells the host the blend changed.
    HostArt edit = nullptr, first = nullptr;
    if (HostErr err = suites::PluginGroup->GetPluginArtEditArt(current_, &edit)) return err;
    suites::Art->GetArtFirstChild(edit, &first);
    int16_t type = 0;
    if (!first || suites::Art->GetArtType(first, &type) != 0 || type != kHostArtPath) return 0;
    HostSegment anchor{};
    if (HostErr err = suites::Path->GetAnchors(first, 0, 1, &anchor)) return err;
    return suites::Path->SetAnchors(first, 0, 1, &anchor);
}

HostErr SpiroBlendTool::MouseDown(const HostMessage* message) {
    const ToolInput input = ReadToolInput(message);
    editedRail_ = record_.art;
    downSegment_ = record_.segment;
    downPoint_ = input.point;
    switch (mode_) {
        case kBlendToolAwake: {
            const HostErr deselected = suites::MatchingArt->DeselectAll();
            current_ = hovered_;
            hovered_ = nullptr;
            if (current_) InvalidateArtAnnotation(current_);
            if (deselected) return deselected;
            return current_ ? SelectRails() : 0;
        }
        case kBlendToolRemoveAnchor:
            return RemoveBlendAnchor();
        case kBlendToolDivideSegment:
            return DivideBlendSegment();
        case kBlendToolAddRail:
            return AddBlendRail();
        case kBlendToolMoveRail: {
            const uint64_t now = GetTickCount64();
            const bool twice = now - lastClick_ < kBlendToolDoubleClickMs;
            lastClick_ = now;
            return twice ? ChangeSegmentSteps() : 0;
        }
        case kBlendToolDeleteRail:
            return DeleteRail();
        default:
            return 0;
    }
}

HostErr SpiroBlendTool::MoveHandleBy(bool out, Vec2 d) {
    HostSegment anchor{};
    if (HostErr err = suites::Path->GetAnchors(editedRail_, downSegment_, 1, &anchor)) return err;
    HostPoint& handle = out ? anchor.out : anchor.in;
    handle = Moved(handle, d);
    return suites::Path->SetAnchors(editedRail_, downSegment_, 1, &anchor);
}

HostErr SpiroBlendTool::MoveRailBy(Vec2 d) {
    HostMatrix matrix{};
    if (HostErr err = suites::RealMath->MakeTranslation(&matrix, d.x, d.y)) return err;
    return suites::TransformArt->TransformArt(editedRail_, &matrix, 1.0, 1);
}

HostErr SpiroBlendTool::MouseDrag(const HostMessage* message) {
    switch (mode_) {
        case kBlendToolIdle:
        case kBlendToolAwake:
        case kBlendToolRemoveAnchor:
        case kBlendToolDivideSegment:
        case kBlendToolDeleteRail:
        case kBlendToolAddRail:
            return 0;
        default:
            break;
    }
    // Every drag step starts again from the state at the mouse-down.
    if (HostErr err = suites::Undo->UndoToStepStart()) return err;
    const Vec2 q = ReadToolInput(message).point;
    switch (mode_) {
        case kBlendToolMoveAnchor:
            return MoveRailAnchor(editedRail_, q);
        case kBlendToolMoveAllAnchors:
            return MoveAllRailsAnchor(q);
        case kBlendToolExtendStart:
            return ExtendRailsAtStart(q);
        case kBlendToolExtendEnd:
            return ExtendRailsAtEnd(q);
        case kBlendToolMoveOutHandle:
            return MoveHandleBy(true, DragOffset(q));
        case kBlendToolMoveInHandle:
            return MoveHandleBy(false, DragOffset(q));
        case kBlendToolMoveRail:
            return MoveRailBy(DragOffset(q));
        default:
            return 0;
    }
}

HostErr SpiroBlendTool::MouseUp(const HostMessage*) {
    if (mode_ == kBlendToolMoveAnchor) {
        const int16_t k = downSegment_;
        int16_t n = 0;
        if (HostErr err = suites::Path->GetAnchorCount(editedRail_, &n)) return err;
        if (k < 0 || k >= n) return 0;
        if (HostErr err = suites::Path->SelectAnchorPart(editedRail_, k, 1)) return err;
        if (k > 0)
            if (HostErr err = suites::Path->SelectAnchorPart(editedRail_, static_cast<int16_t>(k - 1), 3)) return err;
        if (k < n - 1) return suites::Path->SelectAnchorPart(editedRail_, static_cast<int16_t>(k + 1), 2);
        return 0;
    }
    if (mode_ == kBlendToolMoveRail) {
        const int16_t s = downSegment_;
        if (s < 1) return 0;
        if (HostErr err = suites::Path->SelectAnchorPart(editedRail_, static_cast<int16_t>(s - 1), 3)) return err;
        return suites::Path->SelectAnchorPart(editedRail_, s, 2);
    }
    return 0;
}
