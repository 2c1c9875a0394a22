#pragma once
// Turns word-processor and spreadsheet documents into PDF with LibreOffice's headless
// conversion, so the preview can show them. Without `soffice` nothing is converted.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class TOfficeConverter : public QObject {
  Q_OBJECT
 public:
  explicit TOfficeConverter(QObject* parent = nullptr);
  ~TOfficeConverter() override;

  // Path of soffice (or libreoffice) on PATH, empty when not installed.
  static QString OfficeProgram();
  static bool Available() { return !OfficeProgram().isEmpty(); }

  // Starts converting `path`; a conversion still running is dropped. Ends with converted()
  // or failed(). Returns false at once when no office program is installed.
  bool Start(const QString& path);
  void Cancel();
  bool Running() const;

  // Longest a conversion may take before it is given up.
  static constexpr int kTimeoutMs = 60000;

 signals:
  void converted(const QString& sourcePath, const QString& pdfPath);
  void failed(const QString& sourcePath);

 private:
  void Finished(int exitCode, QProcess::ExitStatus status);

  std::unique_ptr<QTemporaryDir> WorkDir_;
  QProcess* Process_ = nullptr;
  QString Source_;
};
