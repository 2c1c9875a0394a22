#pragma once

// Where the program finds sysfs and the device nodes. Every program honours KELVO7_SYSFS_ROOT (instead
// of /sys) and KELVO7_DEV_ROOT (instead of /dev), so the port listings can run against a fake tree.

#include <string>

// $KELVO7_SYSFS_ROOT when set and not empty, else "/sys". Read on every call.
std::string SysfsRoot();
// $KELVO7_DEV_ROOT when set and not empty, else "/dev". Read on every call.
std::string DevRoot();
