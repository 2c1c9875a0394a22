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
#include "gauge/main_engine.h"
#include "gauge/new_batch.h"
#include "link/port_kinds.h"
#include "link/transport/serial/com_manager.h"

namespace {

struct TPortOptions {
  std::string Port;
  std::string Device;
  bool Usb = false;       // search the USB converters instead of the serial ports
  std::string UsbSerial;  // ... only the one with this serial number
  bool Irda = false;      // search the infrared devices in range instead
  std::string IrdaName;   // ... only the one of this name
  int Timeout = kMainRecvTimeoutMs;
  int Retry = kMainRetryMax;
  // One gauge is named: by COM port, device, USB serial number or infrared name.
  bool NamesOne() const { return !Port.empty() || !Device.empty() || !UsbSerial.empty() || !IrdaName.empty(); }
};

struct TNewBatchOptions {
  std::string Path;
  std::string Json;
  std::optional<std::string> User;
  std::optional<int> Target;
  std::optional<std::string> Mode;
  std::optional<std::string> Upper, Lower, Offset, Rough;
  std::optional<int> BlockSize, MeasMode, StatMode, Rate;
  std::vector<std::string> Points;  // "N=VALUE", N from 1 to 4
  bool Graphics = false;
};

std::string Out(const std::string& cp1252)
{
  return Cp1252ToUtf8(cp1252);
}

// name, serial, model, port kind, device
std::string GaugeLine(const TTreeData& d)
{
  return Out(d.Name) + '\t' + Out(d.Serial) + '\t' + ModelName(d.Model) + '\t' + PortKindText(d.Port) + '\t' +
         d.DeviceName;
}

// The engine, the controller and the tree of one run, after the gauge search.
class TGaugeSession {
 public:
  explicit TGaugeSession(TCliContext& ctx) : FCtx(ctx) {}

