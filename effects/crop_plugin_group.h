// The crop effect's plug-in group handler: line art cut by drawn shapes, kept
// live. A crop art's edit group holds the cutting shapes (paths or compound
// paths named "M", which keep what lies inside them, or "X", which keep what
// lies outside) and the art to cut; its result group holds the cut copies. The
// art carries no plug-in data.
#pragma once

#include "shell/plugin_group.h"

class ArtMatcher;

class CropPluginGroup : public PluginGroupProt {
public:
    // "Crop" > "New": the first matched art is the shape (named "M" unless it
    // is "M" or "X", its name kept for Release); a new crop art above it takes every matched art, dash art
    // giving up its members. When nothing could be moved the command's changes
    // are undone and the answer is '!num'; a failure while the art is made
    // undoes them too and is answered.
    HostErr MakeCropArt(const ArtMatcher& matcher);

    // Rebuilds the result group: every visible path and compound path of the
    // edit group that is no shape is cut by the visible shapes, or copied
    // whole when there is none. Answers the first failure.
    HostErr Update(HostArt art) override;
};

// "Crop" > "Release": the members back above the art, as any plug-in art is
// released; a shape that New named "M" gets back the name it had before.
HostErr ReleaseCropArt(HostArt art);
