#include "batch/stream/zel_binary_types.h"

#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

#include "batch/stream/zel_text.h"

namespace {

const char kReal48Range[] = "Wert passt nicht in einen Real48";

void WriteExtended(TZelByteWriter& writer, const TZelExtended& value)
{
  writer.WriteBytes(value.Bytes.data(), value.Bytes.size());
}

TZelExtended ReadExtended(TZelByteReader& reader)
{
  TZelExtended value;
  reader.ReadInto(value.Bytes.data(), value.Bytes.size());
  return value;
}

}  // namespace

// ---- integers

template <class T, std::uint8_t Code>
void TZelBinaryIntegerAttribute<T, Code>::WriteValue(TZelByteWriter& writer)
{
  using U = std::make_unsigned_t<T>;
  const auto bits = static_cast<U>(FValue);
  for (std::size_t i = 0; i < sizeof(T); ++i)
    writer.WriteByte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

template <class T, std::uint8_t Code>
void TZelBinaryIntegerAttribute<T, Code>::ReadValue(TZelByteReader& reader)
{
  using U = std::make_unsigned_t<T>;
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i)
    bits |= std::uint64_t{reader.ReadByte()} << (8 * i);
  FValue = static_cast<T>(static_cast<U>(bits));
}

template <class T, std::uint8_t Code>
bool TZelBinaryIntegerAttribute<T, Code>::SetAsText(const std::string& text)
{
  if constexpr (std::is_signed_v<T>) {
    const auto value = zel::ParseInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    if (!value)
      return false;
    SetValue(static_cast<T>(*value));
  } else {
    const auto value = zel::ParseUnsigned(text, std::numeric_limits<T>::max());
    if (!value)
      return false;
    SetValue(static_cast<T>(*value));
  }
  return true;
}

template <class T, std::uint8_t Code>
std::string TZelBinaryIntegerAttribute<T, Code>::GetAsText()
{
  if constexpr (std::is_signed_v<T>)
    return std::to_string(static_cast<long long>(FValue));
  else
    return std::to_string(static_cast<unsigned long long>(FValue));
}

template class TZelBinaryIntegerAttribute<std::uint8_t, zbtByte>;
template class TZelBinaryIntegerAttribute<std::int8_t, zbtShortint>;
template class TZelBinaryIntegerAttribute<std::uint16_t, zbtWord>;
template class TZelBinaryIntegerAttribute<std::int16_t, zbtSmallint>;
template class TZelBinaryIntegerAttribute<std::uint32_t, zbtLongword>;
template class TZelBinaryIntegerAttribute<std::int32_t, zbtLongint>;
template class TZelBinaryIntegerAttribute<std::int64_t, zbtInt64>;

// ---- Boolean

void TZelBinaryBoolean::WriteValue(TZelByteWriter& writer)
{
  writer.WriteByte(FValue);
}
void TZelBinaryBoolean::ReadValue(TZelByteReader& reader)
{
  FValue = reader.ReadByte();
}

bool TZelBinaryBoolean::SetAsText(const std::string& text)
{
  std::string word;
  for (char c : text)
    if (c != ' ' && c != '\t')
      word += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (word == "true") {
    SetValue(true);
  } else if (word == "false") {
    SetValue(false);
  } else if (const auto number = zel::ParseDouble(text); number && !std::isnan(*number)) {
    SetValue(*number != 0.0);
  } else {
    return false;
  }
  return true;
}

std::string TZelBinaryBoolean::GetAsText()
{
  return FValue != 0 ? "Ja" : "Nein";
}

// ---- Char

void TZelBinaryChar::WriteValue(TZelByteWriter& writer)
{
  writer.WriteByte(static_cast<std::uint8_t>(FValue));
}
void TZelBinaryChar::ReadValue(TZelByteReader& reader)
{
  FValue = static_cast<char>(reader.ReadByte());
}

bool TZelBinaryChar::SetAsText(const std::string& text)
{
  if (text.empty())
    return false;
  SetValue(text[0]);
  return true;
}

