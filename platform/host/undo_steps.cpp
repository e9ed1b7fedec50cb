#include "host/undo_steps.h"

#include <new>

#include "host/host.h"
#include "host/model/document.h"
#include "sdk/result_codes.h"

namespace host {

UndoSteps::UndoSteps() = default;
UndoSteps::~UndoSteps() = default;

void UndoSteps::Begin(Host& host) {
    if (depth_++ > 0) return;
    const Document* document = host.CurrentDocument();
    try {
        start_ = document ? document->CaptureState() : nullptr;
    } catch (const std::bad_alloc&) {
        start_.reset();  // the step runs without a way back: an undo answers an error
    }
}

void UndoSteps::End() {
    if (depth_ == 0 || --depth_ > 0) return;
    start_.reset();
}

void UndoSteps::DocumentReplaced() { start_.reset(); }

HostErr UndoSteps::UndoToStepStart(Host& host) {
    Document* document = host.CurrentDocument();
    if (depth_ == 0 || !start_ || !document) return kHostErrNoUndoStep;
    document->RestoreState(*start_);
    return kHostOK;
}

UserStep::UserStep(Host& host) : host_(host) { host_.undoSteps.Begin(host_); }

UserStep::~UserStep() { host_.undoSteps.End(); }

}  // namespace host
