#pragma once
// The built-in attribute types other than the blob family.
//
// Text forms do not depend on the process locale: numbers use '.' as decimal separator,
// currency is a plain decimal with up to four decimals ("1234.5"), date-times are
// "YYYY-MM-DD hh:mm:ss" (with ".zzz" when there are milliseconds).

#include <cstdint>
#include <string>

#include "batch/stream/extended_float.h"
#include "batch/stream/zel_binary_attribute.h"

// Integer attribute held as T and stored as sizeof(T) little-endian bytes.
template <class T, std::uint8_t Code>
class TZelBinaryIntegerAttribute : public TZelBinaryAttribute {
 public:
  using ValueType = T;
  std::uint8_t TypeCode() const override { return Code; }
  T GetValue() const { return FValue; }
  void SetValue(T value)
  {
    FValue = value;
    ValueAssigned();
  }
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  // Decimal integer; a text out of the type's range is refused.
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 protected:
  T FValue{};
};

class TZelBinaryByte : public TZelBinaryIntegerAttribute<std::uint8_t, zbtByte> {
 public:
  std::string_view ClassName() const override { return "TZelBinaryByte"; }
};
class TZelBinaryShortint : public TZelBinaryIntegerAttribute<std::int8_t, zbtShortint> {
 public:
  std::string_view ClassName() const override { return "TZelBinaryShortint"; }
};
class TZelBinaryWord : public TZelBinaryIntegerAttribute<std::uint16_t, zbtWord> {
 public:
  std::string_view ClassName() const override { return "TZelBinaryWord"; }
};
class TZelBinarySmallint : public TZelBinaryIntegerAttribute<std::int16_t, zbtSmallint> {
 public:
  std::string_view ClassName() const override { return "TZelBinarySmallint"; }
};
class TZelBinaryLongword : public TZelBinaryIntegerAttribute<std::uint32_t, zbtLongword> {
 public:
  std::string_view ClassName() const override { return "TZelBinaryLongword"; }
};
class TZelBinaryLongint : public TZelBinaryIntegerAttribute<std::int32_t, zbtLongint> {
 public:
  std::string_view ClassName() const override { return "TZelBinaryLongint"; }
};
class TZelBinaryInt64 : public TZelBinaryIntegerAttribute<std::int64_t, zbtInt64> {
 public:
  std::string_view ClassName() const override { return "TZelBinaryInt64"; }
};

// One byte, 0 = false. Text "Ja"/"Nein"; setting takes "true"/"false" (any case) or a number.
class TZelBinaryBoolean : public TZelBinaryAttribute {
 public:
  using ValueType = bool;
  std::string_view ClassName() const override { return "TZelBinaryBoolean"; }
  std::uint8_t TypeCode() const override { return zbtBoolean; }
  bool GetValue() const { return FValue != 0; }
  void SetValue(bool value)
  {
    FValue = value ? 1 : 0;
    ValueAssigned();
  }
  // The byte as stored (a stream may hold any non-zero byte for true).
  std::uint8_t RawValue() const { return FValue; }
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 private:
  std::uint8_t FValue = 0;
};

// One single-byte (Windows-1252) character; setting the text takes its first character.
class TZelBinaryChar : public TZelBinaryAttribute {
 public:
  using ValueType = char;
  std::string_view ClassName() const override { return "TZelBinaryChar"; }
  std::uint8_t TypeCode() const override { return zbtChar; }
  char GetValue() const { return FValue; }
  void SetValue(char value)
  {
    FValue = value;
    ValueAssigned();
  }
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 private:
  char FValue = 0;
};

// Fixed point: the value times 10000 as a signed 64-bit integer.
class TZelBinaryCurrency : public TZelBinaryAttribute {
 public:
  using ValueType = double;
  std::string_view ClassName() const override { return "TZelBinaryCurrency"; }
  std::uint8_t TypeCode() const override { return zbtCurrency; }
  double GetValue() const { return static_cast<double>(FScaled) / 10000.0; }
  // Rounds to the nearest 1/10000 (ties to even); NaN and values out of range are refused.
  bool SetValue(double value);
  std::int64_t GetScaled() const { return FScaled; }
  void SetScaled(std::int64_t scaled)
  {
    FScaled = scaled;
    ValueAssigned();
  }
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 private:
  std::int64_t FScaled = 0;
};

// Days since 1899-12-30; the fraction is the time of day.
class TZelBinaryDateTime : public TZelBinaryAttribute {
 public:
  using ValueType = double;
  std::string_view ClassName() const override { return "TZelBinaryDateTime"; }
  std::uint8_t TypeCode() const override { return zbtDateTime; }
  double GetValue() const { return FValue; }
  void SetValue(double value)
  {
    FValue = value;
    ValueAssigned();
  }
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  // "YYYY-MM-DD", "YYYY-MM-DD hh:mm", "YYYY-MM-DD hh:mm:ss" or with ".zzz"; 'T' may stand for
  // the space. A value outside the years 1-9999 (or NaN) is shown as its decimal number.
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 private:
  double FValue = 0.0;
};

