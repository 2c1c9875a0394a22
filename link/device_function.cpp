#include "link/device_function.h"

#include "link/nvk_comm.h"

const TNVKClass TNVKDeviceFunction::ClassInfo{"TNVKDeviceFunction", nullptr, nullptr};

bool TNVKClass::InheritsFrom(const TNVKClass& base) const
{
  for (const TNVKClass* c = this; c; c = c->Parent)
    if (c == &base)
      return true;
  return false;
}

const TNVKClass* TNVKClass::Family() const
{
  const TNVKClass* c = this;
  if (!c->Parent)
    return nullptr;
  while (c->Parent && c->Parent != &TNVKDeviceFunction::ClassInfo)
    c = c->Parent;
  return c->Parent ? c : nullptr;
}

TNVKDeviceFunction::TNVKDeviceFunction(TNVKComm& comm, int defIndex, const TNVKClass& cls)
    : Comm(&comm), DefIndex(defIndex), FClass(&cls)
{
  comm.CurrentFunction = nullptr;
  if (defIndex != 0)
    return;
  const auto table = comm.CommandTable();
  for (int i = 1; i <= comm.CommandCount() && i < static_cast<int>(table.size()); ++i) {
    const TNVKClass* rowClass = table[i].CmdClass;
    if (!rowClass)
      continue;
    if (rowClass == &cls || rowClass->Family() == &cls) {
      DefIndex = i;
      return;
    }
  }
}
