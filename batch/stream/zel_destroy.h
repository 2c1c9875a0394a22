#pragma once
// Base object of the tagged binary stream library and its error type.

#include <stdexcept>
#include <string>
#include <string_view>

// Errors raised inside the library. Messages are Windows-1252 text.
class EZelError : public std::runtime_error {
 public:
  explicit EZelError(const std::string& message) : std::runtime_error(message) {}
};

// Base of everything in the library. Objects live by ownership only: a collection owns
// its items, and destroying an item through its collection removes it from the list.
class TZelInterfacedObject {
 public:
  TZelInterfacedObject() = default;
  TZelInterfacedObject(const TZelInterfacedObject&) = delete;
  TZelInterfacedObject& operator=(const TZelInterfacedObject&) = delete;
  virtual ~TZelInterfacedObject() = default;

  // Class name as written into streams for registered derived types.
  virtual std::string_view ClassName() const { return "TZelInterfacedObject"; }
};
