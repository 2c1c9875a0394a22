/*
 * Encodes the requests and decodes the replies of the gauge command families' version 1.0 classes.
 * Each Execute fills Params, calls Send, and passes the link's success flag to Evaluate. Evaluate
 * reads result fields from Reply, which is indexed from 1, and returns whether the reply had the
 * expected shape. Several Evaluate methods first zero their fields, so a failed call never leaves
 * stale values. Some Evaluate methods look back at Params to learn which variant of the command
 * was sent.
 */
#include "gauge/gauge_commands.h"

#include "gauge/packed_date.h"
#include "gauge/reply_bytes.h"
#include "link/nvk_comm.h"

#include <bit>
#include <cstring>

float ReplyFloat(const TBuffer& b, std::size_t pos)
{
  // Reinterprets the bits of the little-endian 32-bit value at pos as an IEEE float, with no
  // numeric conversion.
  return std::bit_cast<float>(ReplyLong(b, pos));
}

std::string ReplyText(const TBuffer& b, std::size_t pos)
{
  std::string s;
  // Stops at the first zero byte or at the end of the buffer, so an unterminated text is still
  // read; a pos of 0 yields an empty string.
  for (std::size_t i = pos; i >= 1 && i <= b.Size() && b[i] != 0; ++i)
    s.push_back(static_cast<char>(b[i]));
  return s;
}

void PushFloat(TBuffer& b, float v)
{
  PushLong(b, std::bit_cast<std::uint32_t>(v));
}

std::array<std::string, 5> SplitTargetNames(const std::string& text)
{
  std::array<std::string, 5> names;
  std::string rest = text;
  // Each name takes the text before the next "<>"; once no delimiter is left, the remaining
  // entries stay empty. For example, "A<>B<>C" gives "A", "B" and three empty names.
  for (auto& name : names) {
    if (rest.empty())
      break;
    const auto end = rest.find("<>");
    if (end == std::string::npos)
      continue;  // text after the last "<>" is no target
    name = rest.substr(0, end);
    rest.erase(0, end + 2);
  }
  return names;
}

// ---- Prompt ----
bool TGaugePromptVer1_0::Execute()
{
  Params.Clear();
  return Evaluate(Send());
}

// ---- PC mode ----
bool TGaugePCModeVer1_0::Execute(bool on)
{
  Params = TBuffer::Of({static_cast<std::uint8_t>(on ? '1' : '0')});
  return Evaluate(Send());
}

// ---- GetInfo ----
bool TGaugeGetInfoVer1_0::Evaluate(bool success)
{
  // On failure the text is empty, so the selected field is cleared rather than left from an
  // earlier call.
  const std::string text = success ? TNVKComm::BufferToText(Reply) : std::string{};
  // The two request letters from Execute choose which field receives the reply text; unknown
  // letters change no field.
  const char typ = static_cast<char>(Params[1]), info = static_cast<char>(Params[2]);
  std::string* field = nullptr;
  if (typ == 'G') {
    switch (info) {
      case 'B':
        field = &BootloaderName;
        break;
      case 'N':
        field = &GaugeName;
        break;
      case 'S':
        field = &GaugeSerial;
        break;
      case 'H':
        field = &HardwareVersion;
        break;
      case 'V':
        field = &SoftwareVersion;
        break;
      case 'C':
        field = &CommProz;
        break;
      case 'P':
        field = &ProductionDate;
        break;
      default:
        break;
    }
  } else if (typ == 'S') {
    switch (info) {
      case 'N':
        field = &SensorName;
        break;
      case 'S':
        field = &SensorSerial;
        break;
      case 'H':
        field = &SensorHardwareVersion;
        break;
      case 'V':
        field = &SensorSoftwareVersion;
        break;
      case 'D':
        field = &DataSetVersion;
        break;
      case 'T':
        TargetNames = SplitTargetNames(text);
        break;
      default:
        break;
    }
  }
  if (field)
    *field = text;
  return success && Reply.Size() >= 1;
}
bool TGaugeGetInfoVer1_0::Execute(char deviceTyp, char info)
{
  Params = TBuffer::Of({static_cast<std::uint8_t>(deviceTyp), static_cast<std::uint8_t>(info)});
  return Evaluate(Send());
}

