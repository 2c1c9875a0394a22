#include "batch/batch_acceptance.h"

#include <gtest/gtest.h>

#include "batch/batch_object.h"
#include "batch/stream/zel_binary_stream_data.h"
#include "batch_test_util.h"

using namespace batchtest;

namespace {

TAcceptanceCriteria IsoCriteria()
{
  TAcceptanceCriteria k;
  k.Standard = TAcceptanceStandard::Iso19840;
  k.Ndft = 100;
  k.MaxDft = 300;
  return k;
}

void WriteBatch(const fs::path& file)
{
  TBatchObject b(file.string());
  b.SetBatchName("B1");
  b.SetUpperLimit(150);
  b.Notes = "notes";
  for (double v : {100.0, 120.0, 79.0, 130.0})
    b.AddReading(1, true, v);
  b.SetModified(true);
}

}  // namespace

TEST(BatchAcceptance, CriteriaGoThroughTheFileAndEveryOtherByteStays)
{
  TempDir dir;
  const fs::path file = dir / "a.kv7";
  WriteBatch(file);
  const std::string without = ReadFile(file);

  {
    TBatchObject b(file.string());
    EXPECT_FALSE(HasOwnAcceptanceCriteria(b.Header()));
    SetAcceptanceCriteria(b, IsoCriteria());
    EXPECT_TRUE(b.Modified());
  }
  const std::string with = ReadFile(file);
  {
    TBatchObject b(file.string());
    EXPECT_EQ(AcceptanceCriteriaOf(b.Header(), {}), IsoCriteria());
    // Setting the same criteria again is no change.
    b.SetModified(false);
    SetAcceptanceCriteria(b, IsoCriteria());
    EXPECT_FALSE(b.Modified());
    const TAcceptanceResult r = EvaluateBatchAcceptance(b, {});
    EXPECT_EQ(r.Verdict, TAcceptanceVerdict::Fail);  // 79 is below 80 % of 100
    // A save of the loaded record changes nothing.
    b.SetModified(true);
  }
  EXPECT_EQ(ReadFile(file), with);

  // The criteria are attributes behind the others: without them the file is the old one.
  TZelBinaryStreamData tree;
  ASSERT_EQ(tree.LoadFromFile(file), TZelLoadResult::Loaded);
  ASSERT_EQ(tree.AttributeCount(), 26u);
  for (const TBatchField& field : kBatchFields)
    if (field.Optional)
      tree.Attributes().Delete(tree.FindAttribute(field.Name)->Index());
  const fs::path stripped = dir / "stripped.kv7";
  ASSERT_TRUE(tree.SaveToFile(stripped));
  EXPECT_EQ(ReadFile(stripped), without);
}

TEST(BatchAcceptance, UnknownAttributesAndTheirPlaceStayBesideTheCriteria)
{
  TempDir dir;
  const fs::path file = dir / "b.kv7";
  WriteBatch(file);
  {
    TZelBinaryStreamData tree;
    ASSERT_EQ(tree.LoadFromFile(file), TZelLoadResult::Loaded);
    tree.AddAttribute<TZelBinaryShortString>("LaterField")->SetValue("kept");
    ASSERT_TRUE(tree.SaveToFile(file));
  }
  {
    TBatchObject b(file.string());
    SetAcceptanceCriteria(b, IsoCriteria());
  }
  TZelBinaryStreamData tree;
  ASSERT_EQ(tree.LoadFromFile(file), TZelLoadResult::Loaded);
  ASSERT_EQ(tree.AttributeCount(), 27u);
  EXPECT_EQ(tree.Attribute(20)->Name(), "LaterField");
  EXPECT_EQ(tree.Attribute(21)->Name(), "AcceptStandard");
}

TEST(BatchAcceptance, WithoutOwnCriteriaTheDefaultsApply)
{
  TempDir dir;
  const fs::path file = dir / "c.kv7";
  WriteBatch(file);
  const std::string before = ReadFile(file);
  TAcceptanceCriteria defaults;
  defaults.Standard = TAcceptanceStandard::Pspc;
  defaults.Ndft = 80;
  {
    TBatchObject b(file.string());
    EXPECT_EQ(AcceptanceCriteriaOf(b.Header(), defaults), defaults);
    // 3 of 4 readings at 80 um or more: 75 % < 90 %.
    EXPECT_EQ(EvaluateBatchAcceptance(b, defaults).Verdict, TAcceptanceVerdict::Fail);
    // Clearing criteria a batch does not have changes nothing.
    SetAcceptanceCriteria(b, {});
    EXPECT_FALSE(b.Modified());
    b.SetModified(true);
  }
  EXPECT_EQ(ReadFile(file), before);

  // Own criteria cleared again: the defaults apply once more.
  {
    TBatchObject b(file.string());
    SetAcceptanceCriteria(b, IsoCriteria());
  }
  {
    TBatchObject b(file.string());
    SetAcceptanceCriteria(b, {});
  }
  TBatchObject b(file.string());
  EXPECT_FALSE(HasOwnAcceptanceCriteria(b.Header()));
  EXPECT_EQ(AcceptanceCriteriaOf(b.Header(), defaults), defaults);
}
