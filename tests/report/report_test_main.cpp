#include <QGuiApplication>
#include <QTest>

#include "tests/report/report_tests.h"

int main(int argc, char** argv)
{
  QGuiApplication app(argc, argv);
  int failed = 0;
  {
    TReportTest test;
    failed += QTest::qExec(&test, argc, argv);
  }
  {
    TExportTest test;
    failed += QTest::qExec(&test, argc, argv);
  }
  return failed == 0 ? 0 : 1;
}
