#include "host/cli/action_table.h"

namespace host {

std::vector<ActionEntry> EditActions() { return {}; }

}  // namespace host
