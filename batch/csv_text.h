#pragma once
// Texts of comma-separated lists: fields and numbers as spreadsheets and scripts read them.

#include <cstdint>
#include <string>

// One CSV field: quoted when it holds a separator, a quote, a line break or outer blanks.
std::string CsvField(const std::string& text);

// The shortest text that reads back as the same double; empty for NaN or infinity.
std::string PlainNumber(double v);

// A reading's status by name: "active", "deleted", "invalid", or its number when it is none of these.
std::string StatusName(std::uint8_t status);
