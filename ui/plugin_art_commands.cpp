/*
 * Runs commands on the selected plug-in art. Each function collects the document's selected
 * plug-in art into a fresh ArtMatcher through CollectSelected and walks the matches in order.
 * Depending on the function, it edits the first art the group owns, applies an operation to every
 * owned one, or releases the first art no group claims.
 */
#include "ui/plugin_art_commands.h"

#include <cassert>

#include "shell/art_matcher.h"
#include "shell/plugin_group.h"
#include "shell/suites.h"
#include "ui/selected_art.h"

void EditPluginArtParameters(VelmarPlugin*, PluginGroupProt& group) {
    ArtMatcher pluginArt;
    CollectSelected(pluginArt, kSelectedPluginArt);
    // A failed collection leaves no matches, so the loop does nothing.
    for (int32_t i = 0; i < pluginArt.Count(); ++i) {
        if (group.OwnsArt(pluginArt.At(i))) {
            group.Edit(pluginArt.At(i));
            return;
        }
    }
}

void ForEachSelectedPluginArt(VelmarPlugin*, PluginGroupProt& group, PluginArtOperation operation) {
    assert(operation);
    ArtMatcher pluginArt;
    CollectSelected(pluginArt, kSelectedPluginArt);
    for (int32_t i = 0; i < pluginArt.Count(); ++i)
        if (group.OwnsArt(pluginArt.At(i))) operation(pluginArt.At(i));
}

void ReleaseUnknownPluginArt() {
    ArtMatcher pluginArt;
    CollectSelected(pluginArt, kSelectedPluginArt);
    for (int32_t i = 0; i < pluginArt.Count(); ++i) {
        HostPluginGroup owner = nullptr;
        // Art is released only when the query succeeds and answers no group; a failing query skips
        // the art.
        if (suites::PluginGroup->GetPluginArtGroup(pluginArt.At(i), &owner) == 0 && !owner) {
            ReleasePluginArt(pluginArt.At(i));
            return;
        }
    }
}