std::string TZelBinaryChar::GetAsText()
{
  return std::string(1, FValue);
}

// ---- Currency

bool TZelBinaryCurrency::SetValue(double value)
{
  const double scaled = std::nearbyint(value * 10000.0);
  if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
    return false;
  SetScaled(static_cast<std::int64_t>(scaled));
  return true;
}

void TZelBinaryCurrency::WriteValue(TZelByteWriter& writer)
{
  writer.WriteInt64(FScaled);
}
void TZelBinaryCurrency::ReadValue(TZelByteReader& reader)
{
  FScaled = reader.ReadInt64();
}

bool TZelBinaryCurrency::SetAsText(const std::string& text)
{
  const auto scaled = zel::ParseCurrency(text);
  if (!scaled)
    return false;
  SetScaled(*scaled);
  return true;
}

std::string TZelBinaryCurrency::GetAsText()
{
  return zel::FormatCurrency(FScaled);
}

// ---- DateTime

void TZelBinaryDateTime::WriteValue(TZelByteWriter& writer)
{
  writer.WriteUInt64(std::bit_cast<std::uint64_t>(FValue));
}
void TZelBinaryDateTime::ReadValue(TZelByteReader& reader)
{
  FValue = std::bit_cast<double>(reader.ReadUInt64());
}

bool TZelBinaryDateTime::SetAsText(const std::string& text)
{
  auto value = zel::ParseDateTime(text);
  if (!value)
    value = zel::ParseDouble(text);
  if (!value)
    return false;
  SetValue(*value);
  return true;
}

std::string TZelBinaryDateTime::GetAsText()
{
  return zel::FormatDateTime(FValue);
}

// ---- Real48

bool TZelBinaryReal48::SetValue(double value)
{
  TZelReal48 real;
  if (!zel::DoubleToReal48(value, real))
    return false;
  SetReal48(real);
  return true;
}

void TZelBinaryReal48::WriteValue(TZelByteWriter& writer)
{
  WriteExtended(writer, zel::Real48ToExtended(FValue));
}

void TZelBinaryReal48::ReadValue(TZelByteReader& reader)
{
  if (!zel::ExtendedToReal48(ReadExtended(reader), FValue))
    throw EZelReadError(kReal48Range);
}

bool TZelBinaryReal48::SetAsText(const std::string& text)
{
  const auto value = zel::ParseDouble(text);
  return value && SetValue(*value);
}

std::string TZelBinaryReal48::GetAsText()
{
  return zel::FormatFloat(GetValue());
}

// ---- Single

void TZelBinarySingle::WriteValue(TZelByteWriter& writer)
{
  WriteExtended(writer, zel::SingleToExtended(FValue));
}
void TZelBinarySingle::ReadValue(TZelByteReader& reader)
{
  FValue = zel::ExtendedToSingle(ReadExtended(reader));
}

bool TZelBinarySingle::SetAsText(const std::string& text)
{
  const auto value = zel::ParseSingle(text);
  if (!value)
    return false;
  SetValue(*value);
  return true;
}

std::string TZelBinarySingle::GetAsText()
{
  return zel::FormatFloat(FValue);
}

// ---- Double

void TZelBinaryDouble::WriteValue(TZelByteWriter& writer)
{
  WriteExtended(writer, zel::DoubleToExtended(FValue));
}
void TZelBinaryDouble::ReadValue(TZelByteReader& reader)
{
  FValue = zel::ExtendedToDouble(ReadExtended(reader));
}

bool TZelBinaryDouble::SetAsText(const std::string& text)
{
  const auto value = zel::ParseDouble(text);
  if (!value)
    return false;
  SetValue(*value);
  return true;
}

std::string TZelBinaryDouble::GetAsText()
{
  return zel::FormatFloat(FValue);
}

// ---- Extended

void TZelBinaryExtended::WriteValue(TZelByteWriter& writer)
{
  WriteExtended(writer, FValue);
}
void TZelBinaryExtended::ReadValue(TZelByteReader& reader)
{
  FValue = ReadExtended(reader);
}

