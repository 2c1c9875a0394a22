#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect FitOnScreen(const QRect& frame, const QRect& available, bool centre)
{
  if (!available.isValid())
    return frame;
  const int width = std::min(frame.width(), available.width());
  const int height = std::min(frame.height(), available.height());
  QRect fitted(0, 0, width, height);
  if (centre) {
    fitted.moveCenter(available.center());
  } else {
    fitted.moveLeft(std::clamp(frame.left(), available.left(), available.right() - width + 1));
    fitted.moveTop(std::clamp(frame.top(), available.top(), available.bottom() - height + 1));
  }
  return fitted;
}

QRect AvailableGeometryAt(const QRect& frame)
{
  const QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void KeepOnScreen(QWidget& window, bool centre)
{
  if (!window.isVisible() || window.isMaximized() || window.isMinimized() || window.isFullScreen())
    return;
  const QRect frame = window.frameGeometry();
  const QScreen* screen = window.screen();
  const QRect available = screen ? screen->availableGeometry() : AvailableGeometryAt(frame);
  const QRect fitted = FitOnScreen(frame, available, centre);
  if (fitted == frame)
    return;
  const QSize margins = frame.size() - window.geometry().size();
  window.resize(fitted.size() - margins);
  window.move(fitted.topLeft());
}
