#pragma once

#include <QObject>
#include <QTemporaryDir>

// The report's pages, items, pictures and its text and page renderings.
class TReportTest : public QObject {
  Q_OBJECT
 private slots:
  void pagesFollowSwitches_data();
  void pagesFollowSwitches();
  void contentsListsFiveLines();
  void userLineOnlyWithUser();
  void logoOnSixToOneCanvas();
  void picturesBroughtToPrintableWidth_data();
  void picturesBroughtToPrintableWidth();
  void noValueFiguresShowDashes();
  void readingRowsRunAcrossPages();
  void textPagesFitTheGrid();
  void textBlockMeansKeepTheirUnit_data();
  void textBlockMeansKeepTheirUnit();
  void textStatisticsLineUp_data();
  void textStatisticsLineUp();
  void pageLooksLikeReference();
  void acceptancePageWithCriteria();
  void histogramWithTheNdftLines();
  void blockResultStaysWithItsReadings();
  void textExportContinuesNotes();
  void picturesTitleClearOfTheLogo();
};

// The files written by the exports, read back with the tools people use.
class TExportTest : public QObject {
  Q_OBJECT
 private slots:
  void pdfReadsBack();
  void pdfFooterKeepsPageNumberWithLongPath();
  void workbookSheetsFollowSwitches_data();
  void workbookSheetsFollowSwitches();
  void workbookCellsAndFormats();
  void workbookInBaseUnit();
  void workbookNumberFormatFollowsUnit_data();
  void workbookNumberFormatFollowsUnit();
  void workbookKeepsNotesOfInvalidReadings();
  void workbookWithoutDeletedReadings();
  void failedExportKeepsOldFile();
  void killedExportsTemporariesAreRemoved();
  void csvListsReadingsAndBlocks();
  void acceptanceInCsvAndWorkbook();
  void pdfContinuesNotesAndCalibrationPoints();
  void pdfHistogramLimitLabelsWhole();
  void pdfLongNamesStayInTheirColumn_data();
  void pdfLongNamesStayInTheirColumn();
  void pdfOnLetterPaperKeepsTheFooter();
  void acceptanceInTheProgramsLanguage();

 private:
  QTemporaryDir FDir;
};
