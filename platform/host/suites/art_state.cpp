/*
 * Answers 1 only for a non-null handle found in the open document.
 */
#include "host/suites/art_state.h"

#include "host/suites/document_access.h"

namespace host {

int32_t ValidArt(HostArt art, int32_t) { return art && FindOpenArt(art) ? 1 : 0; }

}  // namespace host
