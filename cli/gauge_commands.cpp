// gauge search / tree / download / mkdir / rename / delete / new-batch: a gauge without the desktop.

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "settings/settings_file.h"
#include "batch/cp1252.h"
#include "cli/cli_context.h"
#include "cli/commands.h"
#include "cli/link_setup.h"
#include "gauge/download.h"
#include "gauge/gauge_file_system.h"
#include "gauge/gauge_tree_control.h"
#include "gauge/new_batch.h"
#include "link/transport/com_manager.h"

namespace {

// Some batches did not arrive whole (each is named on standard error).
constexpr int kExitIncomplete = 4;

struct TPortOptions {
  std::string Port;
  std::string Device;
  bool Usb = false;   // search the USB converters instead of the serial ports
  bool Irda = false;  // search the infrared devices in range instead
  int Timeout = 1500;
  int Retry = 2;
};

struct TNewBatchOptions {
  std::string Path;
  std::string Json;
  std::optional<std::string> User;
  std::optional<int> Target;
  std::optional<std::string> Mode;
  std::optional<std::string> Upper, Lower, Offset, Rough;
  std::optional<int> BlockSize, MeasMode, StatMode, Rate;
  bool Graphics = false;
};

std::string Out(const std::string& cp1252)
{
  return Cp1252ToUtf8(cp1252);
}

const char* PortKindName(int port)
{
  switch (port) {
    case portRS232:
      return "RS232";
    case portUSB:
      return "USB";
    case portIrDA_Master:
    case portIrDA_Slave:
      return "IrDA";
    default:
      return "-----";
  }
}

// The engine, the controller and the tree of one run, after the gauge search.
class TGaugeSession {
 public:
  explicit TGaugeSession(TCliContext& ctx) : FCtx(ctx) {}

  // Searches the ports the options name; false (reported) when no gauge answers.
  bool Open(const TPortOptions& o)
  {
    std::map<int, std::string> portMap;
    int com = 0;
    if (!o.Device.empty()) {
      portMap[1] = o.Device;
      com = 1;
    } else {
      portMap = ReadPortMap(SettingsPath());
      if (!o.Port.empty() && (com = ComNumber(o.Port)) == 0) {
        FCtx.Fail(kExitUsage, "no COM port: " + o.Port);
        return false;
      }
    }
    Manager = MakeManager(portMap);
    Comm = std::make_unique<TNVKComm>(Manager.get());
    ConfigureEngine(*Comm, o.Timeout, o.Retry);
    Gauge = std::make_unique<TGauge>(Comm.get());
    Control = std::make_unique<TGaugeTreeControl>(Tree, *Gauge);
    Control->Settings.RS232 = com;
    if (o.Usb || o.Irda) {
      Control->Settings.Port = 1;
      Control->Settings.ChosenPort = o.Usb ? portUSB : portIrDA_Master;
      Control->Settings.Available = {false, o.Usb, o.Irda};
    }
    Tree.Hooks.Status = [this](const std::string& s) { FStatus = s; };
    if (!o.Usb && !o.Irda && Manager->Count() == 0) {
      FCtx.Fail(kExitLink, "no serial ports found; see: kelvo7-cli link ports");
      return false;
    }
    if (!Control->Search()) {
      FCtx.Fail(kExitLink, "No gauge found !");
      return false;
    }
    return true;
  }

  TGaugeTreeNode* First() const { return Tree.Roots().front().get(); }

  // Reads every level of the first gauge, and the quick information of each batch when asked.
  void ReadWholeTree(bool quickInfo)
  {
    TGaugeTreeNode* g = First();
    Gauge->SelectGauge(*g->Data);
    for (bool again = true; again;) {
      again = false;
      for (TGaugeTreeNode* n : Tree.AllNodes())
        if (n->Data && n->Data->Kind != kKindBatch && !n->Data->Loaded) {
          Tree.DeleteChildren(n);
          ReadTreeLevel(Tree, *Gauge, n);
          again = n->Data->Loaded;
          break;
        }
    }
    if (quickInfo)
      for (TGaugeTreeNode* n : Tree.AllNodes())
        if (n->Data && n->Data->Kind == kKindBatch && !n->IsEmptyBatch() && !n->Data->QuickInfoRead)
          ReadQuickInfo(Tree, *Gauge, *n->Data);
  }

