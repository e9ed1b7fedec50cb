// Result codes the host answers. The plug-in's own codes live with the plug-in.
#pragma once

#include "sdk/host_types.h"

constexpr HostErr kHostOK = 0;
// A suite or version the host does not offer.
constexpr HostErr kHostErrNoSuite = HostFourCC('S', '!', 'F', 'd');
// A function slot of a suite that this host does not implement.
constexpr HostErr kHostErrNotBuilt = HostFourCC('!', 'I', 'm', 'p');
// A bad argument: null where a value is needed, an index out of range.
constexpr HostErr kHostErrBadParam = HostFourCC('P', 'A', 'R', 'M');
// A handle the host does not know, or one that was disposed.
constexpr HostErr kHostErrBadHandle = HostFourCC('!', 'H', 'n', 'd');
// The host is out of memory.
constexpr HostErr kHostErrNoMemory = HostFourCC('!', 'M', 'E', 'M');
// An entry, art or object was not found.
constexpr HostErr kHostErrNotFound = HostFourCC('!', 'F', 'n', 'd');
// A value of another kind than asked for (a dictionary entry, an art type).
constexpr HostErr kHostErrWrongType = HostFourCC('T', 'y', 'p', '?');
// The text holds no number (String Format Utils).
constexpr HostErr kHostErrNotANumber = HostFourCC('N', 'F', '!', 'P');
// No document is open.
constexpr HostErr kHostErrNoDocument = HostFourCC('N', 'o', 'D', 'c');
// A second start-up of a module that is started.
constexpr HostErr kHostErrAlreadyStarted = HostFourCC('S', 't', 'r', 't');
// No undo step is open: no command or interaction of the user is running.
constexpr HostErr kHostErrNoUndoStep = HostFourCC('!', 'U', 'n', 'd');
