#pragma once

// Line rate of an open tty. Kept apart from <termios.h> users: the arbitrary-rate interface of the
// kernel (termios2) cannot share a translation unit with the C library's termios declarations.

// The standard rate (the old Bxxx constants) nearest to rate; ties go to the lower one.
int NearestStandardBaudrate(int rate);

// Sets the input and output rate of an open tty. The exact rate is asked for first (BOTHER); when the
// driver refuses it, or reports back a different rate than asked, the nearest standard rate is set.
// Returns the rate the driver reports afterwards, or 0 when nothing could be set (errno set).
int SetTtyBaudrate(int fd, int rate);

// The output rate the tty reports, or 0.
int GetTtyBaudrate(int fd);