  // The node at a gauge path (UTF-8, "Plant A/B1"); nullptr and reported when there is none.
  TGaugeTreeNode* Find(const std::string& utf8Path)
  {
    const std::string path = Utf8ToCp1252(utf8Path);
    for (TGaugeTreeNode* n : Tree.AllNodes())
      if (n->Parent() && GaugePath(n) == path)
        return n;
    FCtx.Fail(kExitUsage, "no such element on the gauge: " + utf8Path);
    return nullptr;
  }

  // Selects a node as a click in the tree does (the buttons then follow the node).
  void Select(TGaugeTreeNode* node)
  {
    Control->ForgetSelection();
    Control->SelectionChanged(node);
  }

  std::unique_ptr<TCOMManager> Manager;
  std::unique_ptr<TNVKComm> Comm;
  std::unique_ptr<TGauge> Gauge;
  TGaugeTree Tree;
  std::unique_ptr<TGaugeTreeControl> Control;
  const std::string& Status() const { return FStatus; }

 private:
  TCliContext& FCtx;
  std::string FStatus;
};

void RunSearch(TCliContext& ctx, const TPortOptions& o)
{
  TGaugeSession s(ctx);
  if (!s.Open(o))
    return;
  for (const auto& root : s.Tree.Roots()) {
    const TTreeData& d = *root->Data;
    ctx.Out << Out(d.Name) << '\t' << Out(d.Serial) << '\t' << ModelName(d.Model) << '\t' << PortKindName(d.Port)
            << '\t' << d.DeviceName << '\n';
  }
}

void PrintNode(TCliContext& ctx, const TGaugeTreeNode& n, int depth)
{
  const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
  const TTreeData& d = *n.Data;
  if (d.Kind == kKindDirectory) {
    ctx.Out << indent << Out(n.Text) << "/\n";
  } else if (d.Kind == kKindBatch) {
    ctx.Out << indent << Out(n.Text);
    if (n.IsEmptyBatch())
      ctx.Out << "  (empty)";
    else if (d.QuickInfoRead)
      ctx.Out << "  readings " << d.ReadingsText << "  created " << d.CreateText << "  changed " << d.ChangeText
              << "  user " << Out(d.UserText) << "  sensor " << Out(d.SensorTyp) << " (" << Out(d.SensorSerial) << ")";
    else
      ctx.Out << "  (no quick information)";
    ctx.Out << '\n';
  }
  for (const auto& c : n.Children())
    PrintNode(ctx, *c, depth + 1);
}

void RunTree(TCliContext& ctx, const TPortOptions& o)
{
  TGaugeSession s(ctx);
  if (!s.Open(o))
    return;
  s.ReadWholeTree(true);
  const TGaugeTreeNode& g = *s.First();
  ctx.Out << Out(g.Text) << "  " << ModelName(g.Data->Model) << "  sensor " << Out(g.Data->SensorTyp) << " ("
          << Out(g.Data->SensorSerial) << ")\n";
  for (const auto& c : g.Children())
    PrintNode(ctx, *c, 1);
}

void RunDownload(TCliContext& ctx, const TPortOptions& o, const std::string& to, bool keepTree,
                 const std::vector<std::string>& paths)
{
  TGaugeSession s(ctx);
  if (!s.Open(o))
    return;
  s.ReadWholeTree(false);
  std::vector<TGaugeTreeNode*> nodes;
  if (paths.empty()) {
    for (TGaugeTreeNode* n : s.Tree.AllNodes())
      if (n->Data && n->Data->Kind == kKindBatch && !n->IsEmptyBatch() &&
          !(n->Text == kDirectModeName && n->Data->Index == kDirectModeIndex))
        nodes.push_back(n);
  } else {
    for (const auto& p : paths) {
      TGaugeTreeNode* n = s.Find(p);
      if (!n)
        return;
      if (n->Data->Kind != kKindBatch) {
        ctx.Fail(kExitUsage, "not a batch: " + p);
        return;
      }
      if (n->IsEmptyBatch() || (n->Text == kDirectModeName && n->Data->Index == kDirectModeIndex)) {
        ctx.Warn("not downloaded (empty batch): " + p);
        continue;
      }
      nodes.push_back(n);
    }
  }
  TBatchDownload dl(s.Tree, *s.Gauge);
  dl.TargetFolder = to;
  dl.Progress = [&ctx](const TGaugeTreeNode& n, std::size_t i, std::size_t count) {
    ctx.Out << "[" << i << "/" << count << "] " << Out(GaugePath(&n)) << " ..." << std::flush;
  };
  int incomplete = 0;
  dl.Finished = [&](const TDownloadResult& r) {
    if (r.Complete) {
      ctx.Out << " " << r.Readings << " readings -> " << r.FileName << '\n';
      return;
    }
    ++incomplete;
    if (r.Started)
      ctx.Out << " INCOMPLETE\n";
    ctx.Err << "kelvo7-cli: incomplete: " << Out(r.GaugePath) << ": " << r.Problem
            << (r.FileName.empty() ? std::string{} : " (what arrived is in " + r.FileName + ")") << '\n';
  };
  dl.DownloadNodes(nodes, keepTree);
  if (nodes.empty())
    ctx.Out << kNoDataText << '\n';
  if (incomplete > 0)
    ctx.ExitCode = kExitIncomplete;
}

// Splits "a/b/c" into the parent path "a/b" and the last name "c".
void SplitPath(const std::string& path, std::string& parent, std::string& name)
{
  const auto slash = path.rfind('/');
  parent = slash == std::string::npos ? std::string{} : path.substr(0, slash);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new element named `name` below `parentPath` (empty: the top level) of an R300.
TGaugeTreeNode* PlaceNew(TCliContext& ctx, TGaugeSession& s, const std::string& parentPath, int typ)
{
  TGaugeTreeNode* parent = parentPath.empty() ? s.First() : s.Find(parentPath);
  if (!parent)
    return nullptr;
  if (!CanEditTree(s.First()->Data->Model)) {
    ctx.Fail(kExitUsage, std::string("a ") + ModelName(s.First()->Data->Model) +
                             " cannot make directories or batches; only an R300 can");
    return nullptr;
  }
  if (parent != s.First() && parent->Data->Kind != kKindDirectory) {
    ctx.Fail(kExitUsage, "not a directory: " + parentPath);
    return nullptr;
  }
  // An open directory takes the new element first; the top level at its end.
  if (parent != s.First())
    parent->ImageIndex = kImageDirectoryOpen;
  s.Select(parent);
  s.Tree.Selected = parent;
  TGaugeTreeNode* created = s.Control->NewElement(typ);
  if (!created)
    ctx.Fail(kExitLink, "the new element cannot be placed here");
  return created;
}

void RunMkdir(TCliContext& ctx, const TPortOptions& o, const std::string& path)
{
  TGaugeSession s(ctx);
  if (!s.Open(o))
    return;
  s.ReadWholeTree(false);
  std::string parentPath, name;
  SplitPath(path, parentPath, name);
  TGaugeTreeNode* created = PlaceNew(ctx, s, parentPath, kKindDirectory);
  if (!created)
    return;
  s.Control->EditDone(created, Utf8ToCp1252(name));
  if (s.Control->Request().TreeIndex <= 0)
    return ReportLinkError(ctx, *s.Comm, s.Comm->LastError());
  ctx.Out << "created " << path << '\n';
}

void RunRename(TCliContext& ctx, const TPortOptions& o, const std::string& path, const std::string& newName)
{
  TGaugeSession s(ctx);
  if (!s.Open(o))
    return;
  s.ReadWholeTree(false);
  TGaugeTreeNode* n = s.Find(path);
  if (!n)
    return;
  s.Select(n);
  if (!s.Control->Buttons()[gbRename].Visible || !s.Control->Buttons()[gbRename].Enabled) {
    ctx.Fail(kExitUsage, "this element cannot be renamed on this gauge: " + path);
    return;
  }
  const std::string name = Utf8ToCp1252(newName).substr(0, kMaxNameLength);
  s.Control->EditDone(n, name);
  if (n->Data->Name != name)
    return ReportLinkError(ctx, *s.Comm, s.Comm->LastError());
  ctx.Out << "renamed " << path << " to " << Out(name) << '\n';
}

void RunDelete(TCliContext& ctx, const TPortOptions& o, const std::vector<std::string>& paths)
{
  TGaugeSession s(ctx);
  if (!s.Open(o))
    return;
  s.ReadWholeTree(false);
  std::vector<TGaugeTreeNode*> nodes;
  for (const auto& p : paths) {
    TGaugeTreeNode* n = s.Find(p);
    if (!n)
      return;
    nodes.push_back(n);
  }
  s.Select(nodes.back());
  if (!s.Control->Buttons()[gbDeleteBatch].Enabled) {
    ctx.Fail(kExitUsage, "this element cannot be deleted on this gauge: " + paths.back());
    return;
  }
  for (TGaugeTreeNode* n : nodes)
    n->Checked = true;
  std::vector<std::string> before;
  for (TGaugeTreeNode* n : nodes)
    before.push_back(GaugePath(n));
  s.Control->Delete();
  // Re-read the tree: what is still listed was not deleted.
  s.Tree.Clear();
  s.Control->Search();
  s.ReadWholeTree(false);
  int failed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    bool still = false;
    for (TGaugeTreeNode* n : s.Tree.AllNodes())
      still = still || (n->Parent() && GaugePath(n) == before[i] && !n->IsEmptyBatch());
    ctx.Out << (still ? "not deleted " : "deleted ") << paths[i] << '\n';
    failed += still ? 1 : 0;
  }
  if (failed)
    ctx.ExitCode = kExitLink;
}

// The wizard's inputs from a JSON object and the options (the options win).
bool ApplyNewBatchInputs(TCliContext& ctx, TNewBatchWizard& w, const TNewBatchOptions& o)
{
  nlohmann::json j = nlohmann::json::object();
  if (!o.Json.empty()) {
    std::ifstream in(o.Json);
    try {
      in >> j;
    } catch (const std::exception& e) {
      ctx.Fail(kExitFile, "cannot read " + o.Json + ": " + e.what());
      return false;
    }
  }
  auto text = [&](const char* key, const std::optional<std::string>& opt) -> std::optional<std::string> {
    if (opt)
      return opt;
    if (j.contains(key))
      return j[key].is_string() ? j[key].get<std::string>() : j[key].dump();
    return std::nullopt;
  };
  auto number = [&](const char* key, const std::optional<int>& opt) -> std::optional<int> {
    if (opt)
      return opt;
    if (j.contains(key) && j[key].is_number_integer())
      return j[key].get<int>();
    return std::nullopt;
  };
  if (auto u = text("user", o.User))
    w.BatchDataUser = Utf8ToCp1252(*u);
  if (auto t = number("target", o.Target))
    if (!w.SelectTarget(*t - 1)) {
      ctx.Fail(kExitUsage, "no such target: " + std::to_string(*t));
      return false;
    }
  if (auto m = text("mode", o.Mode)) {
    int mode = -1;
    for (std::size_t i = 0; i < w.Modes().size(); ++i)
      if (w.Modes()[i] == *m || std::to_string(i + 1) == *m)
        mode = static_cast<int>(i);
    if (mode < 0 || !w.SelectMode(mode)) {
      std::string list;
      for (const auto& name : w.Modes())
        list += (list.empty() ? "" : ", ") + name;
      ctx.Fail(kExitUsage, "no such calibration mode: " + *m + " (modes: " + list + ")");
      return false;
    }
  }
  if (auto v = text("offset", o.Offset))
    w.SetOffsetText(*v);
  if (auto v = text("upper", o.Upper))
    w.UpperLimit = *v;
  if (auto v = text("lower", o.Lower))
    w.LowerLimit = *v;
  if (auto v = text("rough", o.Rough))
    w.Rough = *v;
  if (auto v = number("block_size", o.BlockSize))
    w.BlockSize = *v;
  if (auto v = number("meas_mode", o.MeasMode); v && !w.FH())
    w.MeasMode = *v;
  if (auto v = number("stat_mode", o.StatMode))
    w.StatMode = *v;
  if (auto v = number("rate", o.Rate))
    w.MeasTime = *v;
  w.Graphics = o.Graphics || j.value("graphics", false);
  return true;
}

void RunNewBatch(TCliContext& ctx, const TPortOptions& po, const TNewBatchOptions& o)
{
  TGaugeSession s(ctx);
  if (!s.Open(po))
    return;
  s.ReadWholeTree(false);
  const TTreeData& g = *s.First()->Data;
  TWizardResult result = TWizardResult::Cancel;
  std::string log;
  s.Control->ShowNewBatchWizard = [&](TNewElementRequest& r) {
    TNewBatchWizard w(*s.Gauge, s.Tree, r);
    w.Display = ctx.Display();
    if (!w.Open(w.BatchDataUser, "."))
      return result = TWizardResult::Abort;
    if (!ApplyNewBatchInputs(ctx, w, o))
      return result = TWizardResult::Cancel;
    if (w.NameExists()) {
      ctx.Fail(kExitUsage, kNameExistsText);
      return result = TWizardResult::Cancel;
    }
    const bool ok = w.Transfer();
    log = w.Log();
    return result = ok ? TWizardResult::OK : TWizardResult::Abort;
  };
  if (CanEditTree(g.Model)) {
    std::string parentPath, name;
    SplitPath(o.Path, parentPath, name);
    TGaugeTreeNode* created = PlaceNew(ctx, s, parentPath, kKindBatch);
    if (!created)
      return;
    s.Control->EditDone(created, Utf8ToCp1252(name));
  } else if (g.Family == kFamilyThreeDigit) {
    TGaugeTreeNode* n = s.Find(o.Path);
    if (!n)
      return;
    if (!n->Data || n->Data->Kind != kKindBatch || !n->IsEmptyBatch()) {
      ctx.Fail(kExitUsage, "a new batch goes into an empty batch of this gauge; not empty: " + o.Path);
      return;
    }
    s.Select(n);
    s.Control->NewElement(kKindBatch);
  } else {
    ctx.Fail(kExitUsage, std::string("a ") + ModelName(g.Model) + " cannot take new batches from the PC");
    return;
  }
  for (std::size_t a = 0, b; a < log.size(); a = b + 2) {
    b = log.find("\r\n", a);
    if (b == std::string::npos)
      b = log.size();
    ctx.Out << Out(log.substr(a, b - a)) << '\n';
  }
  if (result == TWizardResult::Abort && ctx.ExitCode == kExitOk)
    ctx.Fail(kExitLink, log.empty() ? "Data reading error!" : "Data transmission error!");
}

void AddPortOptions(CLI::App* cmd, TPortOptions& o)
{
  auto* port = cmd->add_option("--port", o.Port, "COM port (COM1 ...); without it every port is searched");
  auto* device = cmd->add_option("--device", o.Device, "Device node to use instead of a COM port")->excludes(port);
  auto* usb = cmd->add_flag("--usb", o.Usb, "Search the USB converters instead of the serial ports")
                  ->excludes(port)
                  ->excludes(device);
  cmd->add_flag("--irda", o.Irda, "Search the infrared devices in range instead of the serial ports")
      ->excludes(port)
      ->excludes(device)
      ->excludes(usb);
  cmd->add_option("--timeout", o.Timeout, "Reception time-out in milliseconds")
      ->check(CLI::Range(1, 600000))
      ->capture_default_str();
  cmd->add_option("--retry", o.Retry, "Repetitions of a request after the first attempt")
      ->check(CLI::Range(0, 255))
      ->capture_default_str();
}

}  // namespace

