/*
 * Applies edits to the selected lines. Each command collects them into an ArtMatcher with
 * CollectSelected and calls the host suites once per path.
 */
#include "ui/line_edit_commands.h"

#include "document/name_tags.h"
#include "resources/resource_ids.h"
#include "shell/localized_string.h"
#include "shell/art_matcher.h"
#include "shell/suites.h"
#include "ui/selected_art.h"

bool ScaleStrokeWidthsOf(const ArtMatcher& paths, double factor) {
    for (int32_t i = 0; i < paths.Count(); ++i) {
        HostPathStyle style{};
        int32_t flag = 0;
        if (suites::PathStyle->GetPathStyle(paths.At(i), &style, &flag) != 0) continue;
        style.strokeWidth *= factor;
        if (suites::PathStyle->SetPathStyle(paths.At(i), &style) != 0) {
            // UndoToStepStart rolls back every width already set in this step, so either all paths
            // change or none does.
            suites::Undo->UndoToStepStart();
            ShowLocalizedAlert(kStrWidthBeyondDocument);
            return false;
        }
    }
    return true;
}

HostErr ScaleStrokeWidths(double factor) {
    ArtMatcher lines;
    CollectSelected(lines, kSelectedLines);
    ScaleStrokeWidthsOf(lines, factor);
    return 0;
}

HostErr ReverseSelectedLines() {
    ArtMatcher lines;
    CollectSelected(lines, kSelectedLines);
    for (int32_t i = 0; i < lines.Count(); ++i)
        if (HostErr err = suites::Path->ReversePath(lines.At(i))) return err;
    return 0;
}

void SetCornerOrSmooth(int32_t flag) {
    ArtMatcher lines;
    CollectSelected(lines, kSelectedLines);
    for (int32_t i = 0; i < lines.Count(); ++i)
        if (HasCornerTag(lines.At(i)) != (flag != 0)) SetCornerTag(lines.At(i), flag);
}
