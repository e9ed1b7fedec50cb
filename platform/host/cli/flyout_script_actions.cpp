#include "host/cli/action_table.h"

namespace host {

std::vector<ActionEntry> FlyoutScriptActions() { return {}; }

}  // namespace host
