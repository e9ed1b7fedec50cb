// Which members of a streamline art's edit group play which role: the guides
// the lines follow, the shapes named "X" or "M" that cut them, the image whose
// darkness sets the vibration, and the path style the lines take.
#pragma once

#include <cstdint>

#include "document/dyn_array.h"
#include "geometry/rect.h"
#include "sdk/host_types.h"

struct EditGroupRoles {
    DynArray<HostArt> guides;
    DynArray<HostArt> shapes;
    HostArt image = nullptr;
    HostPathStyle style = {};
};

// Sorts one path, compound path or raster art into the roles: the first raster
// art, or the first path whose style gives a gray raster, is the image; the
// first stroked path gives the style; paths named "X" or "M" are shapes, other
// plain paths guides. Other art is passed over.
void SortEditGroupMember(HostArt member, EditGroupRoles& roles);

// Sorts the edit group's visible direct children, last child first. With
// dissolve, plug-in art found there is dissolved (dash art gives up its
// members, which are met next) and disposed of, as the update does; without,
// it is passed over and nothing changes.
void ReadEditGroup(HostArt edit, EditGroupRoles& roles, bool dissolve);

// The image the lines vibrate with: a raster art, or the raster a path's
// style produces; anything else gives null.
HostArt ResolveStreamlineImage(HostArt image);

// The bounds of the guides among the arts as an art made of them would have
// (StreamlineGuideBounds); false when they have none.
bool GuideBoundsAmong(const HostArt* arts, int32_t count, Rect& bounds);
// The same for the guides of the edit group, read without changing it.
bool GuideBoundsOf(HostArt edit, Rect& bounds);
