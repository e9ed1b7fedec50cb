/*
 * Records the document's undo history as pairs of captured document states. Begin and End nest by
 * depth; only the outermost Begin captures the start state, and only the outermost End hands it to
 * ended_. Settle then captures the document after the step, drops the step when nothing differs,
 * cuts off redo entries and appends the pair; it runs at End when no plug-in call or delivery is
 * under way, otherwise at the next Begin, Undo or Redo. Undo and Redo restore the before or after
 * state around done_, the count of entries currently applied.
 */
#include "host/undo_steps.h"

#include <cassert>
#include <new>
#include <utility>

#include "host/host.h"
#include "host/model/document.h"
#include "host/model/document_compare.h"
#include "sdk/result_codes.h"

namespace host {

namespace {

// About what a captured state holds: its pixels, anchors and plug-in data, and
// a little for every art.
size_t StateBytes(const Document& state) {
    // Example: a path of 4 anchors adds 256 plus 4 * sizeof(Anchor); only an estimate, used
    // against kMaxBytes.
    constexpr size_t kPerArt = 256;
    size_t bytes = 0;
    state.ForEachArt([&](const Art& art) {
        bytes += kPerArt;
        if (const RasterData* raster = art.Raster()) bytes += raster->pixels.size();
        if (const PathData* path = art.Path()) bytes += path->anchors.size() * sizeof(Anchor);
        if (const PluginArtData* plugin = art.Plugin()) bytes += plugin->data.size();
    });
    return bytes;
}

}  // namespace

UndoSteps::UndoSteps() = default;
UndoSteps::~UndoSteps() = default;

void UndoSteps::Begin(Host& host) {
    // Nested Begins only raise the depth; settling first records the previous step before this
    // one's start is captured.
    if (depth_++ > 0) return;
    Settle(host);
    const Document* document = host.CurrentDocument();
    try {
        start_ = document ? document->CaptureState() : nullptr;
    } catch (const std::bad_alloc&) {
        start_.reset();  // the step runs without a way back: an undo answers an error
    }
}

void UndoSteps::End(Host& host) {
    if (depth_ == 0 || --depth_ > 0) return;
    // Ended_ takes the start state even when it is null, and Settle then records nothing for this
    // step.
    ended_ = std::move(start_);
    // While a plug-in call or notification delivery runs, settling waits for the next Begin, Undo
    // or Redo.
    if (host.pluginCallDepth == 0 && !host.delivering) Settle(host);
}

// All held states belong to the old document, so the history starts empty; depth_ is kept so an
// open step still ends in balance.
void UndoSteps::DocumentReplaced() {
    start_.reset();
    ended_.reset();
    entries_.clear();
    done_ = 0;
}

void UndoSteps::Swap(UndoSteps& other) {
    // Only closed steps can be swapped; each object keeps its own depth.
    assert(depth_ == 0 && other.depth_ == 0);
    std::swap(start_, other.start_);
    std::swap(ended_, other.ended_);
    std::swap(entries_, other.entries_);
    std::swap(done_, other.done_);
}

HostErr UndoSteps::UndoToStepStart(Host& host) {
    Document* document = host.CurrentDocument();
    // Works only inside an open step and restores its start; the step stays open, so later edits
    // still belong to it.
    if (depth_ == 0 || !start_ || !document) return kHostErrNoUndoStep;
    document->RestoreState(*start_);
    return kHostOK;
}

void UndoSteps::Settle(Host& host) {
    if (!ended_) return;
    // Ended_ is emptied first, so a failure below cannot record the same step twice.
    std::unique_ptr<Document> before = std::move(ended_);
    const Document* document = host.CurrentDocument();
    if (!document) return;
    try {
        // Compared as captured: a capture reads the counters a restore left.
        Entry entry{std::move(before), document->CaptureState(), 0};
        if (FirstDifference(*entry.before, *entry.after).empty()) return;
        entry.bytes = StateBytes(*entry.before) + StateBytes(*entry.after);
        // A new step drops the undone entries past done_, so their redo is lost.
        entries_.resize(done_);
        entries_.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        return;  // the step goes unrecorded; the history before it stays
    }
    done_ = entries_.size();
    DropOldest();
}

void UndoSteps::DropOldest() {
    size_t bytes = 0;
    for (const Entry& entry : entries_) bytes += entry.bytes;
    // The newest entry is always kept, even when it alone is above kMaxBytes.
    while (entries_.size() > 1 && (entries_.size() > kMaxEntries || bytes > kMaxBytes)) {
        bytes -= entries_.front().bytes;
        entries_.erase(entries_.begin());
        --done_;
    }
    assert(done_ == entries_.size());
}

bool UndoSteps::Undo(Host& host) {
    Settle(host);
    Document* document = host.CurrentDocument();
    // Undo and Redo refuse while a step is open.
    if (depth_ > 0 || done_ == 0 || !document) return false;
    document->RestoreState(*entries_[done_ - 1].before);
    --done_;
    return true;
}

bool UndoSteps::Redo(Host& host) {
    Settle(host);
    Document* document = host.CurrentDocument();
    if (depth_ > 0 || done_ == entries_.size() || !document) return false;
    document->RestoreState(*entries_[done_].after);
    ++done_;
    return true;
}

// UserStep brackets a scope: Begin in the constructor, End in the destructor.
UserStep::UserStep(Host& host) : host_(host) { host_.undoSteps.Begin(host_); }

UserStep::~UserStep() { host_.undoSteps.End(host_); }

}  // namespace host
