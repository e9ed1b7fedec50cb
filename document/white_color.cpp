#include "document/white_color.h"

// Comparisons with NaN are false, so a NaN component is never white.
bool IsWhiteColor(const HostColor& color) {
    const double* c = color.components;
    switch (color.kind) {
        case kHostColorGray:
            return c[0] == 0.0;
        case kHostColorCMYK:
            return c[0] == 0.0 && c[1] == 0.0 && c[2] == 0.0 && c[3] == 0.0;
        case kHostColorRGB:
            return c[0] == 1.0 && c[1] == 1.0 && c[2] == 1.0;
        default:
            return false;
    }
}
