#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;

// The splash and about window: user lines, maker, product caption, version and build, web
// address, language tag and a status line. It only closes through RequestClose(), which fades
// it out first; a closed window deletes itself.
class TFormStart : public QDialog {
  Q_OBJECT

 public:
  enum TMode { smSplash, smAbout };
  static constexpr const char* kProductCaption = "Kelvo 7";
  static constexpr const char* kMaker = "Norvant";
  static constexpr const char* kWebAddress = "www.norvant.example";

  // The about window shows Version, Build and the OK button; the splash hides them.
  explicit TFormStart(TMode mode, QWidget* parent = nullptr);

  void SetUserLines(const QString& lines);
  // Shows major "." minor as the version and the build number as the build.
  void SetVersion(int major, int minor, int build);
  // Sets the status line and repaints it at once (start-up runs without an event loop).
  void SetStatus(const QString& text);
  QString Status() const;
  // The product caption, which start-up also gives the application as its title.
  static QString ProductCaption() { return QString::fromLatin1(kProductCaption); }

  // Fades the window out (opacity down in steps of 2 of 255, 1 ms apart), hides it, restores
  // the opacity and closes it with the result Accepted. A second request while fading is ignored.
  void RequestClose();
  bool Closing() const { return FClosing; }

  // Creates an about window owned by `owner` and shows it modally.
  static void ShowAbout(QWidget* owner, int major, int minor, int build);

  void reject() override;

 signals:
  // Emitted once the window has faded out and is closed.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FadeStep();
  void OpenWebAddress(const QString& address);

  TMode FMode;
  QLabel* FUserLines = nullptr;
  QLabel* FVersionCaption = nullptr;
  QLabel* FVersion = nullptr;
  QLabel* FBuildCaption = nullptr;
  QLabel* FBuild = nullptr;
  QLabel* FLanguage = nullptr;
  QLabel* FStatus = nullptr;
  QPushButton* FOK = nullptr;
  QTimer* FFade = nullptr;
  int FAlpha = 255;
  bool FClosing = false;
  bool FCloseAllowed = false;
  bool FDragging = false;
  QPoint FDragOffset;
};