void RegisterGaugeCommands(CLI::App& app, TCliContext& ctx)
{
  auto* gauge = app.add_subcommand("gauge", "Find a gauge, list, download and edit its batches");
  gauge->require_subcommand(1);
  auto port = std::make_shared<TPortOptions>();

  auto* search = gauge->add_subcommand("search", "List the gauges found: name, serial, model, port kind, device");
  AddPortOptions(search, *port);
  search->callback([&ctx, port] { RunSearch(ctx, *port); });

  auto* tree = gauge->add_subcommand("tree", "Print the gauge's directories and batches with their quick information");
  AddPortOptions(tree, *port);
  tree->callback([&ctx, port] { RunTree(ctx, *port); });

  struct TDownloadArgs {
    std::string To;
    bool KeepTree = false;
    std::vector<std::string> Paths;
  };
  auto dl = std::make_shared<TDownloadArgs>();
  auto* download = gauge->add_subcommand(
      "download", "Download the named batches (\"Plant A/B1\"), or every batch that holds readings, as batch files");
  AddPortOptions(download, *port);
  download->add_option("--to", dl->To, "Folder for the batch files")->required();
  download->add_flag("--keep-tree", dl->KeepTree, "Recreate the gauge's directories below the folder");
  download->add_option("GAUGEPATH", dl->Paths, "Batches to download (default: all)");
  download->callback([&ctx, port, dl] { RunDownload(ctx, *port, dl->To, dl->KeepTree, dl->Paths); });

  auto path = std::make_shared<std::vector<std::string>>();
  auto* mkdir = gauge->add_subcommand("mkdir", "Make a directory on the gauge (R300): mkdir \"Plant A/New\"");
  AddPortOptions(mkdir, *port);
  mkdir->add_option("GAUGEPATH", *path, "Path of the new directory")->required()->expected(1);
  mkdir->callback([&ctx, port, path] { RunMkdir(ctx, *port, path->front()); });

  auto* rename = gauge->add_subcommand("rename", "Give a directory or batch a new name (R300)");
  AddPortOptions(rename, *port);
  rename->add_option("ARGS", *path, "GAUGEPATH NEWNAME")->required()->expected(2);
  rename->callback([&ctx, port, path] { RunRename(ctx, *port, (*path)[0], (*path)[1]); });

  auto* del = gauge->add_subcommand("delete", "Delete batches and directories (with all they hold) on the gauge");
  AddPortOptions(del, *port);
  del->add_option("GAUGEPATH", *path, "Elements to delete")->required();
  del->callback([&ctx, port, path] { RunDelete(ctx, *port, *path); });

  auto nb = std::make_shared<TNewBatchOptions>();
  auto* newBatch = gauge->add_subcommand(
      "new-batch",
      "Create a batch on the gauge and print the transfer log: on an R300 a new one (\"Plant A/New batch\"), "
      "on a three-digit gauge an empty batch rewritten");
  AddPortOptions(newBatch, *port);
  newBatch->add_option("GAUGEPATH", nb->Path, "The new batch, or the empty batch to fill")->required();
  newBatch->add_option("--json", nb->Json,
                       "JSON object with any of: user, target, mode, upper, lower, offset, rough, block_size, "
                       "meas_mode, stat_mode, rate, graphics");
  newBatch->add_option("--user", nb->User, "User name");
  newBatch->add_option("--target", nb->Target, "Target (sensor mode) number, from 1");
  newBatch->add_option("--mode", nb->Mode, "Calibration mode, by name (\"Manual\") or number from 1");
  newBatch->add_option("--upper", nb->Upper, "Upper limit");
  newBatch->add_option("--lower", nb->Lower, "Lower limit");
  newBatch->add_option("--offset", nb->Offset, "Offset");
  newBatch->add_option("--rough", nb->Rough, "Roughness");
  newBatch->add_option("--block-size", nb->BlockSize, "Block size");
  newBatch->add_option("--meas-mode", nb->MeasMode, "0 single reading, 1 continuous");
  newBatch->add_option("--stat-mode", nb->StatMode, "0 current, 1 automatic, 2 minimum, 3 maximum");
  newBatch->add_option("--rate", nb->Rate, "0..4: 1, 2, 5, 10 or 20 readings a second");
  newBatch->add_flag("--graphics", nb->Graphics, "Show the graphics screen");
  newBatch->callback([&ctx, port, nb] { RunNewBatch(ctx, *port, *nb); });
}
