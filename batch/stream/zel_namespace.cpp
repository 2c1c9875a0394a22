#include "batch/stream/zel_namespace.h"

#include <algorithm>

TZelNamespaceMemberImplementation::~TZelNamespaceMemberImplementation()
{
  if (FNamespace != nullptr)
    FNamespace->Leave(this);
}

bool TZelNamespaceMemberImplementation::SetName(const std::string& name)
{
  if (FNamespace != nullptr) {
    if (!FNamespace->IsValidName(name, this))
      return false;
  } else if (name.empty() || name.find(TZelNamespaceImplementation::Separator) != std::string::npos) {
    return false;
  }
  FName = name;
  return true;
}

TZelNamespaceImplementation::~TZelNamespaceImplementation()
{
  for (TZelNamespaceMemberImplementation* member : FMembers)
    member->FNamespace = nullptr;
}

void TZelNamespaceImplementation::Join(TZelNamespaceMemberImplementation* member)
{
  if (member->FNamespace == this)
    return;
  if (member->FNamespace != nullptr)
    member->FNamespace->Leave(member);
  // A joining member always starts from a generated name; the owner may rename it afterwards.
  member->FName = UniqueName();
  member->FNamespace = this;
  FMembers.push_back(member);
}

void TZelNamespaceImplementation::Leave(TZelNamespaceMemberImplementation* member)
{
  auto it = std::find(FMembers.begin(), FMembers.end(), member);
  if (it != FMembers.end())
    FMembers.erase(it);
  if (member->FNamespace == this)
    member->FNamespace = nullptr;
}

TZelNamespaceMemberImplementation* TZelNamespaceImplementation::Find(std::string_view name) const
{
  for (TZelNamespaceMemberImplementation* member : FMembers)
    if (member->FName == name)
      return member;
  return nullptr;
}

bool TZelNamespaceImplementation::IsValidName(std::string_view name,
                                              const TZelNamespaceMemberImplementation* except) const
{
  if (name.empty() || name.find(Separator) != std::string_view::npos)
    return false;
  for (const TZelNamespaceMemberImplementation* member : FMembers)
    if (member != except && member->FName == name)
      return false;
  return true;
}

std::string TZelNamespaceImplementation::UniqueName() const
{
  std::string name = "_";
  for (unsigned long n = 2; Find(name) != nullptr; ++n)
    name = "_" + std::to_string(n);
  return name;
}
