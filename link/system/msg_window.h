#pragma once

// TMsgWindow: a posted-message dispatch. Messages (number, wParam, lParam) and tasks are posted from
// any thread and delivered in order, by Pump(), on the thread that pumps them (the user-interface
// thread).
//
// Delivery is pluggable: after every post the wake callback runs on the posting thread. Headless
// callers leave it empty and call Pump() (or WaitPending() then Pump()) themselves; the desktop
// program sets it to post an event to its event loop whose handler calls Pump().

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class TMsgWindow {
 public:
  using THandler = std::function<void(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)>;

  // An empty name creates no window: Handle() is 0 and posts are refused.
  explicit TMsgWindow(const std::string& name, THandler handler = {});
  ~TMsgWindow();
  TMsgWindow(const TMsgWindow&) = delete;
  TMsgWindow& operator=(const TMsgWindow&) = delete;

  // Creates a window with a handler; nullptr when no window could be made (empty name).
  static std::unique_ptr<TMsgWindow> Make(const std::string& name, THandler handler);

  // Unique per window, 0 when none was created.
  std::uintptr_t Handle() const { return FHandle; }
  const std::string& Name() const { return FName; }

  void SetHandler(THandler handler);
  // Runs on the posting thread after each post; must not block (e.g. post an event and return).
  void SetWake(std::function<void()> wake);

  // Queue a message for the handler; false when there is no window.
  bool Post(std::uint32_t msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
  // Queue a task, run in order with the messages.
  bool PostTask(std::function<void()> task);

  // Delivers the messages pending when it was called, in order, on the calling thread; returns how
  // many it delivered. Safe to re-enter from a handler (a nested pump continues with the next one).
  std::size_t Pump();
  std::size_t Pending() const;
  // Blocks until something is pending or timeoutMs has passed; true when something is pending.
  bool WaitPending(int timeoutMs);

 private:
  struct TItem {
    std::uint32_t Msg;
    std::uintptr_t WParam;
    std::intptr_t LParam;
    std::function<void()> Task;
  };
  bool Enqueue(TItem item);

  std::string FName;
  std::uintptr_t FHandle = 0;
  mutable std::mutex FLock;
  std::condition_variable FCv;
  std::deque<TItem> FQueue;
  std::shared_ptr<THandler> FHandler;
  std::function<void()> FWake;
};