// ---- FileTreeGetInfo ----
bool TGaugeFileTreeGetInfoVer1_0::Evaluate(bool success)
{
  // Zeroed first so that a failed or short reply leaves no values from an earlier call.
  FreeSector = FreeDataSectors = FreePhysicalSectors = UsedDataSectors = UsedPhysicalSectors = OldDataSectors = 0;
  ActTreeFree = ActNameFree = ActDateFree = 0;
  ActTreeAdr = ActNameAdr = ActDateAdr = Reserved = 0;
  if (success) {
    FreeSector = ReplyWord(Reply, 1);
    FreeDataSectors = ReplyWord(Reply, 3);
    FreePhysicalSectors = ReplyWord(Reply, 5);
    UsedDataSectors = ReplyWord(Reply, 7);
    UsedPhysicalSectors = ReplyWord(Reply, 9);
    OldDataSectors = ReplyWord(Reply, 11);
    // The short reply carries only the six sector counts in bytes 1 to 12; the tree, name and date
    // pointers follow only in the longer form.
    if (Reply.Size() > 12) {
      ActTreeFree = ReplyWord(Reply, 13);
      ActTreeAdr = ReplyLong(Reply, 15);
      ActNameFree = ReplyWord(Reply, 19);
      ActNameAdr = ReplyLong(Reply, 21);
      ActDateFree = ReplyWord(Reply, 25);
      ActDateAdr = ReplyLong(Reply, 29);
      Reserved = ReplyLong(Reply, 33);
    }
  }
  // Fields are decoded even from replies of other lengths, but only exactly 12 or 36 bytes count
  // as success.
  return success && (Reply.Size() == 12 || Reply.Size() == 36);
}
bool TGaugeFileTreeGetInfoVer1_0::Execute(bool full)
{
  Params.Clear();
  if (full)
    Params.Push('F');
  return Evaluate(Send());
}

// ---- FileTreeGet ----
bool TGaugeFileTreeGetVer1_0::Evaluate(bool success)
{
  ElementStatus = 0;
  Index = Flags = Handle = 0;
  CreateDate = ChangeDate = 0;
  Name.clear();
  FwdLnk1 = FwdLnk2 = BckLnk1 = BckLnk2 = Parent = Child = 0;
  const std::size_t n = Reply.Size();
  // Sixteen bytes are the minimum: status, three words and two 32-bit dates take bytes 1 to 15,
  // and byte 16 begins the name.
  if (!success || n < 16)
    return false;
  ElementStatus = Reply[1];
  Index = ReplyWord(Reply, 2);
  Flags = ReplyWord(Reply, 4);
  Handle = ReplyWord(Reply, 6);
  CreateDate = ReplyLong(Reply, 8);
  ChangeDate = ReplyLong(Reply, 12);
  // Byte 16 is always part of the name; it ends before the next zero byte.
  // (A zero there is an empty name; keeping it as a character would shift the link words.)
  std::size_t pos = 16;
  if (Reply[pos] != 0)
    Name.push_back(static_cast<char>(Reply[pos++]));
  while (pos <= n && Reply[pos] != 0)
    Name.push_back(static_cast<char>(Reply[pos++]));
  // pos now sits on the name's terminating zero. For the name "AB" at bytes 16 and 17, pos is 18
  // and the six link words are read from byte 19. The links stay zero when the terminator is the
  // last byte.
  if (pos < n) {
    FwdLnk1 = ReplyWord(Reply, pos + 1);
    FwdLnk2 = ReplyWord(Reply, pos + 3);
    BckLnk1 = ReplyWord(Reply, pos + 5);
    BckLnk2 = ReplyWord(Reply, pos + 7);
    Parent = ReplyWord(Reply, pos + 9);
    Child = ReplyWord(Reply, pos + 11);
  }
  return true;
}
bool TGaugeFileTreeGetVer1_0::Execute(const std::string& function, int treeIndex)
{
  Params.Clear();
  PushText(Params, function);
  PushWord(Params, static_cast<unsigned>(treeIndex));
  return Evaluate(Send());
}

// ---- FileTreeSession ----
bool TGaugeFileTreeSessionVer1_0::Evaluate(bool success)
{
  // The session reply must be exactly one byte, the session number.
  if (!success || Reply.Size() != 1)
    return false;
  SessionNumber = Reply[1];
  return true;
}
bool TGaugeFileTreeSessionVer1_0::Execute(int index)
{
  Params.Clear();
  // With an index outside 0..255 the request goes out with no parameters.
  if (index >= 0 && index <= 255)
    Params.Push(static_cast<std::uint8_t>(index));
  return Evaluate(Send());
}

// ---- FileTreeRename ----
bool TGaugeFileTreeRenameVer1_0::Execute(int treeIndex, const std::string& newName)
{
  Params.Clear();
  PushWord(Params, static_cast<unsigned>(treeIndex));
  PushText(Params, newName);
  return Evaluate(Send());
}

