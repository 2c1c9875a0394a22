#pragma once
// The pictures of the gauge tree and panel: the tree's image numbers (batch, directory closed and
// open, gauge by port kind) with the empty-batch and cancelled overlays, and the gauge picture by
// model family.

#include <QIcon>
#include <QPixmap>

class QStyle;

QIcon GaugeTreeIcon(const QStyle* style, int image, int overlay);
QPixmap GaugePicture(int family, int size);
