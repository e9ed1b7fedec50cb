// "Set Lines Cap Shape" and "Deset Lines Cap Shape": the line-cap token at the
// selected ends of the selected lines.
#pragma once

#include "document/cap_token.h"
#include "sdk/host_types.h"

// Which ends of a line the user chose.
struct ChosenEnds {
    bool head = false;
    bool tail = false;
};

// Asks for a cap ("set cap shape", offering the cap of the first chosen end
// that has one, else round of length 0) and writes it at the chosen ends of
// every selected open line. Answers the first failing
// write, else 0; 0 when the dialog is not answered with OK.
HostErr SetLinesCapShape();
// Takes the cap away at the chosen ends of every selected open line, so the
// layer's default caps apply there. Answers the first failing write, else 0.
HostErr ClearLinesCapShape();

// The ends of the line the user chose: both when the whole path is selected,
// else those whose end anchor is selected. None for a closed path or one with
// fewer than two anchors.
ChosenEnds ChosenEndsOf(HostArt path);
// Writes the cap at the chosen ends; the other end keeps the cap it has. A cap
// without shape takes the chosen ends' caps away, and a token left without
// any cap is removed from the name, the rest of the name kept (a name that was
// only the token becomes the default name). Answers the host's code.
HostErr ApplyCapToEnds(HostArt path, const CapEnd& cap, ChosenEnds ends);
