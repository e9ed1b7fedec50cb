// Filling a new crop or crop-with-image art's edit group with the selection.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "sdk/host_types.h"

class ArtMatcher;
class PluginGroupProt;

// Moves the art into the edit group (last inside it). Dash art gives up its
// members instead, first child first, and stays where it was, empty. Adds the
// number of arts moved to `moved`; answers the first failing host code, the
// moves after a failure still being tried.
HostErr MoveIntoEditGroup(HostArt art, HostArt editGroup, int32_t& moved);
// Moves every matched art into the edit group in match order, as above. Art
// held by another matched art goes in with it, which stays whole: the member
// paths of a matched compound path (selecting a compound path selects its
// members), and the art the user selected inside a plug-in art's edit group
// (the plug-in art reads as selected then). Answers the first failing host code; the arts after it are still
// tried unless stopAtFailure is set.
HostErr MoveSelectionIntoEditGroup(const ArtMatcher& selection, HostArt editGroup, int32_t& moved,
                                   bool stopAtFailure);

// Whether the selected art lies, at any depth, in the edit group of live art
// of one of the groups (such art reads as selected while art in it is). New
// live art is made where the first selected path lies: inside stream line art
// the next update dissolves it, paths and all, and stipple art cannot take it
// for its source.
bool LiesInLiveArtOf(HostArt selected, std::initializer_list<const PluginGroupProt*> groups);

// Whether new live art made where the first selected path lies would be lost,
// inside stream line or stipple art; the user is then told why, in an alert.
bool RefusesNewArtAt(HostArt firstSelected);
