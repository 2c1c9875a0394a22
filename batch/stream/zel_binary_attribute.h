#pragma once
// Base of the typed attributes of a tag, and the registry of derived attribute types.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "batch/stream/zel_byte_stream.h"
#include "batch/stream/zel_collection.h"
#include "batch/stream/zel_namespace.h"

// Type codes of the built-in attribute classes as they appear in a stream.
enum TZelBinaryTypeCode : std::uint8_t {
  zbtDerived = 0,  // a registered derived type follows: base code, class name
  zbtBlob = 1,
  zbtBoolean = 2,
  zbtCurrency = 3,
  zbtDateTime = 4,
  zbtReal48 = 5,
  zbtSingle = 6,
  zbtDouble = 7,
  zbtExtended = 8,
  zbtComp = 9,
  zbtByte = 10,
  zbtShortint = 11,
  zbtChar = 12,
  zbtWord = 13,
  zbtSmallint = 14,
  zbtLongword = 15,
  zbtLongint = 16,
  zbtInt64 = 17,
  zbtAnsiString = 18,
  zbtWideString = 19,
  zbtShortString = 20,
  zbtLastBuiltIn = 20,
};

// One named, typed attribute. Created empty; every typed SetValue clears the empty flag.
class TZelBinaryAttribute : public TZelKompositionItem {
 public:
  using TFactory = std::function<std::unique_ptr<TZelBinaryAttribute>()>;

  TZelBinaryAttribute() = default;
  ~TZelBinaryAttribute() override = default;

  std::string_view ClassName() const override = 0;
  // Code of the built-in class this class is or derives from.
  virtual std::uint8_t TypeCode() const = 0;
  // True for the twenty built-in classes themselves (written with their own code).
  bool IsBuiltInClass() const;

  const std::string& Name() const { return FMember.Name(); }
  // Refuses an empty name, a name holding '.' and a name used by another attribute of the
  // same list; the attribute then keeps its current (generated) name.
  bool SetName(const std::string& name) { return FMember.SetName(name); }

  bool Empty() const { return FEmpty != 0; }
  void SetEmpty(bool empty) { FEmpty = empty ? 1 : 0; }
  // The flag byte as stored (any non-zero value means that no value is stored).
  std::uint8_t EmptyFlag() const { return FEmpty; }
  void SetEmptyFlag(std::uint8_t flag) { FEmpty = flag; }

  // Value bytes of the type (without name and flag).
  virtual void WriteValue(TZelByteWriter& writer) = 0;
  virtual void ReadValue(TZelByteReader& reader) = 0;
  // Text form. SetAsText returns false, leaving value and flag unchanged, for a text it
  // cannot take; on success it clears the empty flag like SetValue.
  virtual bool SetAsText(const std::string& text) = 0;
  virtual std::string GetAsText() = 0;

  // Registry of derived types by exact class name. Filled at first use with TZelBinaryPicture,
  // TZelBinaryBitmap, TZelBinaryIcon, TZelBinaryMetafile, TZelBinaryJPEG, TZelBinaryTShiftState.
  // Registering a name again replaces its factory. Thread-safe.
  static void RegisterBinaryDataType(const std::string& className, TFactory factory);
  template <class T>
  static void RegisterBinaryDataType()
  {
    T probe;
    RegisterBinaryDataType(std::string(probe.ClassName()),
                           [] { return std::unique_ptr<TZelBinaryAttribute>(new T()); });
  }
  static bool UnregisterBinaryDataType(std::string_view className);
  static bool IsBinaryDataTypeRegistered(std::string_view className);

  // Name of the built-in class of a code 1-20, empty for any other code.
  static std::string_view BuiltInClassName(std::uint8_t code);
  // New attribute of a built-in code, null for a code outside 1-20.
  static std::unique_ptr<TZelBinaryAttribute> CreateBuiltIn(std::uint8_t code);
  // New attribute of a registered derived class, null when not registered.
  static std::unique_ptr<TZelBinaryAttribute> CreateRegistered(std::string_view className);
  // Built-in or registered class by name, null when unknown.
  static std::unique_ptr<TZelBinaryAttribute> CreateByClassName(std::string_view className);

 protected:
  void ValueAssigned() { FEmpty = 0; }

 private:
  friend class TZelBinaryAttributes;
  TZelNamespaceMemberImplementation FMember;
  std::uint8_t FEmpty = 1;
};
