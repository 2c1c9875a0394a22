// The gauge tree: search and identification, level reading, cancel, quick information, polling,
// selection buttons, check boxes, delete, rename and new directory, against a fake storage.

#include "storage_fixture.h"

namespace {

// Tests the gauge tree control against a fake storage. SetUp fills it with a DirectMode batch and
// an "Empty" batch with no values. It also adds "Plant A" holding batch B1 and directory "Hall 2"
// with batch B2, plus a "Top" batch with three readings. The tests find the gauge, then select,
// check, poll, delete, rename and create nodes through the control. They check the tree nodes, the
// statuses, the command counts on the fake link from Count, and what the store records.
class TreeTest : public StorageFixture {
 protected:
  void SetUp() override
  {
    store.AddBatch(0, "DirectMode", TFakeStorage::MakeBatch(0), 2);
    plant = store.AddDir(0, "Plant A");
    b1 = store.AddBatch(plant, "B1", TFakeStorage::MakeBatch(12));
    inner = store.AddDir(plant, "Hall 2");
    b2 = store.AddBatch(inner, "B2", TFakeStorage::MakeBatch(4));
    TFakeBatch empty = TFakeStorage::MakeBatch(0);
    empty.HasValues = false;
    store.AddBatch(0, "Empty", empty);
    store.AddBatch(0, "Top", TFakeStorage::MakeBatch(3));
  }
  // Indices returned by the store, kept so the tests can look up elements and deletion order
  // later.
  int plant = 0, inner = 0, b1 = 0, b2 = 0;
};

TEST_F(TreeTest, SearchIdentifiesTheGauge)
{
  TGaugeTreeNode* g = Find();
  ASSERT_NE(g, nullptr);
  // The node text is the model followed by the gauge's serial in parentheses.
  EXPECT_EQ(g->Text, "R300 (G-42)");
  EXPECT_EQ(g->ImageIndex, kImageRS232);
  EXPECT_EQ(g->Data->Family, kFamilyFourDigit);
  EXPECT_EQ(g->Data->Model, gmR300);
  EXPECT_EQ(g->Data->DeviceName, "COM2");
  EXPECT_EQ(g->Data->ParamList.size(), store.ParamNames.size());
  EXPECT_EQ(statuses.back(), kStatusFound);
  EXPECT_TRUE(comm->Connected());  // one gauge keeps the link
  // One gauge's session is stored.
  EXPECT_EQ(TGaugeTreeControl::StoredSession(*g), 1);
  // A lower-case name finds the parameter the gauge lists in mixed case.
  EXPECT_NE(FindParam(g->Data->ParamList, "parhilim"), nullptr);
}

TEST_F(TreeTest, NoGaugeWithoutGaugeInBootloaderName)
{
  // Without "Gauge" in the bootloader name the search identifies nothing and closes the link.
  store.Bootloader = "R300 BL";
  TGaugeTreeNode* g = nullptr;
  Open();
  // A fresh control, with the status hook attached again, makes this search start from nothing.
  control = std::make_unique<TGaugeTreeControl>(tree, *gauge);
  tree.Hooks.Status = [this](const std::string& s) { statuses.push_back(s); };
  EXPECT_FALSE(control->Search());
  EXPECT_EQ(g, nullptr);
  EXPECT_EQ(statuses.back(), kStatusNoGauge);
  EXPECT_FALSE(comm->Connected());
}

TEST_F(TreeTest, GaugeLevelThenWholeSubtreeOfADirectory)
{
  TGaugeTreeNode* g = Find();
  ASSERT_NE(g, nullptr);
  control->SelectionChanged(g);
  // Top-level children appear in storage order.
  EXPECT_EQ(Texts(g), (std::vector<std::string>{"DirectMode", "Plant A", "Empty", "Top"}));
  EXPECT_TRUE(g->Data->Loaded);
  TGaugeTreeNode* dm = Child(g, "DirectMode");
  EXPECT_FALSE(dm->HasCheckBox);
  TGaugeTreeNode* p = Child(g, "Plant A");
  EXPECT_TRUE(p->Children().empty());  // the top level is read alone
  EXPECT_EQ(p->ImageIndex, kImageDirectory);
  EXPECT_EQ(Child(g, "Empty")->OverlayIndex, kOverlayEmpty);
  EXPECT_EQ(Child(g, "Top")->OverlayIndex, kOverlayNone);
  control->SelectionChanged(p);
  ASSERT_EQ(Texts(p), (std::vector<std::string>{"B1", "Hall 2"}));
  EXPECT_EQ(Texts(Child(p, "Hall 2")), (std::vector<std::string>{"B2"}));  // read in the same pass
}

TEST_F(TreeTest, CancelLeavesTheLevelUnloaded)
{
  TGaugeTreeNode* g = Find();
  ASSERT_NE(g, nullptr);
  // With no message pump and Cancel already set, the read stops before it adds anything.
  tree.Hooks.ProcessMessages = nullptr;
  tree.BeginBusy(true);
  tree.Cancel();
  ReadTreeLevel(tree, *gauge, g);
  tree.EndBusy();
  EXPECT_FALSE(g->Data->Loaded);
  EXPECT_TRUE(g->Children().empty());
  // The next selection reads it again.
  control->SelectionChanged(g);
  // Because the level was left unloaded, selecting it reads all four top-level elements.
  EXPECT_EQ(g->Children().size(), 4u);
}

TEST_F(TreeTest, QuickInformation)
{
  TGaugeTreeNode* g = Find();
  control->SelectionChanged(g);
  TGaugeTreeNode* top = Child(g, "Top");
  control->SelectionChanged(top);
  EXPECT_TRUE(top->Data->QuickInfoRead);
  EXPECT_EQ(control->Labels().Readings, "3");
  EXPECT_EQ(control->Labels().User, "Tester");
  EXPECT_EQ(control->Labels().Create, "2024-03-01 10:20:30");
  // The sensor type and serial are joined by two spaces, with the serial in parentheses.
  EXPECT_EQ(control->Labels().SensorTyp, "F10  (S-1)");
  // A batch without a handle: "------" and no traffic.
  TTreeData none;
  const auto before = Count("*FFO");
  EXPECT_FALSE(ReadQuickInfo(tree, *gauge, none));
  EXPECT_EQ(none.ReadingsText, "------");
  EXPECT_EQ(Count("*FFO"), before);
}

TEST_F(TreeTest, ButtonsFollowModelAndNode)
{
  TGaugeTreeNode* g = Find();
  control->SelectionChanged(g);
  auto b = TGaugeTreeControl::ButtonsFor(*Child(g, "DirectMode"));
  EXPECT_TRUE(b[gbRename].Visible);
  // The direct-mode batch shows the rename button but never enables it.
  EXPECT_FALSE(b[gbRename].Enabled);
  b = TGaugeTreeControl::ButtonsFor(*Child(g, "Empty"));
  EXPECT_FALSE(b[gbQuickInfo].Enabled);
  EXPECT_TRUE(b[gbNewBatch].Enabled);
  // Changing model and family on the node alone changes the buttons, with no new search.
  g->Data->Model = gmR10;
  g->Data->Family = kFamilyThreeDigit;
  b = TGaugeTreeControl::ButtonsFor(*Child(g, "Empty"));
  EXPECT_FALSE(b[gbRename].Visible);
  EXPECT_TRUE(b[gbNewBatch].Enabled);  // an empty batch of the three-digit family is rewritten
  // In the three-digit family an empty batch is rewritten rather than deleted, while "Top", which
  // has readings, can be deleted but not rewritten.
  EXPECT_FALSE(b[gbDeleteBatch].Enabled);
  b = TGaugeTreeControl::ButtonsFor(*Child(g, "Top"));
  EXPECT_FALSE(b[gbNewBatch].Enabled);
  EXPECT_TRUE(b[gbDeleteBatch].Enabled);
}

TEST_F(TreeTest, CheckBoxesCascade)
{
  TGaugeTreeNode* g = Find();
  control->SelectionChanged(g);
  TGaugeTreeNode* p = Child(g, "Plant A");
  control->SelectionChanged(p);
  // Checking a directory checks every descendant, and unchecking one child clears the parent but
  // leaves the other descendants checked.
  control->CheckChanged(p, true);
  TGaugeTreeNode* b1 = Child(p, "B1");
  EXPECT_TRUE(b1->Checked);
  EXPECT_TRUE(Child(Child(p, "Hall 2"), "B2")->Checked);
  control->CheckChanged(b1, false);
  EXPECT_FALSE(p->Checked);
  EXPECT_TRUE(Child(Child(p, "Hall 2"), "B2")->Checked);
}

TEST_F(TreeTest, PollingRereadsOnSessionChangeAndRemovesASilentGauge)
{
  TGaugeTreeNode* g = Find();
  control->SelectionChanged(g);
  const auto reads = Count("*FTG");
  control->Poll();  // unchanged session: no re-read
  EXPECT_EQ(Count("*FTG"), reads);
  {
    std::lock_guard lk(store.Lock);
    store.AddBatch(0, "New", TFakeStorage::MakeBatch(1));
    // Touch changes the stored session, which is what makes the next Poll read the tree again.
    store.Touch();
  }
  control->Poll();
  EXPECT_NE(Child(g, "New"), nullptr);
  // A gauge that stops answering goes at the second failed poll.
  server->Stop();
  // One failed poll keeps the gauge, and the second removes it.
  control->Poll();
  EXPECT_FALSE(tree.Empty());
  control->Poll();
  EXPECT_TRUE(tree.Empty());
}

TEST_F(TreeTest, DeleteBatchesFirstThenDirectoriesInnermostFirst)
{
  TGaugeTreeNode* g = Find();
  control->SelectionChanged(g);
  TGaugeTreeNode* p = Child(g, "Plant A");
  control->SelectionChanged(p);
  control->CheckChanged(p, true);
  {
    std::lock_guard lk(store.Lock);
    store.Log.clear();
  }
  control->Delete();
  EXPECT_EQ(Child(g, "Plant A"), nullptr);
  std::lock_guard lk(store.Lock);
  EXPECT_EQ(store.Elements.count(plant), 0u);
  EXPECT_EQ(store.Elements.count(inner), 0u);
  // Batches go first, then directories, innermost first: Hall 2 before Plant A.
  EXPECT_EQ(store.DeleteOrder, (std::vector<int>{b1, b2, inner, plant}));
}

// A delete that stops says what it left, by path, in the status and element by element.
TEST_F(TreeTest, DeleteSaysWhatWasNotDeleted)
{
  TGaugeTreeNode* g = Find();
  control->SelectionChanged(g);
  TGaugeTreeNode* p = Child(g, "Plant A");
  control->SelectionChanged(p);
  control->CheckChanged(p, true);
  {
    std::lock_guard lk(store.Lock);
    // The store refuses to delete B2, so B1 is deleted and everything after B2 is not tried.
    store.KeepIndex = b2;
  }
  control->Delete();
  const std::vector<TDeleteOutcome>& out = control->LastDelete();
  ASSERT_EQ(out.size(), 4u);
  const std::pair<std::string, TDeleteResult> want[] = {{"Plant A/B1", TDeleteResult::Deleted},
                                                        {"Plant A/Hall 2/B2", TDeleteResult::Failed},
                                                        {"Plant A/Hall 2", TDeleteResult::NotTried},
                                                        {"Plant A", TDeleteResult::NotTried}};
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].Path, want[i].first) << i;
    EXPECT_EQ(out[i].Result, want[i].second) << i;
  }
  // The status lists the failed path and every path not tried, in deletion order, joined by ", ".
  EXPECT_EQ(statuses.back(), std::string(kStatusNotDeleted) + "Plant A/Hall 2/B2, Plant A/Hall 2, Plant A");
  EXPECT_NE(Child(g, "Plant A"), nullptr);
  // Plant A stays in the tree, but B1, which was deleted, is gone from it.
  EXPECT_EQ(Child(Child(g, "Plant A"), "B1"), nullptr);
}

