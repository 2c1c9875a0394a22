#include "link/system/wait_screen.h"

void TWaitScr::Show()
{
  FPosition = 0;
  FResult = mrNone;
  FTimer = true;
}

void TWaitScr::Tick()
{
  if (!FTimer)
    return;
  ++FPosition;
  if (FPosition >= kMax)
    Close(mrOk);
}

void TWaitScr::Cancel()
{
  if (!Closed())
    Close(mrCancel);
}

void TWaitScr::Close(TModalResult result)
{
  FTimer = false;
  FResult = result;
  if (OnClose)
    OnClose(result);
}
