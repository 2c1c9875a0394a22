#pragma once
// The report as pages of placed items, in inches from the page's top left corner. The
// painter and the text renderer draw the same pages; nothing here knows a device.
//
// Pages are made when a renderer asks for them, so a batch of a million readings never
// holds its reading pages in memory all at once.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

struct TReportFont {
  QString Family = QStringLiteral("Arial");
  double Size = 10;  // points
  bool Bold = false;

  QFont Font() const;
};

enum class TReportAlign { Left, Center, Right };

struct TReportItem {
  enum TKind { itText, itRule, itFrame, itImage, itRichText, itDrawing };
  TKind Kind = itText;
  QRectF Rect;  // inches; a rule runs along the top edge
  QString Text;
  TReportFont Font;
  TReportAlign Align = TReportAlign::Left;
  double PenWidth = 0.75;  // points, rules and frames
  QColor PenColor = Qt::black;
  QImage Picture;                               // Image: fitted inside Rect, centred
  std::shared_ptr<const QTextDocument> Rich;    // RichText: laid out to Rect's width, cut at its bottom
  std::function<void(QPainter&, QRectF)> Draw;  // Drawing: vectors in device pixels
};

struct TReportPage {
  std::vector<TReportItem> Items;
};

class TReportDocument {
 public:
  using TPageMaker = std::function<TReportPage()>;

  static constexpr double kPageWidth = 8.268;  // A4 portrait, inches
  static constexpr double kPageHeight = 11.69;

  QString Title;  // document information
  QString Author;

  void AddPage(TPageMaker maker) { FPages.push_back(std::move(maker)); }
  int PageCount() const { return int(FPages.size()); }
  // Page `index` from 0, with the items every page carries (header and footer).
  TReportPage Page(int index) const;
  // Adds the items of every page; `index` from 0, `count` the page count.
  void SetFrame(std::function<void(TReportPage&, int index, int count)> frame) { FFrame = std::move(frame); }

 private:
  std::vector<TPageMaker> FPages;
  std::function<void(TReportPage&, int, int)> FFrame;
};
