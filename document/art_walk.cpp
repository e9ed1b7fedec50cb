#include "document/art_walk.h"

#include "geometry/art_geometry.h"
#include "shell/suites.h"

namespace {

// Pushes the children of parent so that popping yields them in the walk's order:
// last to first for a non-zero order (visited first to last), else first to last.
template <class Stack, class MakeEntry>
void PushChildren(Stack& stack, int32_t order, HostArt parent, MakeEntry make) {
    ForEachChildArt(order == 0, parent, [&](HostArt& child) {
        stack.Push(make(child));
        return true;
    });
}

int16_t ArtType(HostArt art) {
    int16_t type = 0;  // a failing read leaves a leaf
    suites::Art->GetArtType(art, &type);
    return type;
}

HostArt EditArt(HostArt pluginArt) {
    HostArt edit = nullptr;
    suites::PluginGroup->GetPluginArtEditArt(pluginArt, &edit);
    return edit;
}

HostArt ResultArt(HostArt pluginArt) {
    HostArt result = nullptr;
    suites::PluginGroup->GetPluginArtResultArt(pluginArt, &result);
    return result;
}

// The art whose children WalkArtTree enters after a visit answered `flags`, or null.
HostArt EnteredArt(HostArt art, int16_t type, ArtWalkFlags flags) {
    if (type == kHostArtGroup) return flags & kArtWalkEnterGroup ? art : nullptr;
    if (type == kHostArtCompoundPath) return flags & kArtWalkEnterCompound ? art : nullptr;
    if (type == kHostArtPlugin) {
        if (flags & kArtWalkEnterResult) return ResultArt(art);
        if (flags & kArtWalkEnterEdit) return EditArt(art);
    }
    return nullptr;
}

constexpr ArtWalkFlags kEnterAny = kArtWalkEnterGroup | kArtWalkEnterEdit | kArtWalkEnterResult;
constexpr ArtWalkFlags kKeepAny = kEnterAny | kArtWalkEnterCompound | kArtWalkKeepForExit;

// After an entry visit answered `flags` (with a kept flag): pushes the plug-in
// art's result art with 0x08, then the children of the art, or of a plug-in
// art's edit art, with any of 0x01, 0x04, 0x08.
void PushEntered(ArtVisitStack& stack, int32_t order, HostArt art, ArtWalkFlags flags) {
    if (!(flags & kEnterAny)) return;
    const int16_t type = ArtType(art);
    const auto pending = [](HostArt child) { return ArtVisit{child, 1}; };
    if (type == kHostArtPlugin) {
        if (flags & kArtWalkEnterResult) {
            if (const HostArt result = ResultArt(art)) stack.Push(pending(result));
        }
        if (const HostArt edit = EditArt(art)) PushChildren(stack, order, edit, pending);
        return;
    }
    PushChildren(stack, order, art, pending);
}

}  // namespace

uint16_t WalkArtTree(int32_t order, HostArt start, const ArtWalkVisitor& visitor) {
    if (!start) return kArtWalkGoOn;
    ArtStack stack;
    stack.Push(start);
    while (stack.count > 0) {
        const HostArt art = stack.Pop();
        const int16_t type = ArtType(art);
        HostArt visited = art;
        const ArtWalkFlags flags = visitor(visited);
        if (!(flags & kArtWalkGoOn)) return 0;
        if (const HostArt entered = EnteredArt(art, type, flags))
            PushChildren(stack, order, entered, [](HostArt child) { return child; });
    }
    return kArtWalkGoOn;
}

uint16_t WalkArtTreePrePost(int32_t order, HostArt start, const ArtWalkVisitor& entry, const ArtWalkVisitor& exit) {
    if (!start) return kArtWalkGoOn;
    ArtVisitStack stack;
    stack.Push({start, 1});
    while (stack.count > 0) {
        const int32_t top = stack.count - 1;
        const HostArt art = stack[top].art;
        HostArt visited = art;
        if (!stack[top].pending) {
            stack.Pop();
            if (!(exit(visited) & kArtWalkGoOn)) return 0;
            continue;
        }
        const ArtWalkFlags flags = entry(visited);
        if (!(flags & kArtWalkGoOn)) return 0;
        if (!(flags & kKeepAny)) {
            stack.Pop();
            continue;
        }
        stack[top].pending = 0;
        PushEntered(stack, order, art, flags);
    }
    return kArtWalkGoOn;
}

bool IsHiddenArt(HostArt art) {
    int32_t hidden = 0;
    return suites::Art->GetArtUserAttr(art, kHostArtHidden, &hidden) == 0 && hidden != 0;
}