TEST_F(TreeTest, RenameAndNewDirectory)
{
  TGaugeTreeNode* g = Find();
  control->SelectionChanged(g);
  TGaugeTreeNode* top = Child(g, "Top");
  control->SelectionChanged(top);
  control->EditStarted(top);
  control->EditDone(top, "Renamed batch name too long");
  // The name is cut to 15 characters: "Renamed batch name too long" becomes "Renamed batch n", on
  // the node and in the store.
  EXPECT_EQ(top->Data->Name, "Renamed batch n");
  {
    std::lock_guard lk(store.Lock);
    EXPECT_EQ(store.Elements[top->Data->Index].Name, "Renamed batch n");
  }
  // New directory with the gauge node selected: after the last top-level element.
  control->SelectionChanged(g);
  TGaugeTreeNode* created = control->NewElement(kKindDirectory);
  ASSERT_NE(created, nullptr);
  // With the gauge node selected, the new directory follows Top, the last top-level element, with
  // insert flags 0.
  EXPECT_EQ(control->Request().TreeIndex1, top->Data->Index);
  EXPECT_EQ(control->Request().InsertFlags, 0);
  control->EditDone(created, "Site B");
  // Finishing the edit performs the insert, which sets a positive tree index.
  EXPECT_GT(control->Request().TreeIndex, 0);
  EXPECT_EQ(Texts(g).back(), "Site B");
  // Cancelling a new node removes it with a beep.
  control->ForgetSelection();
  control->SelectionChanged(g);
  const int beepsBefore = beeps;
  created = control->NewElement(kKindDirectory);
  ASSERT_NE(created, nullptr);
  control->EditCancelled(created);
  EXPECT_EQ(beeps, beepsBefore + 1);
  // The cancelled node is gone, so "Site B" is still last.
  EXPECT_EQ(Texts(g).back(), "Site B");
}

