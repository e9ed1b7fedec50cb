// Set and Unset Path Fixed: a fixed guide is a path named "--". The name the
// path had is kept while it is fixed and given back when it is unset, so that
// a cutting shape ("M", "X") or a guide the user named loses nothing.
#include "document/art_name.h"
#include "document/kept_art_name.h"
#include "document/name_tags.h"
#include "effects/stream_line_plugin_group.h"

namespace {

constexpr char kFixedName[] = "--";

}  // namespace

void SetPathFixed(HostArt path, int32_t fixed) {
    const bool named = ArtNameIs(path, kFixedName);
    if (!named && fixed == 1) {
        RenameKeepingName(path, kFixedName);
    } else if (named && fixed == 0) {
        if (HasKeptName(path))
            GiveKeptNameBack(path);
        else
            ResetArtName(path);
    }
}
