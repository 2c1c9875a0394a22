#include "link/system/msg_window.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<std::uintptr_t> gNextHandle{1};
constexpr std::size_t kMaxName = 255;
}  // namespace

TMsgWindow::TMsgWindow(const std::string& name, THandler handler)
    : FName(name.substr(0, kMaxName)), FHandler(std::make_shared<THandler>(std::move(handler)))
{
  if (!FName.empty())
    FHandle = gNextHandle++;
}

TMsgWindow::~TMsgWindow() = default;

std::unique_ptr<TMsgWindow> TMsgWindow::Make(const std::string& name, THandler handler)
{
  auto w = std::make_unique<TMsgWindow>(name, std::move(handler));
  if (w->Handle() == 0)
    return nullptr;
  return w;
}

void TMsgWindow::SetHandler(THandler handler)
{
  std::lock_guard lk(FLock);
  FHandler = std::make_shared<THandler>(std::move(handler));
}

void TMsgWindow::SetWake(std::function<void()> wake)
{
  std::lock_guard lk(FLock);
  FWake = std::move(wake);
}

bool TMsgWindow::Enqueue(TItem item)
{
  if (FHandle == 0)
    return false;
  std::function<void()> wake;
  {
    std::lock_guard lk(FLock);
    FQueue.push_back(std::move(item));
    wake = FWake;
  }
  FCv.notify_all();
  if (wake)
    wake();
  return true;
}

bool TMsgWindow::Post(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
  return Enqueue({msg, wParam, lParam, {}});
}

bool TMsgWindow::PostTask(std::function<void()> task)
{
  if (!task)
    return false;
  return Enqueue({0, 0, 0, std::move(task)});
}

std::size_t TMsgWindow::Pump()
{
  std::size_t budget;
  {
    std::lock_guard lk(FLock);
    budget = FQueue.size();
  }
  std::size_t delivered = 0;
  while (delivered < budget) {
    TItem item;
    std::shared_ptr<THandler> handler;
    {
      std::lock_guard lk(FLock);
      if (FQueue.empty())
        break;
      item = std::move(FQueue.front());
      FQueue.pop_front();
      handler = FHandler;
    }
    ++delivered;
    if (item.Task)
      item.Task();
    else if (handler && *handler)
      (*handler)(item.Msg, item.WParam, item.LParam);
  }
  return delivered;
}

std::size_t TMsgWindow::Pending() const
{
  std::lock_guard lk(FLock);
  return FQueue.size();
}

bool TMsgWindow::WaitPending(int timeoutMs)
{
  std::unique_lock lk(FLock);
  return FCv.wait_for(lk, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs), [this] { return !FQueue.empty(); });
}
