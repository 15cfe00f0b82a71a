#pragma once
class QMdiSubWindow;

namespace wb::shell {

// Keeps an MDI frame within its area: shrunk to the area where it is larger, moved back in where
// it reaches past the area's right or bottom edge. A frame outside an area stays as it is.
void keepWithinArea(QMdiSubWindow& frame);

} // namespace wb::shell
