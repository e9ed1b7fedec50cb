/*
 * Fills process-wide suite pointers from two tables of host suite names and versions, acquiring
 * each suite through the basic suite and clearing its pointer again on release. A process-wide
 * counter shares one acquisition among all loaders. The first loader constructed while the count
 * is zero acquires the basic table and then the main table, and sets the count to one only if both
 * succeed. Later loaders only increment the count. Release decrements it, and only the call that
 * takes it from one to zero returns the suites. Entries after a terminator marked
 * kOptionalSuitesMark are optional: they are acquired without failing the loader and counted per
 * loader. suites::basic must be set before the first loader is built.
 */
#include "shell/suite_loader.h"

#include <cstring>

#include "shell/result_codes.h"
#include "shell/suites.h"

// Zero means no loader holds the suites. It becomes 1 only after both tables succeed, so a failed
// first acquisition leaves it at zero and the next loader tries again.
uint16_t gSuiteAcquireCount = 0;

// For example, Access expands to {kHostAccessSuite, kHostAccessSuiteVersion, &suites::Access},
// pairing each suite with the pointer it fills.
#define VELMAR_SUITE_ENTRY(Ident) \
    { kHost##Ident##Suite, kHost##Ident##SuiteVersion, &suites::Ident }

// The row with a null name ends every walk over a table in AcquireTable, ReleaseTable and
// CountEntries.
const SuiteEntry kBasicSuiteTable[] = {
    VELMAR_SUITE_ENTRY(Access),
    VELMAR_SUITE_ENTRY(Plugins),
    VELMAR_SUITE_ENTRY(Notifier),
    VELMAR_SUITE_ENTRY(Context),
    VELMAR_SUITE_ENTRY(User),
    VELMAR_SUITE_ENTRY(FilePath),
    VELMAR_SUITE_ENTRY(Folders),
    {nullptr, 0, nullptr},
};

// Its terminator has version 0, not kOptionalSuitesMark, so this table has no optional part and
// optionalCount_ stays 0.
const SuiteEntry kMainSuiteTable[] = {
    VELMAR_SUITE_ENTRY(Art),
    VELMAR_SUITE_ENTRY(MatchingArt),
    VELMAR_SUITE_ENTRY(UnicodeString),
    VELMAR_SUITE_ENTRY(Blocks),
    VELMAR_SUITE_ENTRY(Panel),
    VELMAR_SUITE_ENTRY(Menu),
    VELMAR_SUITE_ENTRY(PanelFlyoutMenu),
    VELMAR_SUITE_ENTRY(StringFormatUtils),
    VELMAR_SUITE_ENTRY(UserInterfaceTheme),
    VELMAR_SUITE_ENTRY(Dictionary),
    VELMAR_SUITE_ENTRY(Path),
    VELMAR_SUITE_ENTRY(RealMath),
    VELMAR_SUITE_ENTRY(PathStyle),
    VELMAR_SUITE_ENTRY(TransformArt),
    VELMAR_SUITE_ENTRY(Group),
    VELMAR_SUITE_ENTRY(RealBezier),
    VELMAR_SUITE_ENTRY(Document),
    VELMAR_SUITE_ENTRY(MdMemory),
    VELMAR_SUITE_ENTRY(PluginGroup),
    VELMAR_SUITE_ENTRY(LiveEffect),
    VELMAR_SUITE_ENTRY(UIDUtils),
    VELMAR_SUITE_ENTRY(Raster),
    VELMAR_SUITE_ENTRY(Entry),
    VELMAR_SUITE_ENTRY(Placed),
    VELMAR_SUITE_ENTRY(Random),
    VELMAR_SUITE_ENTRY(Layer),
    VELMAR_SUITE_ENTRY(Tool),
    VELMAR_SUITE_ENTRY(HitTest),
    VELMAR_SUITE_ENTRY(DocumentView),
    VELMAR_SUITE_ENTRY(Annotator),
    VELMAR_SUITE_ENTRY(AnnotatorDrawer),
    VELMAR_SUITE_ENTRY(DrawArt),
    VELMAR_SUITE_ENTRY(Undo),
    VELMAR_SUITE_ENTRY(Pathfinder),
    VELMAR_SUITE_ENTRY(Gradient),
    VELMAR_SUITE_ENTRY(BeautifulStrokes),
    VELMAR_SUITE_ENTRY(Array),
    VELMAR_SUITE_ENTRY(Timer),
    VELMAR_SUITE_ENTRY(ActionManager),
    VELMAR_SUITE_ENTRY(ColorConversion),
    VELMAR_SUITE_ENTRY(ShapeConstruction),
    VELMAR_SUITE_ENTRY(Rasterize),
    VELMAR_SUITE_ENTRY(ArtSet),
    VELMAR_SUITE_ENTRY(UUID),
    VELMAR_SUITE_ENTRY(UIDREF),
    VELMAR_SUITE_ENTRY(ModalParent),
    VELMAR_SUITE_ENTRY(CursorSnap),
    VELMAR_SUITE_ENTRY(HardSoft),
    VELMAR_SUITE_ENTRY(ArtStyle),
    VELMAR_SUITE_ENTRY(Preference),
    {nullptr, 0, nullptr},
};

#undef VELMAR_SUITE_ENTRY

namespace {

// Suite pointers are written and read as bytes: the entry knows only the address.
const void* ReadPointer(const SuiteEntry& entry) {
    const void* value = nullptr;
    // Copies sizeof(void*) bytes out of the slot, so any typed suite pointer stored there is read
    // as a const void*.
    std::memcpy(&value, entry.pointer, sizeof value);
    return value;
}

void WritePointer(const SuiteEntry& entry, const void* value) { std::memcpy(entry.pointer, &value, sizeof value); }

HostErr AcquireEntry(const SuiteEntry& entry) {
    const void* suite = nullptr;
    // An answer of 0 means success. The slot is written only then, so a failed acquisition leaves
    // it as it was.
    const HostErr err = suites::basic->AcquireSuite(entry.name, entry.version, &suite);
    if (err == 0) WritePointer(entry, suite);
    return err;
}

// Acquires a table's entries up to its terminating entry; the first failure stops it.
HostErr AcquireTable(const SuiteEntry* table) {
    for (const SuiteEntry* entry = table; entry->name; ++entry) {
        // A row with a null slot is skipped but does not end the table; only a null name does.
        if (!entry->pointer) continue;
        const HostErr err = AcquireEntry(*entry);
        if (err) return err;
    }
    return 0;
}

// Releases a table's held entries; the first failure stops it.
HostErr ReleaseTable(const SuiteEntry* table) {
    for (const SuiteEntry* entry = table; entry->name; ++entry) {
        // Slots already null are skipped, so a suite whose slot was cleared is not released twice.
        if (!entry->pointer || !ReadPointer(*entry)) continue;
        const HostErr err = suites::basic->ReleaseSuite(entry->name, entry->version);
        // The slot is cleared even when the release fails. The loop then stops, so later rows stay
        // held.
        WritePointer(*entry, nullptr);
        if (err) return err;
    }
    return 0;
}

int16_t CountEntries(const SuiteEntry* table) {
    // Counts the rows before the null name: 7 for kBasicSuiteTable and 50 for kMainSuiteTable.
    int16_t count = 0;
    while (table[count].name) ++count;
    return count;
}

}  // namespace

SuiteLoader::SuiteLoader() : SuiteLoader(kBasicSuiteTable, kMainSuiteTable) {}

SuiteLoader::SuiteLoader(const SuiteEntry* basicTable, const SuiteEntry* mainTable)
    : basicTable_(basicTable), mainTable_(mainTable) {
    // A loader that joins while others hold the suites acquires nothing, and its firstError_ stays
    // 0.
    if (gSuiteAcquireCount != 0) {
        ++gSuiteAcquireCount;
    } else if (!suites::basic) {
        // Without the basic suite nothing can be acquired, and the count stays zero.
        firstError_ = kErrNoBasicSuite;
    } else {
        firstError_ = AcquireTable(basicTable_);
        if (!firstError_) firstError_ = AcquireTable(mainTable_);
        if (!firstError_) gSuiteAcquireCount = 1;
    }
    // Runs on every branch, because Release and AcquireOptionalEntries locate the optional rows
    // from this index; for kMainSuiteTable it is 50.
    firstOptional_ = CountEntries(mainTable_);
    const SuiteEntry& end = mainTable_[firstOptional_];
    // Only a terminator marked OPTS has optional rows after it, counted up to the next null name.
    if (end.version == kOptionalSuitesMark) optionalCount_ = CountEntries(&end + 1);
    // A joining loader also gets here, since its firstError_ is 0. Slots already filled are
    // skipped there, so they are not counted again.
    if (!firstError_ && optionalCount_ > 0) AcquireOptionalEntries();
}

SuiteLoader::~SuiteLoader() {
    // Any failure or exception from Release is dropped, so destruction never throws.
    try {
        Release();
    } catch (...) {
    }
}

void SuiteLoader::AcquireOptionalEntries() {
    const SuiteEntry* optional = &mainTable_[firstOptional_] + 1;
    for (int16_t i = 0; i < optionalCount_; ++i) {
        const SuiteEntry& entry = optional[i];
        // A slot that is already non-null is skipped, whether another loader or an earlier call
        // filled it, so it is neither acquired nor counted twice.
        if (!entry.pointer || ReadPointer(entry)) continue;
        // A failure is ignored; the slot stays null and a later AcquireOptional retries it.
        if (AcquireEntry(entry) == 0) ++optionalAcquired_;
    }
}

void SuiteLoader::AcquireOptional() {
    // Returns early when there are no optional rows, or when every optional row has been counted
    // as held by this loader.
    if (optionalCount_ == 0 || optionalCount_ == optionalAcquired_) return;
    AcquireOptionalEntries();
}

HostErr SuiteLoader::Release() {
    // With nothing held, the call answers 0 and the counter never wraps below zero.
    if (gSuiteAcquireCount == 0) return 0;
    // Compares the value before the decrement: a count of 3 becomes 2 and answers 0, and only a
    // count of 1 goes on to release.
    if (gSuiteAcquireCount-- != 1) return 0;
    HostErr err = ReleaseTable(basicTable_);
    if (!err) err = ReleaseTable(mainTable_);
    // If a required table fails, the optional suites stay held and optionalAcquired_ is unchanged.
    if (err) return err;
    const SuiteEntry* optional = &mainTable_[firstOptional_] + 1;
    // Stops once this loader's optional count reaches zero. Any non-null optional slot is
    // released, even one that another loader filled.
    for (int16_t i = 0; i < optionalCount_ && optionalAcquired_ > 0; ++i) {
        const SuiteEntry& entry = optional[i];
        if (!entry.pointer || !ReadPointer(entry)) continue;
        const HostErr releaseErr = suites::basic->ReleaseSuite(entry.name, entry.version);
        WritePointer(entry, nullptr);
        --optionalAcquired_;
        if (releaseErr) return releaseErr;
    }
    return 0;
}
