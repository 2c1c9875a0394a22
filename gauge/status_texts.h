#pragma once
// The texts the gauge library puts in the status bar or a message box. The desktop translates
// them (its list in gauge/ui/gauge_panel_control.cpp names the same texts).

inline constexpr const char* kStatusCompleted = "Completed";
inline constexpr const char* kStatusNoGauge = "No gauge found !";
inline constexpr const char* kStatusFound = "OK !!!";
inline constexpr const char* kStatusReadError = "Data reading error!";
inline constexpr const char* kTransmittingText = "Transmitting";
inline constexpr const char* kNoDataText = "No data available for transmission !";
inline constexpr const char* kIncompleteText = "Incomplete";
