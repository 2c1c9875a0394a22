#pragma once
// Shows one picture: at its own size, centred, when it fits; stretched to the whole view
// (aspect ratio not kept) when it is wider or higher than the view.

#include <QImage>
#include <QWidget>

class TPictureView : public QWidget {
  Q_OBJECT
 public:
  explicit TPictureView(QWidget* parent = nullptr);

  // Loads a picture file; false (and an empty view) when it cannot be read.
  bool LoadFromFile(const QString& path);
  void SetImage(const QImage& image);
  void Clear();

  const QImage& Image() const { return Image_; }
  // Where the picture is drawn inside the view at its current size.
  QRect TargetRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage Image_;
};
