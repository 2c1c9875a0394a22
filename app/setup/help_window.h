#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

// A small help viewer: the language's help page with back, forward and contents buttons.
// Links to other sites open in the desktop's browser.
class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWindow(const QString& helpFile, QWidget* parent = nullptr);
  // Shows the topic of a context number ("#ctx" + number in the page); the contents when the
  // page has no such topic.
  void ShowContext(int context);
  QTextBrowser* Browser() const { return FBrowser; }

 private:
  void AnchorClicked(const QUrl& url);

  QUrl FFile;
  QTextBrowser* FBrowser = nullptr;
};
