#pragma once
// Calibration types and modes: the names by CalTyp value, for ordinary sensors and for the "FH"
// sensors of the four-digit family, and the wizard's mode lists built from them.

#include <string>
#include <vector>

// A sensor counts as "FH" on a four-digit-family gauge whose sensor type contains "FH".
bool IsFHSensor(int family, const std::string& sensorTyp);
// The name of a CalTyp value (1 based); empty for a value outside the table.
std::string CalTypName(int calTyp, bool fh);
// The wizard's calibration modes: FH "Factory", "Zero", "Zero + 1 Point" ... "Zero + 4 Points";
// otherwise "Factory" ... "Rough", with "SSPC" and "ISO" when the sensor name contains "F".
std::vector<std::string> CalModeList(bool fh, const std::string& sensorName);
