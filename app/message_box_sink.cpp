#include "app/message_box_sink.h"

#include <QApplication>
#include <QMessageBox>

void TMessageBoxSink::Report(TMessageSeverity severity, std::string_view text)
{
  const QString message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const QString title = QApplication::applicationDisplayName();
  switch (severity) {
    case TMessageSeverity::Info:
      QMessageBox::information(FParent, title, message);
      break;
    case TMessageSeverity::Warning:
      QMessageBox::warning(FParent, title, message);
      break;
    case TMessageSeverity::Error:
      QMessageBox::critical(FParent, title, message);
      break;
  }
}
