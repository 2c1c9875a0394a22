#pragma once
// Where the main window goes on the screen it opens on: wholly inside the screen's free area
// (without panels and docks), never larger than it.

#include <QRect>

class QWidget;

// The outer rectangle `frame` moved (and shrunk where needed) into `available`; centred in it when
// `centre` is set.
QRect FitOnScreen(const QRect& frame, const QRect& available, bool centre);

// The free area of the screen that holds the centre of `frame` (the primary screen when none does).
QRect AvailableGeometryAt(const QRect& frame);

// Moves and shrinks a shown top-level window, its real frame included, into the free area of its
// screen (into its middle when `centre` is set). Maximised and minimised windows are left alone.
void KeepOnScreen(QWidget& window, bool centre = false);
