// The host's undo steps and its undo history (Edit > Undo, Edit > Redo).
//
// A step begins when the user starts a command or an interaction (a flyout
// item chosen, a tool's mouse-down, a panel gesture, an edit of the host's own
// such as a move) and ends when it is over (the callback returns, the mouse
// goes up); a step begun inside another joins it. While a step is open, AI
// Undo Suite function 4 puts the document back as it was when the step began:
// art made, moved, renamed, restyled or disposed, dictionary entries, plug-in
// data and the host's updates of plug-in art run meanwhile. The step stays
// open, so an interaction may undo and redo its edit any number of times (a
// tool drag at every mouse move, a dialog's Preview before Cancel).
//
// A step that changed the document becomes an entry of the history once the
// notifications it caused are delivered (what the plug-ins changed in answer
// belongs to the step). Undo puts the document back as before the latest
// entry, redo as after it; a new entry drops the entries undone before it.
// Each open document has its history (Swap); replacing or closing the
// document in front clears its history; the oldest entries go
// when the history grows beyond its bounds.
#pragma once

#include <memory>
#include <vector>

#include "sdk/host_types.h"

namespace host {

class Document;
class Host;

class UndoSteps {
public:
    // The oldest entries are dropped beyond this many, and while the entries
    // hold more than kMaxBytes of pixels and art (the newest always stays).
    static constexpr size_t kMaxEntries = 50;
    static constexpr size_t kMaxBytes = size_t{512} << 20;

    UndoSteps();
    ~UndoSteps();
    UndoSteps(const UndoSteps&) = delete;
    UndoSteps& operator=(const UndoSteps&) = delete;

    // Opens a step on the open document, or joins the open one. Without a
    // document nothing is captured and an undo has nothing to do.
    void Begin(Host& host);
    // Closes one Begin. The outermost close ends the step; outside a call into
    // the plug-in and a delivery it is recorded at once, else when the
    // delivery after it ends (Settle).
    void End(Host& host);
    bool Open() const { return depth_ > 0; }
    // The open document was replaced or closed: the step has no way back and
    // the history is cleared.
    void DocumentReplaced();
    // Exchanges the history with another document's, as a host keeps one
    // history a document window: the window brought to the front takes its own
    // back. No step may be open in either.
    void Swap(UndoSteps& other);

    // Puts the open step's document back as it was when the step began.
    // kHostErrNoUndoStep when no step is open or its document is no longer
    // the open one.
    HostErr UndoToStepStart(Host& host);

    // Records the step that ended, when it changed the document, as the newest
    // entry of the history.
    void Settle(Host& host);

    // How many entries an undo or a redo can reach.
    size_t UndoCount() const { return done_; }
    size_t RedoCount() const { return entries_.size() - done_; }
    // Puts the document back as before the newest entry (undo) or as after the
    // entry undone last (redo). False when there is none, a step is open or
    // no document is open.
    bool Undo(Host& host);
    bool Redo(Host& host);

private:
    struct Entry {
        std::unique_ptr<Document> before;
        std::unique_ptr<Document> after;
        size_t bytes = 0;  // what the two states hold, about
    };
    void DropOldest();

    int depth_ = 0;
    std::unique_ptr<Document> start_;
    // A step that ended and waits to be recorded.
    std::unique_ptr<Document> ended_;
    std::vector<Entry> entries_;
    size_t done_ = 0;  // entries [0, done_) can be undone, the rest redone
};

// Opens a step for its life (flyout choices and other callbacks of one call).
class UserStep {
public:
    explicit UserStep(Host& host);
    ~UserStep();
    UserStep(const UserStep&) = delete;
    UserStep& operator=(const UserStep&) = delete;

private:
    Host& host_;
};

}  // namespace host
