// Steps of the panel's tear-down shared by DestroyEngravePanel and by a
// creation that fails once the panel exists.
#pragma once

#include "sdk/host_types.h"

class VelmarPlugin;

// Destroys the tooltip window and the child dialog (giving the level-map list
// its own procedure back and taking the property "TPNL" away first), clears
// every window field of the panel's controls and deletes the background brush.
void ReleasePanelDialog(VelmarPlugin* object);

// Disposes the panel when it exists and clears it and its window; answers the
// host's result, 0 when there was no panel.
HostErr DisposeEngravePanel(VelmarPlugin* object);

// Undoes a creation that failed after the panel was made: the dialog and the
// panel go, so that the host holds no callback into the plug-in object.
void AbandonEngravePanel(VelmarPlugin* object);
