#include "app/pictures_page.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QVBoxLayout>

#include "batch/batch_object.h"
#include "batch/cp1252.h"

bool TStretchedPicture::SetPictureBytes(const QByteArray& bytes)
{
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  FImage = reader.read();
  update();
  return !FImage.isNull();
}

void TStretchedPicture::Clear()
{
  FImage = QImage();
  update();
}

void TStretchedPicture::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), palette().base());
  if (!FImage.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), FImage);
  }
}

TPicturesPage::TPicturesPage(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("Pictures"));
  Warn = [](QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QApplication::applicationDisplayName(), text);
  };
  auto* layout = new QHBoxLayout(this);
  auto* splitter = new QSplitter(Qt::Horizontal, this);

  auto* left = new QWidget(splitter);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  FList = new QListWidget(left);
  FList->setObjectName(QStringLiteral("PictureList"));
  FList->setContextMenuPolicy(Qt::CustomContextMenu);
  leftLayout->addWidget(FList, 1);
  auto* buttons = new QHBoxLayout;
  btnPictureLoad = new QPushButton(tr("Add"), left);
  btnPictureRemove = new QPushButton(tr("Remove"), left);
  buttons->addWidget(btnPictureLoad);
  buttons->addWidget(btnPictureRemove);
  leftLayout->addLayout(buttons);

  FPreview = new TStretchedPicture(splitter);
  FPreview->setObjectName(QStringLiteral("PicturePreview"));
  FPreview->setContextMenuPolicy(Qt::CustomContextMenu);
  FPreview->setMinimumSize(100, 100);
  splitter->addWidget(left);
  splitter->addWidget(FPreview);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({200, 600});
  layout->addWidget(splitter);

  FMenu = new QMenu(this);
  FExport = FMenu->addAction(tr("Export"));
  connect(FExport, &QAction::triggered, this, &TPicturesPage::ExportClick);
  const auto popup = [this](QWidget* source, const QPoint& at) {
    if (SelectedIndex() >= 0)
      FMenu->popup(source->mapToGlobal(at));
  };
  connect(FList, &QWidget::customContextMenuRequested, this,
          [this, popup](const QPoint& at) { popup(FList->viewport(), at); });
  connect(FPreview, &QWidget::customContextMenuRequested, this,
          [this, popup](const QPoint& at) { popup(FPreview, at); });

  connect(btnPictureLoad, &QPushButton::clicked, this, &TPicturesPage::btnPictureLoadClick);
  connect(btnPictureRemove, &QPushButton::clicked, this, &TPicturesPage::RemoveSelected);
  connect(FList, &QListWidget::currentRowChanged, this, &TPicturesPage::ShowSelected);
}

void TPicturesPage::ShowBatch(const TBatchObject& record)
{
  Clear();
  for (const TBatchPicture& picture : record.Pictures)
    AddEntry(QString::fromStdString(Cp1252ToUtf8(picture.Name)),
             QByteArray(picture.Content.data(), static_cast<qsizetype>(picture.Content.size())));
  SelectIndex(FEntries.empty() ? -1 : 0);
}

void TPicturesPage::TakeOverPageEdits(TBatchObject& record) const
{
  record.ClearPictures();
  for (const TEntry& entry : FEntries)
    record.AddPicture(Utf8ToCp1252(entry.Name.toStdString()),
                      std::string_view(entry.Bytes.constData(), static_cast<std::size_t>(entry.Bytes.size())));
}

void TPicturesPage::Clear()
{
  const QSignalBlocker block(FList);
  FList->clear();
  FEntries.clear();
  FPreview->Clear();
  emit pictureSizeChanged(QString());
}

int TPicturesPage::AddFiles(const QStringList& paths)
{
  int added = 0;
  for (const QString& path : paths) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      Warn(this, tr("Cannot read the file %1.").arg(QDir::toNativeSeparators(path)));
      continue;
    }
    AddEntry(QFileInfo(path).fileName(), file.readAll());
    ++added;
  }
  return added;
}

void TPicturesPage::AddEntry(const QString& name, const QByteArray& bytes)
{
  FEntries.push_back(TEntry{name, bytes});
  const QSignalBlocker block(FList);
  FList->addItem(name);
}

int TPicturesPage::SelectedIndex() const
{
  return FList->currentRow();
}

void TPicturesPage::SelectIndex(int index)
{
  if (index < 0 || index >= static_cast<int>(FEntries.size()))
    index = -1;
  {
    const QSignalBlocker block(FList);
    FList->setCurrentRow(index);
    if (index < 0)
      FList->clearSelection();
  }
  ShowSelected();
}

void TPicturesPage::RemoveSelected()
{
  const int index = SelectedIndex();
  if (index < 0 || index >= static_cast<int>(FEntries.size()))
    return;
  FEntries.erase(FEntries.begin() + index);
  {
    const QSignalBlocker block(FList);
    delete FList->takeItem(index);
  }
  SelectIndex(index);
}

bool TPicturesPage::ExportSelected(const QString& path)
{
  const int index = SelectedIndex();
  if (index < 0 || index >= static_cast<int>(FEntries.size()))
    return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  const QByteArray& bytes = FEntries[static_cast<std::size_t>(index)].Bytes;
  if (file.write(bytes) != bytes.size())
    return false;
  return file.commit();
}

void TPicturesPage::btnPictureLoadClick()
{
  const QStringList paths = QFileDialog::getOpenFileNames(this, tr("Add"));
  if (paths.isEmpty())
    return;
  const int before = static_cast<int>(FEntries.size());
  if (AddFiles(paths) > 0 && SelectedIndex() < 0)
    SelectIndex(before);
}

void TPicturesPage::ExportClick()
{
  const int index = SelectedIndex();
  if (index < 0)
    return;
  const QString path = QFileDialog::getSaveFileName(this, tr("Export"), FEntries[static_cast<std::size_t>(index)].Name);
  if (path.isEmpty())
    return;
  if (!ExportSelected(path))
    Warn(this, tr("Cannot write the file %1.").arg(QDir::toNativeSeparators(path)));
}

void TPicturesPage::ShowSelected()
{
  const int index = SelectedIndex();
  if (index < 0 || index >= static_cast<int>(FEntries.size())) {
    FPreview->Clear();
    emit pictureSizeChanged(QString());
    return;
  }
  if (FPreview->SetPictureBytes(FEntries[static_cast<std::size_t>(index)].Bytes)) {
    const QSize size = FPreview->PictureSize();
    emit pictureSizeChanged(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
  } else {
    emit pictureSizeChanged(QString());
  }
}
