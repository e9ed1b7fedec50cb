#include "host/cli/action_table.h"

namespace host {

std::vector<ActionEntry> PanelScriptActions() { return {}; }

}  // namespace host
