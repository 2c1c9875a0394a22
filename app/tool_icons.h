#pragma once
// Icons of the main window's tool bar that the desktop theme may not have, and a
// disabled look that shows on icons that are grey already.

#include <QIcon>

// A printer (paper above a body with a paper slot), drawn for any size.
QIcon PrinterIcon();
// A text page (a sheet with a folded corner and lines of text), drawn for any size: the style's
// own file icon is a grey outline that looks disabled.
QIcon TextDocumentIcon();
// `icon` with its disabled pixmaps faded to a third, so a disabled button looks disabled
// even when the icon's normal pixmaps carry little colour.
QIcon WithFadedDisabled(const QIcon& icon);
