// The host makes a newly inserted layer the current one, and the panel shows
// and edits the current layer's settings. A command that makes one of its own
// layers keeps the user's layer current.
#pragma once

#include "sdk/host_types.h"
#include "shell/suites.h"

// Remembers the current layer and makes it current again when it ends, however
// the command ends. No current layer at the start leaves the current one alone.
class KeptCurrentLayer {
public:
    KeptCurrentLayer() {
        if (suites::Layer->GetCurrentLayer(&layer_) != 0) layer_ = nullptr;
    }
    ~KeptCurrentLayer() {
        if (layer_) suites::Layer->SetCurrentLayer(layer_);
    }
    KeptCurrentLayer(const KeptCurrentLayer&) = delete;
    KeptCurrentLayer& operator=(const KeptCurrentLayer&) = delete;

private:
    HostLayer layer_ = nullptr;
};
