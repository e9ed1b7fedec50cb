/*
 * Sorts a streamline art's edit-group members into roles and, when asked, clears plug-in art out
 * of the group. ReadEditGroup walks the visible children from last to first and passes ordinary
 * art to SortEditGroupMember, where the first member met wins the image and style roles. With
 * dissolve, a dash art's members are moved out beside it and met next, then the plug-in art is
 * disposed of. The bounds helpers do the same sorting without changing anything and hand the
 * guides to StreamlineGuideBounds.
 */
#include "effects/streamline_roles.h"

#include "document/art_walk.h"
#include "effects/stream_line_plugin_group.h"
#include "effects/streamline_field.h"
#include "geometry/path_cutter.h"
#include "shell/module_objects.h"
#include "shell/suites.h"

namespace {

int16_t TypeOf(HostArt art) {
    int16_t type = -1;
    suites::Art->GetArtType(art, &type);
    return type;
}

// Moves the dash art's members out above it, in their order.
void DissolveDashArt(HostArt dash) {
    HostArt edit = nullptr;
    if (suites::PluginGroup->GetPluginArtEditArt(dash, &edit) != 0 || !edit) return;
    HostArt anchor = dash;
    HostArt member = nullptr;
    // Takes the last child each time and places it above the member moved before it, so the
    // members keep their relative order.
    while (suites::Art->GetArtLastChild(edit, &member) == 0 && member) {
        if (suites::Art->ReorderArt(member, kHostPlaceAbove, anchor) != 0) break;
        anchor = member;
    }
}

}  // namespace

void SortEditGroupMember(HostArt member, EditGroupRoles& roles) {
    const int16_t type = TypeOf(member);
    if (type == kHostArtPath || type == kHostArtCompoundPath) {
        // A path whose style gives a gray raster takes the image role only, and no other role.
        if (!roles.image && FindGrayRasterOf(member)) {
            roles.image = member;
            return;
        }
        // The style comes from the first path met while strokePaint is still 0. An unstroked path
        // leaves it 0, so a later path tries again.
        if (roles.style.strokePaint == 0) {
            int32_t flag = 0;
            suites::PathStyle->GetPathStyle(member, &roles.style, &flag);
        }
        // A compound path that is not a cutter shape gets no role beyond the style.
        if (ClassifyCutterShape(member) != kNotCutterShape)
            roles.shapes.Append(member);
        else if (type == kHostArtPath)
            roles.guides.Append(member);
    } else if (type == kHostArtRaster) {
        if (!roles.image) roles.image = member;
    }
}

void ReadEditGroup(HostArt edit, EditGroupRoles& roles, bool dissolve) {
    roles.guides.Grow(8);
    roles.shapes.Grow(4);
    HostArt child = nullptr;
    suites::Art->GetArtLastChild(edit, &child);
    while (child) {
        HostArt previous = nullptr;
        suites::Art->GetArtPriorSibling(child, &previous);
        if (IsHiddenArt(child)) {
            child = previous;
            continue;
        }
        if (TypeOf(child) != kHostArtPlugin) {
            SortEditGroupMember(child, roles);
        } else if (dissolve) {
            if (gDashGroup.OwnsArt(child)) {
                DissolveDashArt(child);
                // The prior sibling is read again so the walk continues into the members just
                // moved next to the dash art.
                suites::Art->GetArtPriorSibling(child, &previous);
            }
            suites::Art->DisposeArt(child);
        }
        child = previous;
    }
}

HostArt ResolveStreamlineImage(HostArt image) {
    if (!image || TypeOf(image) == kHostArtRaster) return image;
    int32_t hasStyled = 0;
    if (suites::ArtStyle->HasStyledArt(image, &hasStyled) == 0 && hasStyled != 0) {
        HostArt styled = nullptr;
        // When the styled-art lookup fails, the original art fails the raster test below and null
        // is answered.
        if (suites::ArtStyle->GetStyledArt(image, &styled) == 0) image = styled;
    }
    return image && TypeOf(image) == kHostArtRaster ? image : nullptr;
}

bool GuideBoundsAmong(const HostArt* arts, int32_t count, Rect& bounds) {
    EditGroupRoles roles;
    // Walking from last to first matches ReadEditGroup's order, so the same members win the
    // first-found roles.
    for (int32_t i = count - 1; i >= 0; --i) SortEditGroupMember(arts[i], roles);
    return StreamlineGuideBounds(roles.guides.items, roles.guides.count, bounds);
}

bool GuideBoundsOf(HostArt edit, Rect& bounds) {
    EditGroupRoles roles;
    ReadEditGroup(edit, roles, false);
    return StreamlineGuideBounds(roles.guides.items, roles.guides.count, bounds);
}
