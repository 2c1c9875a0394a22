#pragma once
// A gauge controller, its tree and a fake storage behind the simulated gauge's protocol side.

#include "fake_storage.h"
#include "gauge/gauge_file_system.h"
#include "gauge/gauge_tree_control.h"
#include "gauge_fixture.h"

class StorageFixture : public GaugeFixture {
 protected:
  void Script(TSimGauge& g) override { store.Install(g); }
  // Opens the link, runs the search and returns the gauge node.
  TGaugeTreeNode* Find()
  {
    Open();
    tree.Hooks.Status = [this](const std::string& s) { statuses.push_back(s); };
    tree.Hooks.Beep = [this] { ++beeps; };
    control = std::make_unique<TGaugeTreeControl>(tree, *gauge);
    EXPECT_TRUE(control->Search());
    return tree.Empty() ? nullptr : tree.Roots().front().get();
  }
  TGaugeTreeNode* Child(TGaugeTreeNode* n, const std::string& text)
  {
    for (const auto& c : n->Children())
      if (c->Text == text)
        return c.get();
    return nullptr;
  }
  std::vector<std::string> Texts(TGaugeTreeNode* n)
  {
    std::vector<std::string> t;
    for (const auto& c : n->Children())
      t.push_back(c->Text);
    return t;
  }
  std::size_t Count(const std::string& code)
  {
    std::lock_guard lk(store.Lock);
    return static_cast<std::size_t>(std::count(store.Log.begin(), store.Log.end(), code));
  }
  void TearDown() override
  {
    control.reset();
    tree.Clear();
    GaugeFixture::TearDown();
  }

  TFakeStorage store;
  TGaugeTree tree;
  std::unique_ptr<TGaugeTreeControl> control;
  std::vector<std::string> statuses;
  int beeps = 0;
};
