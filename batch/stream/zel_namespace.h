#pragma once
// Unique member names inside a name space.

#include <string>
#include <string_view>
#include <vector>

class TZelNamespaceImplementation;

// A named member of a name space. Its name is unique within the space it belongs to.
class TZelNamespaceMemberImplementation {
 public:
  TZelNamespaceMemberImplementation() = default;
  TZelNamespaceMemberImplementation(const TZelNamespaceMemberImplementation&) = delete;
  TZelNamespaceMemberImplementation& operator=(const TZelNamespaceMemberImplementation&) = delete;
  virtual ~TZelNamespaceMemberImplementation();

  const std::string& Name() const { return FName; }
  // Strict: refuses an empty name, a name holding the separator and a name another member
  // of the same space already uses; a refused name leaves the current one in place.
  bool SetName(const std::string& name);
  TZelNamespaceImplementation* Namespace() const { return FNamespace; }

 private:
  friend class TZelNamespaceImplementation;
  std::string FName;
  TZelNamespaceImplementation* FNamespace = nullptr;
};

// A name space; members join it with a generated name ("_", "_2", "_3", ...).
class TZelNamespaceImplementation : public TZelNamespaceMemberImplementation {
 public:
  static constexpr char Separator = '.';

  ~TZelNamespaceImplementation() override;

  void Join(TZelNamespaceMemberImplementation* member);
  void Leave(TZelNamespaceMemberImplementation* member);
  // First member (in joining order) carrying the name, or null.
  TZelNamespaceMemberImplementation* Find(std::string_view name) const;
  bool IsValidName(std::string_view name, const TZelNamespaceMemberImplementation* except) const;

 private:
  std::string UniqueName() const;
  std::vector<TZelNamespaceMemberImplementation*> FMembers;
};
