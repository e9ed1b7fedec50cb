// The Engrave Panel: a floating host panel "Engrave Panel" holding the child
// dialog of the current layer's settings and the flyout menu of the commands,
// shown and hidden by an item of the host's Window menu.
#pragma once

#include "sdk/host_types.h"

class VelmarPlugin;

// The Window menu item "Engrave Panel" in "Tool Palettes", reading string 100;
// answers the host's result.
HostErr AddEngravePanelMenuItem(VelmarPlugin* object);

// Builds the flyout menu when there is none, creates the panel with the plug-in
// object as its user data, shows it, registers its callbacks, sets its icon,
// creates the child dialog in the panel's window and fits the panel to it.
// Answers the first non-zero host result, or 'rsrc' when the dialog's template
// is missing or unusable. Once the panel exists, a failure disposes it again
// (with the child dialog), so that no callback of the panel can reach the
// plug-in object after a failed start-up has deleted it.
HostErr CreateEngravePanel(VelmarPlugin* object);

// Tears the panel down: the child dialog and its brush, then the panel, then
// the flyout's submenus and its root, each disposed once, after whatever still
// uses it. Answers the last disposal's result (0 when there was nothing).
HostErr DestroyEngravePanel(VelmarPlugin* object);
