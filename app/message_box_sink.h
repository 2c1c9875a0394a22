#pragma once
// Shows the core libraries' messages as message boxes of the main window.

#include <QPointer>
#include <QWidget>

#include "batch/message_sink.h"

class TMessageBoxSink : public TMessageSink {
 public:
  explicit TMessageBoxSink(QWidget* parent = nullptr) : FParent(parent) {}
  void Report(TMessageSeverity severity, std::string_view text) override;

 private:
  QPointer<QWidget> FParent;
};
