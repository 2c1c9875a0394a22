#pragma once
// The Pictures page: the batch's pictures as a list (name, owned copy of the
// bytes) with Add, Remove, a stretched preview and "Export" in the context menu.
// Changes reach the batch record only when the window takes the page over.

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class TBatchObject;

// Shows a picture stretched to the whole widget.
class TStretchedPicture : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  // Decodes the bytes (bitmap, JPEG, GIF, PNG, icon, ...); false and an empty
  // view when they are no picture.
  bool SetPictureBytes(const QByteArray& bytes);
  void Clear();
  bool HasPicture() const { return !FImage.isNull(); }
  QSize PictureSize() const { return FImage.size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage FImage;
};

class TPicturesPage : public QWidget {
  Q_OBJECT
 public:
  struct TEntry {
    QString Name;      // file name without folder
    QByteArray Bytes;  // the picture file as added
  };

  explicit TPicturesPage(QWidget* parent = nullptr);

  // Refills the list from the record, selecting and previewing the first picture.
  void ShowBatch(const TBatchObject& record);
  // ClearPictures, then AddPicture for every entry in list order.
  void TakeOverPageEdits(TBatchObject& record) const;
  void Clear();

  // Appends files read whole; files that cannot be read are reported and skipped.
  // Returns how many were added.
  int AddFiles(const QStringList& paths);
  void AddEntry(const QString& name, const QByteArray& bytes);
  // Removes the selected entry and selects the one that now has its index.
  void RemoveSelected();
  // Writes the selected picture's bytes unchanged; false when none is selected
  // or the file could not be written.
  bool ExportSelected(const QString& path);

  const std::vector<TEntry>& Entries() const { return FEntries; }
  int SelectedIndex() const;
  void SelectIndex(int index);

  QListWidget* PictureList() const { return FList; }
  TStretchedPicture* Preview() const { return FPreview; }
  QPushButton* btnPictureLoad = nullptr;
  QPushButton* btnPictureRemove = nullptr;
  QAction* ExportAction() const { return FExport; }

  // Shows a warning. Replaced by tests.
  std::function<void(QWidget* parent, const QString& text)> Warn;

 signals:
  // Width "x" height of the picture shown, or empty.
  void pictureSizeChanged(const QString& text);

 private:
  void btnPictureLoadClick();
  void ExportClick();
  void ShowSelected();

  std::vector<TEntry> FEntries;
  QListWidget* FList = nullptr;
  TStretchedPicture* FPreview = nullptr;
  QMenu* FMenu = nullptr;
  QAction* FExport = nullptr;
};
