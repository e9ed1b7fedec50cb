// The host's point, rectangle and matrix records are read and written in place as
// Vec2, Rect and Matrix; these checks keep the two layouts in step.
#include <cstddef>
#include <type_traits>

#include "geometry/matrix.h"
#include "geometry/rect.h"
#include "geometry/vec2.h"
#include "sdk/host_types.h"

// Each field must sit at the same offset and have exactly the same declared type, so a field
// moved, renamed or changed in type on either side stops the build with a message naming both
// fields.
#define VELMAR_SAME_FIELD(Ours, Host, ourField, hostField)                          \
    static_assert(offsetof(Ours, ourField) == offsetof(Host, hostField) &&           \
                      std::is_same_v<decltype(Ours::ourField), decltype(Host::hostField)>, \
                  #Ours "::" #ourField " must match " #Host "::" #hostField)

// Equal size and alignment, standard layout and trivial copying are what the in-place reads and
// the std::bit_cast copies in host_records.h depend on; a virtual member or an extra field fails
// the build here.
#define VELMAR_SAME_RECORD(Ours, Host)                                                        \
    static_assert(sizeof(Ours) == sizeof(Host) && alignof(Ours) == alignof(Host),             \
                  #Ours " must have the layout of " #Host);                                   \
    static_assert(std::is_standard_layout_v<Ours> && std::is_trivially_copyable_v<Ours>,      \
                  #Ours " must stay a plain record")

VELMAR_SAME_RECORD(Vec2, HostPoint);
VELMAR_SAME_FIELD(Vec2, HostPoint, x, x);
VELMAR_SAME_FIELD(Vec2, HostPoint, y, y);

VELMAR_SAME_RECORD(Rect, HostRect);
VELMAR_SAME_FIELD(Rect, HostRect, left, left);
VELMAR_SAME_FIELD(Rect, HostRect, top, top);
VELMAR_SAME_FIELD(Rect, HostRect, right, right);
VELMAR_SAME_FIELD(Rect, HostRect, bottom, bottom);

// The six coefficients are checked one by one, each against the host field of the same name.
VELMAR_SAME_RECORD(Matrix, HostMatrix);
VELMAR_SAME_FIELD(Matrix, HostMatrix, a, a);
VELMAR_SAME_FIELD(Matrix, HostMatrix, b, b);
VELMAR_SAME_FIELD(Matrix, HostMatrix, c, c);
VELMAR_SAME_FIELD(Matrix, HostMatrix, d, d);
VELMAR_SAME_FIELD(Matrix, HostMatrix, tx, tx);
VELMAR_SAME_FIELD(Matrix, HostMatrix, ty, ty);
