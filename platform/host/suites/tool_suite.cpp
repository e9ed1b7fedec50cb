#include "host/host.h"
#include "host/suites/installers.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

HostErr GetSelectedTool(HostTool* tool) {
    if (!tool) return kHostErrBadParam;
    *tool = Host::Current().selectedTool;
    return kHostOK;
}

}  // namespace

void Install(HostToolSuite& table) { table.GetSelectedTool = &GetSelectedTool; }

}  // namespace host
