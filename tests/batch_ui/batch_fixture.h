#pragma once
// Small batch records for the page tests.

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch_object.h"
#include "batch/no_value.h"

struct TFixtureReading {
  double Value;
  int Status = kStatusActive;
  int CalIndex = 1;
};

inline std::unique_ptr<TBatchObject> MakeBatch(const QTemporaryDir& dir, const std::vector<TFixtureReading>& readings,
                                               int blockSize, double upper = NoValue(), double lower = NoValue(),
                                               const char* name = "batch.kv7")
{
  auto record = std::make_unique<TBatchObject>(dir.filePath(QString::fromLatin1(name)).toStdString());
  TCalData cal = record->CalData();
  cal.SetName(1, "fe");
  cal.SetAvailable(1, true);
  cal.SetName(2, "nfe");
  cal.SetAvailable(2, true);
  record->SetCalData(cal);
  for (const TFixtureReading& r : readings) {
    record->AddReading(r.CalIndex, true, r.Value);
    record->Readings.back().Status = std::uint8_t(r.Status);
  }
  record->SetBlockSize(blockSize);
  record->SetUpperLimit(upper);
  record->SetLowerLimit(lower);
  record->ComputeStatistics();
  return record;
}