TEST_F(TreeTest, ParametersByNameAndSelectGauge)
{
  store.FailDefinition = 3;  // "ParHiLim"
  TGaugeTreeNode* g = Find();
  ASSERT_NE(g, nullptr);
  const TGaugeParamList& list = g->Data->ParamList;
  ASSERT_EQ(list.size(), store.ParamNames.size());
  EXPECT_EQ(list[3], TGaugeParam{});                // an unreadable definition stays a zero element...
  EXPECT_EQ(FindParam(list, "ParHiLim"), nullptr);  // ...that no name finds
  // Lookup ignores case, and the list keeps the name the gauge sent.
  EXPECT_EQ(FindParam(list, "parlolim")->Name, "PARLOLIM");
  // Nothing is sent for a name the list lacks.
  const auto reads = Count("*FPR");
  TBuffer v;
  EXPECT_FALSE(gauge->ReadParam(list, "ParHiLim", 0, v));
  EXPECT_FALSE(gauge->WriteParam(list, "NoSuch", 0, TBuffer::Of({1})));
  EXPECT_EQ(Count("*FPR"), reads);
  // SelectGauge tests without retries and restores the engine's count.
  comm->SetRetryMax(5);
  EXPECT_TRUE(gauge->SelectGauge(*g->Data));
  EXPECT_EQ(comm->RetryMax(), 5);
}

}  // namespace
