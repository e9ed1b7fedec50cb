// AI Annotator Suite function 7, installed by the annotator suite.
#pragma once

#include "sdk/host_types.h"

namespace host {

HostErr InvalidateAnnotationRect(const HostRect* pixels);

}  // namespace host
