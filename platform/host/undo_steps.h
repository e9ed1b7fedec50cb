// The host's undo steps. A step begins when the user starts a command or an
// interaction (a flyout item chosen, a tool's mouse-down) and ends when it is
// over (the callback returns, the mouse goes up); a step begun inside another
// joins it. While a step is open, AI Undo Suite function 4 puts the document
// back as it was when the step began: art made, moved, renamed, restyled or
// disposed, dictionary entries, plug-in data and the host's updates of
// plug-in art run meanwhile. The step stays open, so an interaction may undo
// and redo its edit any number of times (a tool drag at every mouse move, a
// dialog's Preview before Cancel).
#pragma once

#include <memory>

#include "sdk/host_types.h"

namespace host {

class Document;
class Host;

class UndoSteps {
public:
    UndoSteps();
    ~UndoSteps();
    UndoSteps(const UndoSteps&) = delete;
    UndoSteps& operator=(const UndoSteps&) = delete;

    // Opens a step on the open document, or joins the open one. Without a
    // document nothing is captured and an undo has nothing to do.
    void Begin(Host& host);
    // Closes one Begin; the outermost close ends the step.
    void End();
    bool Open() const { return depth_ > 0; }
    // The open document was replaced or closed: the step has no way back.
    void DocumentReplaced();

    // Puts the open step's document back as it was when the step began.
    // kHostErrNoUndoStep when no step is open or its document is no longer
    // the open one.
    HostErr UndoToStepStart(Host& host);

private:
    int depth_ = 0;
    std::unique_ptr<Document> start_;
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