  // Searches the ports the options name; false (reported) when no gauge answers, or when several do
  // and `one` asks for a single one that the options do not name.
  bool Open(const TPortOptions& o, bool one = true)
  {
    std::map<int, std::string> portMap;
    int com = 0;
    if (!o.Device.empty()) {
      std::error_code ec;
      if (!std::filesystem::exists(o.Device, ec)) {
        FCtx.Fail(kExitLink, "no such device: " + o.Device);
        return false;
      }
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
    ConfigureMainEngine(*Comm, o.Timeout, o.Retry);
    Gauge = std::make_unique<TGauge>(Comm.get());
    Control = std::make_unique<TGaugeTreeControl>(Tree, *Gauge);
    Control->Settings.RS232 = com;
    if (o.Usb || o.Irda) {
      Control->Settings.Port = o.Usb ? psUSB : psIrDA;
      Control->Settings.Available = {false, o.Usb, o.Irda};
    }
    Tree.Hooks.Status = [this](const std::string& s) { FStatus = s; };
    if (!o.Usb && !o.Irda && Manager->Count() == 0) {
      FCtx.Fail(kExitLink, "no serial ports found; see: kelvo7-cli link ports");
      return false;
    }
    if (!Control->Search()) {
      FCtx.Fail(kExitLink, std::string(kStatusNoGauge) +
                               " Name its port with --port COMn or --device PATH, or search with --usb or --irda;"
                               " see: kelvo7-cli link ports");
      return false;
    }
    if (!o.UsbSerial.empty() || !o.IrdaName.empty()) {
      // The converter or infrared device the options name; the others are dropped.
      std::vector<TGaugeTreeNode*> others;
      for (const auto& root : Tree.Roots()) {
        const std::string& device = root->Data->DeviceName;
        const bool named =
            o.Usb ? device == o.UsbSerial || device.ends_with(" / " + o.UsbSerial) : device == o.IrdaName;
        if (!named)
          others.push_back(root.get());
      }
      for (TGaugeTreeNode* n : others)
        Tree.Delete(n);
      if (Tree.Empty()) {
        FCtx.Fail(kExitLink, o.Usb ? "no gauge on the USB converter " + o.UsbSerial + "; see: kelvo7-cli link usb"
                                   : "no gauge named \"" + o.IrdaName + "\" in range; see: kelvo7-cli link irda");
        return false;
      }
    }
    if (one && Tree.Roots().size() > 1 && !o.NamesOne()) {
      FCtx.Err << "kelvo7-cli: more than one gauge found:\n";
      for (const auto& root : Tree.Roots())
        FCtx.Err << "  " << GaugeLine(*root->Data) << '\n';
      FCtx.Fail(kExitUsage, "name one with --port COMn, --device PATH, --usb SERIAL or --irda NAME");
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
  if (!s.Open(o, false))
    return;
  for (const auto& root : s.Tree.Roots())
    ctx.Out << GaugeLine(*root->Data) << '\n';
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
  // The folder first: nothing is asked of the gauge for files that could not be written.
  std::error_code ec;
  std::filesystem::create_directories(to, ec);
  if (!std::filesystem::is_directory(to)) {
    ctx.Fail(kExitFile, "cannot make the folder " + to + (ec ? ": " + ec.message() : std::string{}));
    return;
  }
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
      // DirectMode is left out of "every batch" (it cannot be ticked), but named it is downloaded.
      if (n->IsEmptyBatch()) {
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
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    dl.Progress(*nodes[i], i + 1, nodes.size());
    s.Tree.BeginBusy(true);
    const TDownloadResult r = dl.DownloadBatch(nodes[i], keepTree);
    s.Tree.EndBusy();
    if (r.Complete) {
      ctx.Out << " " << r.Readings << " readings -> " << r.FileName << '\n';
    } else {
      ++incomplete;
      ctx.Out << " INCOMPLETE\n";
      const bool written = !r.FileName.empty() && std::filesystem::exists(r.FileName, ec);
      ctx.Err << "kelvo7-cli: incomplete: " << Out(r.GaugePath) << ": " << r.Problem
              << (written ? " (what arrived is in " + r.FileName + ")" : std::string(" (no file written)")) << '\n';
    }
  }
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
  const std::string stored = Utf8ToCp1252(name).substr(0, kMaxNameLength);
  if (stored.empty()) {
    ctx.Fail(kExitUsage, "the new directory needs a name: " + path);
    return;
  }
  TGaugeTreeNode* created = PlaceNew(ctx, s, parentPath, kKindDirectory);
  if (!created)
    return;
  s.Control->EditDone(created, Utf8ToCp1252(name));
  if (s.Control->Request().TreeIndex <= 0) {
    if (s.Status() == kDirectoryExistsText)
      return ctx.Fail(kExitUsage, std::string(kDirectoryExistsText) + " " + Out(stored));
    if (s.Control->Request().Error != 0)
      return ReportLinkError(ctx, *s.Comm, s.Control->Request().Error);
    return ctx.Fail(kExitLink, "the gauge did not make the directory " + path);
  }
  ctx.Out << "created " << path;
  if (Out(stored) != name)
    ctx.Out << " as \"" << Out(stored) << "\" (the gauge keeps " << kMaxNameLength << " characters)";
  ctx.Out << '\n';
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
  ctx.Out << "renamed " << path << " to " << Out(name);
  if (Out(name) != newName)
    ctx.Out << " (the gauge keeps " << kMaxNameLength << " characters)";
  ctx.Out << '\n';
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
  s.Control->Delete();
  // Each element the delete took in, directories with what they held.
  int failed = 0;
  for (const TDeleteOutcome& d : s.Control->LastDelete()) {
    switch (d.Result) {
      case TDeleteResult::Deleted:
        ctx.Out << "deleted " << Out(d.Path) << '\n';
        break;
      case TDeleteResult::Emptied:
        ctx.Out << "emptied " << Out(d.Path) << " (this gauge keeps its batches and directories, empty)\n";
        break;
      case TDeleteResult::Kept:
        ctx.Out << "not deleted " << Out(d.Path) << " (the gauge's active batch)\n";
        break;
      case TDeleteResult::Failed:
        ctx.Out << "not deleted " << Out(d.Path) << " (the gauge did not delete it)\n";
        break;
      case TDeleteResult::NotTried:
        ctx.Out << "not deleted " << Out(d.Path) << " (not tried after the failure above)\n";
        break;
    }
    failed += d.Gone() ? 0 : 1;
  }
  if (failed)
    ctx.ExitCode = kExitLink;
}

// The wizard's inputs: a JSON object and the options, the options winning.
struct TNewBatchInputs {
  std::optional<std::string> User, Mode, Upper, Lower, Offset, Rough;
  std::optional<int> Target, BlockSize, MeasMode, StatMode, Rate;
  std::map<int, std::string> Points;  // point number (1 to 4) -> value text
  bool Graphics = false;
};

// Reads and checks the inputs before the gauge is asked anything: a value that cannot be read would
// be written as "no value" (FF FF FF FF).
bool ReadNewBatchInputs(TCliContext& ctx, const TNewBatchOptions& o, TNewBatchInputs& in)
{
  nlohmann::json j = nlohmann::json::object();
  if (!o.Json.empty()) {
    std::ifstream file(o.Json);
    try {
      file >> j;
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
  in.User = text("user", o.User);
  in.Mode = text("mode", o.Mode);
  in.Upper = text("upper", o.Upper);
  in.Lower = text("lower", o.Lower);
  in.Offset = text("offset", o.Offset);
  in.Rough = text("rough", o.Rough);
  in.Target = number("target", o.Target);
  in.BlockSize = number("block_size", o.BlockSize);
  in.MeasMode = number("meas_mode", o.MeasMode);
  in.StatMode = number("stat_mode", o.StatMode);
  in.Rate = number("rate", o.Rate);
  in.Graphics = o.Graphics || j.value("graphics", false);
  if (j.contains("points") && j["points"].is_object())
    for (const auto& [key, value] : j["points"].items()) {
      if (key.size() != 1 || key[0] < '1' || key[0] > '4') {
        ctx.Fail(kExitUsage, "points: the point numbers go from 1 to 4: " + key);
        return false;
      }
      in.Points[key[0] - '0'] = value.is_string() ? value.get<std::string>() : value.dump();
    }
  for (const std::string& point : o.Points) {
    const auto eq = point.find('=');
    const std::string n = point.substr(0, eq);
    if (eq == std::string::npos || n.size() != 1 || n[0] < '1' || n[0] > '4') {
      ctx.Fail(kExitUsage, "--point takes N=VALUE with N from 1 to 4: " + point);
      return false;
    }
    in.Points[n[0] - '0'] = point.substr(eq + 1);
  }
  const std::pair<const char*, const std::optional<std::string>*> values[] = {
      {"--upper", &in.Upper}, {"--lower", &in.Lower}, {"--offset", &in.Offset}, {"--rough", &in.Rough}};
  for (const auto& [name, value] : values)
    if (*value && !ReadableValue(ctx.Display(), **value)) {
      ctx.Fail(kExitUsage, std::string(name) + ": not a value: " + **value);
      return false;
    }
  for (const auto& [n, value] : in.Points)
    if (n < 1 || n > 4 || !ReadableValue(ctx.Display(), value)) {
      ctx.Fail(kExitUsage, "--point " + std::to_string(n) + ": not a value: " + value);
      return false;
    }
  return true;
}

// Applies the inputs as the wizard's pages would take them; refuses what the chosen mode does not take.
bool ApplyNewBatchInputs(TCliContext& ctx, TNewBatchWizard& w, const TNewBatchInputs& in)
{
  if (in.User)
    w.BatchDataUser = Utf8ToCp1252(*in.User);
  if (in.Mode) {
    int mode = -1;
    for (std::size_t i = 0; i < w.Modes().size(); ++i)
      if (w.Modes()[i] == *in.Mode || std::to_string(i + 1) == *in.Mode)
        mode = static_cast<int>(i);
    if (mode < 0 || !w.SelectMode(mode)) {
      std::string list;
      for (const auto& name : w.Modes())
        list += (list.empty() ? "" : ", ") + name;
      ctx.Fail(kExitUsage, "no such calibration mode: " + *in.Mode + " (modes: " + list + ")");
      return false;
    }
  }
  const std::string mode = w.Modes().empty() ? std::string{} : w.Modes()[static_cast<std::size_t>(w.Mode())];
  if (in.Target && !w.SelectTarget(*in.Target - 1)) {
    ctx.Fail(kExitUsage, w.TargetLocked() && *in.Target >= 1 && *in.Target <= static_cast<int>(w.Targets().size())
                             ? "the mode " + mode + " takes only target 1"
                             : "no such target: " + std::to_string(*in.Target));
    return false;
  }
  const TCalModeView& view = w.View();
  const auto refuse = [&](const std::string& what) {
    ctx.Fail(kExitUsage, "the mode " + mode + " on this gauge takes no " + what);
    return false;
  };
  if (in.Offset && !in.Offset->empty() && !view.Offset)
    return refuse("offset");
  if (in.Rough && !in.Rough->empty() && !view.Rough)
    return refuse("roughness");
  if (in.BlockSize && !view.BlockSize)
    return refuse("block size");
  for (const auto& [n, value] : in.Points)
    if (!view.Points[static_cast<std::size_t>(n)])
      return refuse("calibration point " + std::to_string(n));
  if (in.Offset)
    w.SetOffsetText(*in.Offset);
  if (in.BlockSize) {
    const auto sizes = w.BlockSizes();
    if (std::find(sizes.begin(), sizes.end(), *in.BlockSize) == sizes.end()) {
      ctx.Fail(kExitUsage, "the mode " + mode + " takes a block size from " + std::to_string(sizes.front()) + " to " +
                               std::to_string(sizes.back()));
      return false;
    }
    w.BlockSize = *in.BlockSize;
  }
  for (const auto& [n, value] : in.Points) {
    w.TypeInPoint(n, value);
    w.LeavePoint(n);
  }
  if (in.Upper)
    w.UpperLimit = *in.Upper;
  if (in.Lower)
    w.LowerLimit = *in.Lower;
  if (in.Rough)
    w.Rough = *in.Rough;
  if (in.MeasMode && !w.FH())
    w.MeasMode = *in.MeasMode;
  if (in.StatMode)
    w.StatMode = *in.StatMode;
  if (in.Rate)
    w.MeasTime = *in.Rate;
  w.Graphics = in.Graphics;
  return true;
}

void RunNewBatch(TCliContext& ctx, const TPortOptions& po, const TNewBatchOptions& o)
{
  TNewBatchInputs in;
  if (!ReadNewBatchInputs(ctx, o, in))
    return;
  TGaugeSession s(ctx);
  if (!s.Open(po))
    return;
  s.ReadWholeTree(false);
  const TTreeData& g = *s.First()->Data;
  TWizardResult result = TWizardResult::Cancel;
  std::string log, user, cutName;
  // The user name the desktop would propose.
  const std::string settingsUser = ReadSettings(SettingsPath()).Setup.User;
  s.Control->ShowNewBatchWizard = [&](TNewElementRequest& r) {
    TNewBatchWizard w(*s.Gauge, s.Tree, r);
    w.Display = ctx.Display();
    if (!w.Open(settingsUser, "."))
      return result = TWizardResult::Abort;
    if (!ApplyNewBatchInputs(ctx, w, in))
      return result = TWizardResult::Cancel;
    if (w.NameExists()) {
      ctx.Fail(kExitUsage, kNameExistsText);
      return result = TWizardResult::Cancel;
    }
    const bool ok = w.Transfer();
    log = w.Log();
    user = w.FourDigit() ? w.BatchDataUser : std::string{};
    return result = ok ? TWizardResult::OK : TWizardResult::Abort;
  };
  if (CanEditTree(g.Model)) {
    std::string parentPath, name;
    SplitPath(o.Path, parentPath, name);
    TGaugeTreeNode* created = PlaceNew(ctx, s, parentPath, kKindBatch);
    if (!created)
      return;
    s.Control->EditDone(created, Utf8ToCp1252(name));
    if (const std::string stored = Utf8ToCp1252(name).substr(0, kMaxNameLength); Out(stored) != name)
      cutName = Out(stored);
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
  if (result == TWizardResult::OK && !user.empty())
    ctx.Out << "user " << Out(user) << '\n';
  if (result == TWizardResult::OK && !cutName.empty())
    ctx.Out << "named \"" << cutName << "\" (the gauge keeps " << kMaxNameLength << " characters)\n";
  if (result == TWizardResult::Abort && ctx.ExitCode == kExitOk)
    ctx.Fail(kExitLink, log.empty() ? kStatusReadError : "Data transmission error!");
}

void AddPortOptions(CLI::App* cmd, TPortOptions& o)
{
  auto* port = cmd->add_option("--port", o.Port, "COM port (COM1 ...); without it every port is searched");
  auto* device = cmd->add_option("--device", o.Device, "Device node to use instead of a COM port")->excludes(port);
  auto* usb = cmd->add_option_function<std::vector<std::string>>(
                     "--usb",
                     [&o](const std::vector<std::string>& v) {
                       o.Usb = true;
                       o.UsbSerial = v.empty() ? std::string{} : v.front();
                     },
                     "Search the USB converters instead of the serial ports; with SERIAL only that converter")
                  ->expected(0, 1)
                  ->excludes(port)
                  ->excludes(device);
  cmd->add_option_function<std::vector<std::string>>(
         "--irda",
         [&o](const std::vector<std::string>& v) {
           o.Irda = true;
           o.IrdaName = v.empty() ? std::string{} : v.front();
         },
         "Search the infrared devices in range instead of the serial ports; with NAME only that device")
      ->expected(0, 1)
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
                       "meas_mode, stat_mode, rate, graphics, points ({\"1\": \"50\"})");
  newBatch->add_option("--user", nb->User, "User name (default: the settings' User)");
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
  newBatch->add_option("--point", nb->Points, "A calibration point's value, N=VALUE with N from 1 to 4 (repeatable)");
  newBatch->add_flag("--graphics", nb->Graphics, "Show the graphics screen");
  newBatch->callback([&ctx, port, nb] { RunNewBatch(ctx, *port, *nb); });
}
