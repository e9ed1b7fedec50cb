// Zooming and scrolling the document's window, as the user does: the host's
// setters of the view. Each delivers the view-changed notification (with
// whatever else changed) unless a call into the plug-in is running, which
// then delivers it when it ends.
#pragma once

namespace host {

class Host;

// Multiplies the zoom by the factor. False, and nothing changes, without a
// document or when the zoom would not be a positive finite number.
bool ZoomView(Host& host, double factor);
// Moves the window's centre by (dx, dy) document points, y up. False, and
// nothing changes, without a document or when the centre would not be finite.
bool ScrollView(Host& host, double dx, double dy);

}  // namespace host
