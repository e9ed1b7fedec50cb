// AI Path Style Suite: the 376-byte path-style record of paths and compound
// paths, read from and written to the model's style fields. The reserved bytes
// of the record read as 0. A compound path has no style of its own: it reads as
// its first member path's (the default style when it has none) and a write goes
// to every member path.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "host/model/path_geometry.h"
#include "host/suites/document_access.h"
#include "host/suites/installers.h"

namespace host {

namespace {

HostColor ToHostColor(const Color& color) {
    HostColor out;
    std::memset(&out, 0, sizeof out);
    out.kind = color.kind;
    std::copy(color.components.begin(), color.components.end(), out.components);
    return out;
}

Color ToColor(const HostColor& color) {
    Color out;
    out.kind = color.kind;
    std::copy(std::begin(color.components), std::end(color.components), out.components.begin());
    return out;
}

HostPathStyle ToRecord(const PathStyle& style) {
    HostPathStyle record;
    std::memset(&record, 0, sizeof record);
    record.fillPaint = style.fillPaint;
    record.strokePaint = style.strokePaint;
    record.fillColor = ToHostColor(style.fillColor);
    record.strokeColor = ToHostColor(style.strokeColor);
    record.strokeWidth = style.strokeWidth;
    record.dashCount = style.dashCount;
    record.lineCap = style.lineCap;
    record.miterLimit = style.miterLimit;
    record.evenOdd = style.evenOdd;
    return record;
}

PathStyle ToStyle(const HostPathStyle& record) {
    PathStyle style;
    style.fillPaint = record.fillPaint;
    style.strokePaint = record.strokePaint;
    style.fillColor = ToColor(record.fillColor);
    style.strokeColor = ToColor(record.strokeColor);
    style.strokeWidth = record.strokeWidth;
    style.dashCount = record.dashCount;
    style.lineCap = record.lineCap;
    style.miterLimit = record.miterLimit;
    style.evenOdd = record.evenOdd;
    return style;
}

// Whether a document file can hold every number of the record.
bool IsStorable(const HostPathStyle& record) {
    const auto storable = [](const HostColor& color) {
        return std::all_of(std::begin(color.components), std::end(color.components), IsStorableNumber);
    };
    return storable(record.fillColor) && storable(record.strokeColor) && IsStorableNumber(record.strokeWidth) &&
           IsStorableNumber(record.miterLimit);
}

// A path or a compound path behind the handle.
HostErr FindStyledArt(HostArt art, Art** found) {
    Art* candidate = FindOpenArt(art);
    if (!candidate) return kHostErrBadHandle;
    if (candidate->Type() != ArtType::path && candidate->Type() != ArtType::compoundPath) return kHostErrWrongType;
    *found = candidate;
    return kHostOK;
}

HostErr GetPathStyle(HostArt art, HostPathStyle* style, int32_t* flag) {
    if (!style) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindStyledArt(art, &found)) return err;
    const Art* source = found->Path() ? found : found->FirstChild();
    *style = ToRecord(source && source->Path() ? source->Path()->style : DefaultPathStyle());
    if (flag) *flag = 0;
    return kHostOK;
}

HostErr SetPathStyle(HostArt art, const HostPathStyle* style) {
    if (!style || !IsStorable(*style)) return kHostErrBadParam;
    Art* found = nullptr;
    if (HostErr err = FindStyledArt(art, &found)) return err;
    const PathStyle written = ToStyle(*style);
    Document& document = *OpenDocumentOrNull();
    const auto write = [&](Art& path) {
        if (!path.Path()) return;
        path.Path()->style = written;
        document.NoteChange(path);
    };
    if (found->Path()) {
        write(*found);
    } else {
        ForEachChild(*found, write);
        document.NoteChange(*found);
    }
    return kHostOK;
}

}  // namespace

void Install(HostPathStyleSuite& table) {
    table.GetPathStyle = &Guarded<&GetPathStyle>::Call;
    table.SetPathStyle = &Guarded<&SetPathStyle>::Call;
}

}  // namespace host
