#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class TBatchObject;

// The batch record as one JSON object: header, parameters, calibration, readings, reading
// notes, pictures (name and size) and statistics. Texts are UTF-8; thicknesses are
// micrometres; no value (NaN) and infinite figures are null.
nlohmann::ordered_json BatchToJson(const TBatchObject& batch);

// Fills a record from the same shape (statistics ignored, absent keys keep the record's
// values; a picture's bytes come from the file named by its "file" key). Throws
// TJsonInputError naming the offending key when the input does not fit; `warnings`
// collects texts that could not be stored exactly.
void BatchFromJson(const nlohmann::json& in, TBatchObject& batch, std::vector<std::string>& warnings);

struct TJsonInputError {
  std::string Message;
};