// ---- FileTreeDelete ----
bool TGaugeFileTreeDeleteVer1_0::Evaluate(bool success)
{
  // Status is read even on failure and may then come from a missing byte.
  Status = ReplyByte(Reply, 1);
  return success && Reply.Size() == 1;
}
bool TGaugeFileTreeDeleteVer1_0::Execute(int treeIndex)
{
  Params.Clear();
  PushWord(Params, static_cast<unsigned>(treeIndex));
  // A trailing zero byte follows the tree index in every delete request.
  Params.Push(0);
  return Evaluate(Send());
}

// ---- FileTreeInsert ----
bool TGaugeFileTreeInsertVer1_0::Evaluate(bool success)
{
  TreeIndex = ReplyWord(Reply, 1);
  Handle = ReplyWord(Reply, 3);
  return success && Reply.Size() == 4;
}
bool TGaugeFileTreeInsertVer1_0::Execute(int flags, int typ, int level, int treeIndex1, int treeIndex2, int handle,
                                         const std::string& name, const std::string& user)
{
  Params.Clear();
  // Request layout: three bytes (flags, type, level), three words (two tree indices, handle), the
  // name, a zero separator, then the user.
  Params.Push(static_cast<std::uint8_t>(flags));
  Params.Push(static_cast<std::uint8_t>(typ));
  Params.Push(static_cast<std::uint8_t>(level));
  PushWord(Params, static_cast<unsigned>(treeIndex1));
  PushWord(Params, static_cast<unsigned>(treeIndex2));
  PushWord(Params, static_cast<unsigned>(handle));
  PushText(Params, name.substr(0, 15));
  Params.Push(0);
  PushText(Params, user.substr(0, 15));
  return Evaluate(Send());
}

// ---- FileHandle ----
bool TGaugeFileHandleVer1_0::Evaluate(bool success)
{
  Handle = ReplyWord(Reply, 1);
  return success && Reply.Size() == 2;
}
bool TGaugeFileHandleVer1_0::Execute()
{
  Params.Clear();
  return Evaluate(Send());
}

// ---- FileNew / FileOpen ----
namespace {
// Shared by FileNew and FileOpen: a type byte followed by the handle word.
void TypHandle(TBuffer& params, int typ, int handle)
{
  params.Clear();
  params.Push(static_cast<std::uint8_t>(typ));
  PushWord(params, static_cast<unsigned>(handle));
}
}  // namespace

bool TGaugeFileNewVer1_0::Execute(int typ, int handle)
{
  TypHandle(Params, typ, handle);
  return Evaluate(Send());
}

bool TGaugeFileOpenVer1_0::Evaluate(bool success)
{
  Size = ReplyLong(Reply, 1);
  // Size is the 32-bit file size and is decoded before the length check.
  return success && Reply.Size() == 4;
}
bool TGaugeFileOpenVer1_0::Execute(int typ, int handle)
{
  TypHandle(Params, typ, handle);
  return Evaluate(Send());
}

// ---- FileClose ----
bool TGaugeFileCloseVer1_0::Execute()
{
  Params.Clear();
  return Evaluate(Send());
}

// ---- FileRead ----
bool TGaugeFileReadVer1_0::Evaluate(bool success)
{
  Data = success ? Reply : TBuffer{};
  return success && Reply.Size() >= 1;
}
bool TGaugeFileReadVer1_0::Execute(int size)
{
  // Only the low byte of size is sent, so the requested read length is at most 255.
  Params = TBuffer::Of({static_cast<std::uint8_t>(size)});
  return Evaluate(Send());
}

// ---- FileDelete ----
bool TGaugeFileDeleteVer1_0::Execute(int handle, int fileTyp)
{
  Params.Clear();
  PushWord(Params, static_cast<unsigned>(handle));
  Params.Push(static_cast<std::uint8_t>(fileTyp));
  return Evaluate(Send());
}

// ---- FileParamRead ----
bool TGaugeFileParamReadVer1_0::Evaluate(bool success)
{
  Size = 0;
  Typ = ID = 0;
  Name.clear();
  Value.Clear();
  if (success) {
    Size = ReplyWord(Reply, 1);
    // The parameter count tells which Execute overload sent the request: none asks for the count
    // only, one for a definition, and two for a value. For a value, Value holds the whole reply,
    // including the leading size word.
    if (Params.Size() == 1) {
      Typ = ReplyByte(Reply, 3);
      ID = ReplyByte(Reply, 4);
      Name = ReplyText(Reply, 5);
    } else if (Params.Size() == 2) {
      Value = Reply;
    }
  }
  return success && Reply.Size() >= 2;
}
bool TGaugeFileParamReadVer1_0::Execute()
{
  Params.Clear();
  return Evaluate(Send());
}
bool TGaugeFileParamReadVer1_0::Execute(int position)
{
  Params = TBuffer::Of({static_cast<std::uint8_t>(position)});
  return Evaluate(Send());
}
bool TGaugeFileParamReadVer1_0::Execute(int id, int index)
{
  Params = TBuffer::Of({static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(index)});
  return Evaluate(Send());
}

