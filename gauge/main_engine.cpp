/*
 * Applies fixed link settings for the main engine to one communication engine, then the caller's
 * reception time-out and retry count.
 */
#include "gauge/main_engine.h"

#include "link/nvk_comm.h"

void ConfigureMainEngine(TNVKComm& comm, int recvTimeoutMs, int retryMax)
{
  comm.SetErrorMessage(false);
  comm.SetEnableEvents(false);
  comm.SetCheckCOMMax(16);
  comm.SetBaudrate(57600);
  comm.SetUSBLatency(3);
  comm.SetCYCAutoFrame(false);
  comm.SetCMDSendDelay(10);
  comm.SetRecvTimeout(recvTimeoutMs);
  comm.SetCycTimeout(1000);
  comm.SetRetryMax(retryMax);
  comm.SetRawEOFChar('\n');
}
