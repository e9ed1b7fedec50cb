// The modal loop's side of the user actions: each modal dialog takes the next
// queued block of actions and plays it, one action at a time, between the
// messages it dispatches. Internal to platform/win32.
#pragma once

#include <string>

#include "win32/windows.h"

namespace win32 {

struct ModalFrame;

// Starts playing for a modal dialog that is about to run its loop: takes the
// next queued block (none may be left).
ModalFrame* BeginModalFrame(HWND dialog, std::u16string templateName);
// Runs the frame's next action; false when none is left.
bool RunNextAction(ModalFrame* frame);
// The block ran dry while the dialog was still open: reported.
void NoteRanDry(ModalFrame* frame);
// The dialog ended with the result; the frame is gone afterwards.
void EndModalFrame(ModalFrame* frame, INT_PTR result);
// The dialog of the innermost running modal loop, or null.
HWND InnermostModalDialog();

// Dispatches one posted message (through IsDialogMessageW when it is for the
// innermost modal dialog); false when none is waiting.
bool PumpOnePostedMessage();
// Dispatches posted messages until none is waiting.
void PumpPostedMessages();

// Adds a line to the reports that tests and scripts read.
void Report(std::string text);

}  // namespace win32