// ---- FileParamWrite ----
bool TGaugeFileParamWriteVer1_0::Execute(int id, int index, const TBuffer& value)
{
  Params = TBuffer::Of({static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(index)});
  // When the value cannot be appended to the request, nothing is sent and the write fails.
  if (!Params.Append(value))
    return false;
  return Evaluate(Send());
}

// ---- FileBatchQuickInfo ----
bool TGaugeFileBatchQuickInfoVer1_0::Evaluate(bool success)
{
  const char typ = static_cast<char>(Params[1]);
  // A failed 'U' request still returns true and leaves User unchanged; every other failed request
  // returns false.
  if (!success)
    return typ == 'U';
  switch (typ) {
    case 'D':
      // The packed dates become day counts and then display text.
      CreateDate = DecodePackedDate(ReplyLong(Reply, 1));
      ChangeDate = DecodePackedDate(ReplyLong(Reply, 5));
      CreateDateText = DaysToText(CreateDate);
      ChangeDateText = DaysToText(ChangeDate);
      break;
    case 'U':
      User = TNVKComm::BufferToText(Reply);
      // A user reply counts as success even when empty.
      return true;
    case 'V':
      Readings = ReplyLong(Reply, 1);
      ReadingsText = std::to_string(Readings);
      break;
    case 'S': {
      // The sensor type runs from byte 1 to its zero; the serial starts just after it. A type "AB"
      // ends at byte 3, so the serial is read from byte 4.
      SensorTyp = ReplyText(Reply, 1);
      SensorSerial = ReplyText(Reply, SensorTyp.size() + 2);
      break;
    }
    default:
      break;
  }
  return Reply.Size() >= 1;
}
bool TGaugeFileBatchQuickInfoVer1_0::Execute(char typ)
{
  Params = TBuffer::Of({static_cast<std::uint8_t>(typ)});
  return Evaluate(Send());
}

// ---- FileAccessTable ----
bool TGaugeFileAccessTableVer1_0::Evaluate(bool success)
{
  switch (static_cast<char>(Params[1])) {
    case 'G':
      // A 'G' reply has three bytes: byte 1 must be nonzero, and the sector word is in bytes 2 and
      // 3.
      StartSector = ReplyWord(Reply, 2);
      return success && Reply.Size() == 3 && Reply[1] != 0;
    case 'E':
      if (!success || Reply.Size() != 7)
        return false;
      // An 'E' reply has seven bytes: a type byte, then the handle, start sector and sensor handle
      // words.
      Typ = Reply[1];
      Handle = ReplyWord(Reply, 2);
      StartSector = ReplyWord(Reply, 4);
      SensorHdl = ReplyWord(Reply, 6);
      return true;
    default:
      // A refresh the gauge refused (NAK) did not happen; a gauge that stays silent on a refresh has
      // done it all the same.
      return success || Comm->LastError() == leRecvTimeout;
  }
}
bool TGaugeFileAccessTableVer1_0::Execute(char action, int fileTyp, int handle)
{
  // Request layout: the action letter, the file type byte, then the handle word.
  Params = TBuffer::Of({static_cast<std::uint8_t>(action), static_cast<std::uint8_t>(fileTyp)});
  PushWord(Params, static_cast<unsigned>(handle));
  return Evaluate(Send());
}

// ---- FileBatch ----
bool TGaugeFileBatchVer1_0::Evaluate(bool success)
{
  switch (static_cast<char>(Params[1])) {
    case 'I':
      if (!success || Reply.Size() != 8)
        return false;
      // An 'I' reply has eight bytes holding four words: tree index, handle, value start sector
      // and parameter start sector.
      TreeIndex = ReplyWord(Reply, 1);
      Handle = ReplyWord(Reply, 3);
      ValueStartSector = ReplyWord(Reply, 5);
      ParamStartSector = ReplyWord(Reply, 7);
      return true;
    case 'O':
      if (!success || Reply.Size() != 2)
        return false;
      Handle = ReplyWord(Reply, 1);
      return true;
    default:
      // A close the gauge refused did not close the batch.
      return success;
  }
}
bool TGaugeFileBatchVer1_0::Execute(char action, int index)
{
  // Every batch request carries an index word, even 'I' and 'C', which pass 0 through the
  // one-argument overload.
  Params = TBuffer::Of({static_cast<std::uint8_t>(action)});
  PushWord(Params, static_cast<unsigned>(index));
  return Evaluate(Send());
}