bool TZelBinaryExtended::SetAsText(const std::string& text)
{
  const auto value = zel::ParseLongDouble(text);
  if (!value)
    return false;
  SetValue(zel::LongDoubleToExtended(*value));
  return true;
}

std::string TZelBinaryExtended::GetAsText()
{
  return zel::FormatFloat(zel::ExtendedToLongDouble(FValue));
}

// ---- Comp

void TZelBinaryComp::WriteValue(TZelByteWriter& writer)
{
  WriteExtended(writer, zel::CompToExtended(FValue));
}
void TZelBinaryComp::ReadValue(TZelByteReader& reader)
{
  FValue = zel::ExtendedToComp(ReadExtended(reader));
}

bool TZelBinaryComp::SetAsText(const std::string& text)
{
  const auto value = zel::ParseLongDouble(text);
  if (!value || std::isnan(*value))
    return false;
  const std::int64_t comp = zel::ExtendedToComp(zel::LongDoubleToExtended(*value));
  if (comp == std::numeric_limits<std::int64_t>::min() && *value != -9223372036854775808.0L)
    return false;
  SetValue(comp);
  return true;
}

std::string TZelBinaryComp::GetAsText()
{
  return zel::FormatFloat(static_cast<long double>(FValue));
}

// ---- AnsiString

void TZelBinaryAnsiString::WriteValue(TZelByteWriter& writer)
{
  if (FValue.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw EZelError("AnsiString zu lang");
  writer.WriteLongint(static_cast<std::int32_t>(FValue.size()));
  writer.WriteBytes(FValue.data(), FValue.size());
}

void TZelBinaryAnsiString::ReadValue(TZelByteReader& reader)
{
  const std::int32_t count = reader.ReadLongint();
  if (count < 0)
    throw EZelReadError("Negative L\xE4nge");
  const auto bytes = reader.ReadBytes(static_cast<std::uint64_t>(count));
  FValue.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool TZelBinaryAnsiString::SetAsText(const std::string& text)
{
  SetValue(text);
  return true;
}

std::string TZelBinaryAnsiString::GetAsText()
{
  return FValue;
}

// ---- WideString

void TZelBinaryWideString::WriteValue(TZelByteWriter& writer)
{
  if (FValue.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2))
    throw EZelError("WideString zu lang");
  writer.WriteLongint(static_cast<std::int32_t>(FValue.size()));
  for (char16_t unit : FValue)
    writer.WriteWord(static_cast<std::uint16_t>(unit));
}

void TZelBinaryWideString::ReadValue(TZelByteReader& reader)
{
  const std::int32_t count = reader.ReadLongint();
  if (count < 0)
    throw EZelReadError("Negative L\xE4nge");
  const auto bytes = reader.ReadBytes(std::uint64_t{2} * static_cast<std::uint64_t>(count));
  std::u16string value(static_cast<std::size_t>(count), u'\0');
  for (std::size_t i = 0; i < value.size(); ++i)
    value[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  FValue = std::move(value);
}

bool TZelBinaryWideString::SetAsText(const std::string& text)
{
  SetValue(zel::Cp1252ToUtf16(text));
  return true;
}

std::string TZelBinaryWideString::GetAsText()
{
  return zel::Utf16ToCp1252(FValue);
}

// ---- ShortString

void TZelBinaryShortString::SetValue(std::string value)
{
  if (value.size() > 255)
    value.resize(255);
  FValue = std::move(value);
  ValueAssigned();
}

void TZelBinaryShortString::WriteValue(TZelByteWriter& writer)
{
  writer.WriteShortString(FValue);
}
void TZelBinaryShortString::ReadValue(TZelByteReader& reader)
{
  FValue = reader.ReadShortString();
}

bool TZelBinaryShortString::SetAsText(const std::string& text)
{
  SetValue(text);
  return true;
}

std::string TZelBinaryShortString::GetAsText()
{
  return FValue;
}
