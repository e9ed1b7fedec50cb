// Told by the replay of the rows it has finished drawing, so that work on the
// finished rows can start while other rows are still being drawn.
#pragma once

#include <cstdint>

class RowsDrawn {
public:
    // Rows top..bottom - 1 hold what the whole list draws there and are not
    // written again by this replay. Called once per band of rows, from any thread
    // of the replay's parallel region (never calls the host).
    virtual void Drawn(int32_t top, int32_t bottom) = 0;

protected:
    ~RowsDrawn() = default;
};
