/*
 * Writes what the plug-in registered with the host as a text report: its name, then notifiers,
 * plug-in groups, annotators, menu items and panels. Each kind gets a count line followed by one
 * indented, quoted line per record. InOrder gathers each table's records and sorts them by their
 * order field.
 */
#include "host/cli/registration_report.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <vector>

#include "host/host.h"
#include "host/text.h"

namespace host {

namespace {

// Collects pointers to the table's records rather than copies, so the result is only a view onto
// the table.
template <class Record>
std::vector<const Record*> InOrder(const HandleTable<Record>& table) {
    std::vector<const Record*> records;
    table.ForEach([&](const Record& r) { records.push_back(&r); });
    // std::sort is not stable, so records sharing an order value come out in no fixed order among
    // themselves.
    std::sort(records.begin(), records.end(), [](const Record* a, const Record* b) { return a->order < b->order; });
    return records;
}

}  // namespace

void WriteRegistrationReport(const Host& host, std::ostream& out) {
    out << "plug-in name: " << host.pluginName << "\n";
    const auto notifiers = InOrder(host.notifiers);
    out << "notifiers: " << notifiers.size() << "\n";
    for (const NotifierRecord* n : notifiers) out << "  \"" << n->name << "\" of type \"" << n->type << "\"\n";
    const auto groups = InOrder(host.pluginGroups);
    out << "plug-in groups: " << groups.size() << "\n";
    // Options print in hex, and std::dec switches back so that later counts and the caller's
    // stream print in decimal.
    for (const PluginGroupRecord* g : groups)
        out << "  \"" << g->name << "\" \"" << g->description << "\" options 0x" << std::hex << g->options
            << std::dec << "\n";
    const auto annotators = InOrder(host.annotators);
    out << "annotators: " << annotators.size() << "\n";
    for (const AnnotatorRecord* a : annotators)
        out << "  \"" << a->name << "\" " << (a->active ? "active" : "inactive") << "\n";
    const auto items = InOrder(host.menuItems);
    out << "menu items: " << items.size() << "\n";
    // Menu item text, like panel titles, is held as UTF-16 and converted to UTF-8 for the stream.
    for (const MenuItemRecord* m : items)
        out << "  \"" << m->name << "\" in \"" << m->group << "\": \"" << Utf16ToUtf8(m->text) << "\"\n";
    const auto panels = InOrder(host.panels);
    out << "panels: " << panels.size() << "\n";
    for (const PanelRecord* p : panels)
        out << "  \"" << p->id << "\" \"" << Utf16ToUtf8(p->title) << "\" " << (p->shown ? "shown" : "hidden") << "\n";
}

}  // namespace host
