// A switch for checking incremental updates: with the environment variable
// VELMAR_PREVIEW_SOLVE_WHOLE_GRID set to 1, every update still draws only
// around what changed, but solves and writes the tones of the whole grid. The
// preview then equals a full render byte for byte whenever the drawn planes
// do, so a change the tracking missed (a line drawn where it no longer is) shows
// as a difference against a fresh render, apart from the tones a solve of the
// changed area alone leaves as they were. Slower; meant for tests and the
// session checker (tests/tools/session_diff.py).
#pragma once

inline constexpr char kSolveWholeGridVariable[] = "VELMAR_PREVIEW_SOLVE_WHOLE_GRID";

// Whether the variable is set to 1; read once per loaded module.
bool SolvesWholeGrid();
