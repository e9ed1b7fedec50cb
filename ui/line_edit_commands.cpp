#include "ui/line_edit_commands.h"

#include "document/name_tags.h"
#include "shell/art_matcher.h"
#include "shell/suites.h"
#include "ui/selected_art.h"

HostErr ScaleStrokeWidths(double factor) {
    ArtMatcher lines;
    CollectSelected(lines, kSelectedLines);
    for (int32_t i = 0; i < lines.Count(); ++i) {
        HostPathStyle style{};
        int32_t flag = 0;
        if (suites::PathStyle->GetPathStyle(lines.At(i), &style, &flag) != 0) continue;
        style.strokeWidth *= factor;
        suites::PathStyle->SetPathStyle(lines.At(i), &style);
    }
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
