// Text forms of the attribute types.

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <memory>

#include "batch/stream/zel_binary_stream_data.h"

namespace {

struct TextCase {
  const char* ClassName;
  const char* Input;
  bool Accepted;
  std::string Shown;  // GetAsText afterwards (the start value when refused)
};

const TextCase kCases[] = {
    // Floating types: '.' or ',' as decimal separator, thousands separators in the whole part.
    {"TZelBinaryDouble", "1.5", true, "1.5"},
    {"TZelBinaryDouble", "1,5", true, "1.5"},
    {"TZelBinaryDouble", " -2.25 ", true, "-2.25"},
    {"TZelBinaryDouble", "1.234,5", true, "1234.5"},
    {"TZelBinaryDouble", "1,234.5", true, "1234.5"},
    {"TZelBinaryDouble", "1.234.567,25", true, "1234567.25"},
    {"TZelBinaryDouble", "-1,234,567.5", true, "-1234567.5"},
    {"TZelBinaryDouble", "1,234,567", false, "0"},
    {"TZelBinaryDouble", "1.2.3", false, "0"},
    {"TZelBinaryDouble", "1,23.5", false, "0"},
    {"TZelBinaryDouble", "1.5,3", false, "0"},
    {"TZelBinaryDouble", "abc", false, "0"},
    {"TZelBinaryDouble", "", false, "0"},
    {"TZelBinaryDouble", "1e20", true, "1E20"},
    {"TZelBinaryDouble", "1,5E-7", true, "1.5E-7"},
    {"TZelBinaryDouble", "0.0001", true, "0.0001"},
    {"TZelBinaryDouble", "0.00001", true, "1E-5"},
    {"TZelBinaryDouble", "123456789012345", true, "123456789012345"},
    {"TZelBinaryDouble", "1234567890123456", true, "1.23456789012346E15"},
    {"TZelBinaryDouble", "0.30000000000000004", true, "0.3"},
    {"TZelBinaryDouble", "100", true, "100"},
    {"TZelBinaryDouble", "INF", true, "INF"},
    {"TZelBinaryDouble", "1e999", true, "INF"},
    {"TZelBinaryDouble", "-1e-400", true, "-0"},
    {"TZelBinarySingle", "1e-45", true, "1.40129846432482E-45"},
    {"TZelBinaryExtended", "3.6E-4951", true, "3.64519953188247E-4951"},
    {"TZelBinarySingle", "0.1", true, "0.100000001490116"},
    {"TZelBinaryExtended", "0.1", true, "0.1"},
    {"TZelBinaryExtended", "1.5e4000", true, "1.5E4000"},
    {"TZelBinaryReal48", "2.5", true, "2.5"},
    {"TZelBinaryReal48", "1e39", false, "0"},
    {"TZelBinaryComp", "2.5", true, "2"},
    {"TZelBinaryComp", "1e30", false, "0"},
    // Currency: plain decimal, up to four decimals, ties to even beyond.
    {"TZelBinaryCurrency", "1.234,5678", true, "1234.5678"},
    {"TZelBinaryCurrency", "-0.5", true, "-0.5"},
    {"TZelBinaryCurrency", "0.00005", true, "0"},
    {"TZelBinaryCurrency", "0.00015", true, "0.0002"},
    {"TZelBinaryCurrency", "922337203685477.5807", true, "922337203685477.5807"},
    {"TZelBinaryCurrency", "922337203685477.5808", false, "0"},
    {"TZelBinaryCurrency", "x", false, "0"},
    // Date and time.
    {"TZelBinaryDateTime", "2024-02-29 13:45:10", true, "2024-02-29 13:45:10"},
    {"TZelBinaryDateTime", "2024-02-29T13:45:10.250", true, "2024-02-29 13:45:10.250"},
    {"TZelBinaryDateTime", "1899-12-29 06:00", true, "1899-12-29 06:00:00"},
    {"TZelBinaryDateTime", "2023-02-29", false, "1899-12-30 00:00:00"},
    {"TZelBinaryDateTime", "2024-01-01 24:00", false, "1899-12-30 00:00:00"},
    // Boolean: shown as Ja/Nein, set from the boolean words or a number.
    {"TZelBinaryBoolean", "true", true, "Ja"},
    {"TZelBinaryBoolean", "FALSE", true, "Nein"},
    {"TZelBinaryBoolean", "2", true, "Ja"},
    {"TZelBinaryBoolean", "0", true, "Nein"},
    {"TZelBinaryBoolean", "Ja", false, "Nein"},
    // Integers.
    {"TZelBinaryByte", "255", true, "255"},
    {"TZelBinaryByte", "256", false, "0"},
    {"TZelBinaryByte", "-1", false, "0"},
    {"TZelBinaryShortint", "-128", true, "-128"},
    {"TZelBinaryLongword", "4294967295", true, "4294967295"},
    {"TZelBinaryInt64", "-9223372036854775808", true, "-9223372036854775808"},
    {"TZelBinaryWord", "1.5", false, "0"},
    // Characters and strings.
    {"TZelBinaryChar", "xyz", true, "x"},
    {"TZelBinaryChar", "", false, std::string(1, '\0')},
    {"TZelBinaryAnsiString",
     "Gr\xFC\xDF"
     "e",
     true,
     "Gr\xFC\xDF"
     "e"},
    {"TZelBinaryWideString", "\x80 5", true, "\x80 5"},
    // Blob: two letters per byte.
    {"TZelBinaryBlob", "ABCD", true, "ABCD"},
    {"TZelBinaryBlob", "AQ", false, ""},
    {"TZelBinaryBlob", "ABC", false, ""},
};

TEST(TextForms, SetAndGetFollowTheRules)
{
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(std::string(c.ClassName) + " <- \"" + c.Input + "\"");
    std::unique_ptr<TZelBinaryAttribute> attribute = TZelBinaryAttribute::CreateByClassName(c.ClassName);
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->SetAsText(c.Input), c.Accepted);
    EXPECT_EQ(attribute->Empty(), !c.Accepted);
    EXPECT_EQ(attribute->GetAsText(), c.Shown);
  }
}

TEST(TextForms, BlobLettersAreNibblesFromA)
{
  TZelBinaryBlob blob;
  blob.SetValue(std::vector<std::uint8_t>{0x01, 0x23, 0xFF});
  EXPECT_EQ(blob.GetAsText(), "ABCDPP");
}

TEST(TextForms, SpecialFloatValues)
{
  TZelBinaryDouble d;
  d.SetValue(std::bit_cast<double>(~std::uint64_t{0}));
  EXPECT_EQ(d.GetAsText(), "NAN");
  d.SetValue(-std::numeric_limits<double>::infinity());
  EXPECT_EQ(d.GetAsText(), "-INF");
  TZelBinaryDateTime t;
  t.SetValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(t.GetAsText(), "NAN");
  t.SetValue(1e10);
  EXPECT_EQ(t.GetAsText(), "10000000000");
}

TEST(TextForms, IndependentOfTheProcessLocale)
{
  // A German locale, if the machine has one, must not change the forms.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "no German locale installed";
  TZelBinaryDouble d;
  EXPECT_TRUE(d.SetAsText("1.5"));
  EXPECT_EQ(d.GetAsText(), "1.5");
  std::setlocale(LC_ALL, "C");
}

}  // namespace