// 6-byte Turbo Pascal real in memory, 10-byte extended in the stream.
class TZelBinaryReal48 : public TZelBinaryAttribute {
 public:
  using ValueType = double;
  std::string_view ClassName() const override { return "TZelBinaryReal48"; }
  std::uint8_t TypeCode() const override { return zbtReal48; }
  double GetValue() const { return zel::Real48ToDouble(FValue); }
  // Rounds to the nearest Real48; NaN, infinities and values too large are refused.
  bool SetValue(double value);
  const TZelReal48& GetReal48() const { return FValue; }
  void SetReal48(const TZelReal48& value)
  {
    FValue = value;
    ValueAssigned();
  }
  void WriteValue(TZelByteWriter& writer) override;
  // A stored value a Real48 cannot hold raises (the load ends with result 3).
  void ReadValue(TZelByteReader& reader) override;
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 private:
  TZelReal48 FValue{};
};

class TZelBinarySingle : public TZelBinaryAttribute {
 public:
  using ValueType = float;
  std::string_view ClassName() const override { return "TZelBinarySingle"; }
  std::uint8_t TypeCode() const override { return zbtSingle; }
  float GetValue() const { return FValue; }
  void SetValue(float value)
  {
    FValue = value;
    ValueAssigned();
  }
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 private:
  float FValue = 0.0f;
};

class TZelBinaryDouble : public TZelBinaryAttribute {
 public:
  using ValueType = double;
  std::string_view ClassName() const override { return "TZelBinaryDouble"; }
  std::uint8_t TypeCode() const override { return zbtDouble; }
  double GetValue() const { return FValue; }
  void SetValue(double value)
  {
    FValue = value;
    ValueAssigned();
  }
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 private:
  double FValue = 0.0;
};

// Held as the ten stored bytes, so every value survives unchanged.
class TZelBinaryExtended : public TZelBinaryAttribute {
 public:
  using ValueType = TZelExtended;
  std::string_view ClassName() const override { return "TZelBinaryExtended"; }
  std::uint8_t TypeCode() const override { return zbtExtended; }
  const TZelExtended& GetValue() const { return FValue; }
  void SetValue(const TZelExtended& value)
  {
    FValue = value;
    ValueAssigned();
  }
  double GetAsDouble() const { return zel::ExtendedToDouble(FValue); }
  void SetAsDouble(double value) { SetValue(zel::DoubleToExtended(value)); }
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 private:
  TZelExtended FValue{};
};

// Signed 64-bit integer in memory; reading the stored extended rounds to the nearest integer.
class TZelBinaryComp : public TZelBinaryAttribute {
 public:
  using ValueType = std::int64_t;
  std::string_view ClassName() const override { return "TZelBinaryComp"; }
  std::uint8_t TypeCode() const override { return zbtComp; }
  std::int64_t GetValue() const { return FValue; }
  void SetValue(std::int64_t value)
  {
    FValue = value;
    ValueAssigned();
  }
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 private:
  std::int64_t FValue = 0;
};

// Int32 byte count, then the bytes (Windows-1252 text).
class TZelBinaryAnsiString : public TZelBinaryAttribute {
 public:
  using ValueType = std::string;
  std::string_view ClassName() const override { return "TZelBinaryAnsiString"; }
  std::uint8_t TypeCode() const override { return zbtAnsiString; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(std::string value)
  {
    FValue = std::move(value);
    ValueAssigned();
  }
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 private:
  std::string FValue;
};

// Int32 count of UTF-16 code units, then UTF-16LE. The text form is Windows-1252
// (characters it lacks become '?').
class TZelBinaryWideString : public TZelBinaryAttribute {
 public:
  using ValueType = std::u16string;
  std::string_view ClassName() const override { return "TZelBinaryWideString"; }
  std::uint8_t TypeCode() const override { return zbtWideString; }
  const std::u16string& GetValue() const { return FValue; }
  void SetValue(std::u16string value)
  {
    FValue = std::move(value);
    ValueAssigned();
  }
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 private:
  std::u16string FValue;
};

// Length byte, then at most 255 bytes; longer values are cut at 255 on assignment.
class TZelBinaryShortString : public TZelBinaryAttribute {
 public:
  using ValueType = std::string;
  std::string_view ClassName() const override { return "TZelBinaryShortString"; }
  std::uint8_t TypeCode() const override { return zbtShortString; }
  const std::string& GetValue() const { return FValue; }
  void SetValue(std::string value);
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 private:
  std::string FValue;
};
