/*
 * Turns a script's art reference into an Art of the open document, or sets `error` and returns
 * null. A `name=` reference searches each layer's group in turn with FindNamed. Any other
 * reference takes its first slash-separated part as a layer title, then walks each later part
 * either into a plug-in art's edit group ("edit") or to a child by index.
 */
#include "host/cli/art_reference.h"

#include <cstdlib>

#include "host/model/document.h"
#include "host/text.h"

namespace host {

namespace {

// Depth-first: the art itself is tested before its descendants. Below a plug-in art only its edit
// group is searched, never its other children.
Art* FindNamed(const Art& art, const std::u16string& name) {
    if (art.HasCustomName() && art.CustomName() == name) return const_cast<Art*>(&art);
    if (const PluginArtData* plugin = art.Plugin())
        return plugin->editGroup ? FindNamed(*plugin->editGroup, name) : nullptr;
    for (const Art* child = art.FirstChild(); child; child = child->Next())
        if (Art* found = FindNamed(*child, name)) return found;
    return nullptr;
}

constexpr char kEditStep[] = "edit";

// An index past the last child gives null (three children, index 5), which ends the walk below
// with the "names no art" message.
Art* ChildAt(const Art& art, long index) {
    const Art* child = art.FirstChild();
    for (long i = 0; child && i < index; ++i) child = child->Next();
    return const_cast<Art*>(child);
}

}  // namespace

Art* FindArtByReference(const Document& document, const std::string& reference, std::string* error) {
    if (reference.rfind("name=", 0) == 0) {
        const std::u16string name = Utf8ToUtf16(reference.substr(5));
        for (int i = 0; i < document.LayerCount(); ++i)
            if (Art* found = FindNamed(document.LayerAt(i)->Group(), name)) return found;
        *error = "no art named '" + reference.substr(5) + "'";
        return nullptr;
    }
    // Without a slash, `substr(0, npos)` is the whole reference and the loop never runs, so the
    // layer's group art is returned.
    const size_t slash = reference.find('/');
    const std::u16string title = Utf8ToUtf16(reference.substr(0, slash));
    Layer* layer = document.FindLayerTitled(title);
    Art* art = layer ? &layer->Group() : nullptr;
    if (!art) {
        *error = "no layer titled '" + reference.substr(0, slash) + "'";
        return nullptr;
    }
    // `at` is the slash before the next step: "L/2/edit/0" yields the steps "2", "edit", "0".
    size_t at = slash;
    while (art && at != std::string::npos) {
        const size_t next = reference.find('/', at + 1);
        const std::string step = reference.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
        at = next;
        if (step == kEditStep) {
            if (!art->Plugin() || !art->Plugin()->editGroup) {
                *error = "'" + reference + "': the art before \"" + kEditStep + "\" is no plug-in art";
                return nullptr;
            }
            art = art->Plugin()->editGroup;
            continue;
        }
        char* end = nullptr;
        const long index = std::strtol(step.c_str(), &end, 10);
        // An empty step ("L//1" or a trailing slash), trailing text or a negative number is
        // refused rather than read as child 0.
        if (step.empty() || *end != '\0' || index < 0) {
            *error = "'" + step + "' in '" + reference + "' is not a child index";
            return nullptr;
        }
        art = ChildAt(*art, index);
    }
    if (!art) *error = "'" + reference + "' names no art";
    return art;
}

Layer* FindLayerByTitle(const Document& document, const std::string& title, std::string* error) {
    Layer* layer = document.FindLayerTitled(Utf8ToUtf16(title));
    if (!layer) *error = "no layer is titled '" + title + "'";
    return layer;
}

}  // namespace host
