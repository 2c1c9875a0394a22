#include "batch/stream/zel_binary_stream_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>

#include "batch/stream/zel_atomic_file.h"

namespace {

// A file's bytes as loaded; large blobs keep it alive while they refer to their bytes in it.
struct TLoadBuffer {
  std::unique_ptr<std::uint8_t[]> Bytes;
  std::size_t Size = 0;
};

// Reads until `count` bytes are in or the file ends; the number read. A read error counts as
// the end, so what came before it is parsed (and found cut short).
std::size_t ReadFull(int fd, std::uint8_t* buffer, std::size_t count)
{
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd, buffer + done, count - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

const char kClassPrefix[] = "Die Klasse \"";
const char kDataTypeSuffix[] = "\" muss mit TZelBinaryAttribute.RegisterBinaryDataType registriert werden.";

std::int32_t ReadCount(TZelByteReader& reader)
{
  const std::int32_t count = reader.ReadLongint();
  if (count < 0)
    throw EZelReadError("Negative Anzahl");
  return count;
}

void ReadAttributes(TZelByteReader& reader, TZelBinaryAttributes& attributes)
{
  const std::int32_t count = ReadCount(reader);
  // Each attribute takes at least one byte, so a count beyond the input ends at its end.
  for (std::int32_t i = 0; i < count; ++i) {
    const std::uint8_t code = reader.ReadByte();
    std::unique_ptr<TZelBinaryAttribute> created;
    if (code == zbtDerived) {
      const std::uint8_t baseCode = reader.ReadByte();
      const std::string className = reader.ReadShortString();
      created = TZelBinaryAttribute::CreateRegistered(className);
      // A derived type this program does not know is read as its base type.
      if (!created)
        created = TZelBinaryAttribute::CreateBuiltIn(baseCode);
    } else {
      created = TZelBinaryAttribute::CreateBuiltIn(code);
    }
    if (!created)
      throw EZelReadError("Unbekannter Datentyp " + std::to_string(code));
    TZelBinaryAttribute* attribute = attributes.Add(std::move(created));
    attribute->SetName(reader.ReadShortString());
    attribute->SetEmptyFlag(reader.ReadByte());
    if (attribute->EmptyFlag() == 0) {
      try {
        attribute->ReadValue(reader);
      } catch (...) {
        // The attribute stays, but without a value it never had.
        attribute->SetEmptyFlag(1);
        throw;
      }
    }
  }
}

void ReadTag(TZelByteReader& reader, TZelBinaryTag& tag, std::size_t depth)
{
  if (depth > TZelBinaryStreamData::MaxTagDepth)
    throw EZelReadError("Tags zu tief verschachtelt");
  tag.SetName(reader.ReadShortString());
  tag.ClearAttributes();
  ReadAttributes(reader, tag.Attributes());
  tag.ClearTags();
  const std::int32_t count = ReadCount(reader);
  for (std::int32_t i = 0; i < count; ++i)
    ReadTag(reader, *tag.AddTag(std::string()), depth + 1);
}

void WriteCount(TZelByteWriter& writer, std::size_t count)
{
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw EZelError("Zu viele Elemente");
  writer.WriteLongint(static_cast<std::int32_t>(count));
}

void WriteAttributes(TZelByteWriter& writer, TZelBinaryAttributes& attributes)
{
  WriteCount(writer, attributes.Count());
  for (std::size_t i = 0; i < attributes.Count(); ++i) {
    TZelBinaryAttribute* attribute = attributes.Items(i);
    if (attribute->IsBuiltInClass()) {
      writer.WriteByte(attribute->TypeCode());
    } else {
      const std::string className(attribute->ClassName());
      if (!TZelBinaryAttribute::IsBinaryDataTypeRegistered(className))
        throw EZelError(kClassPrefix + className + kDataTypeSuffix);
      writer.WriteByte(zbtDerived);
      writer.WriteByte(attribute->TypeCode());
      writer.WriteShortString(className);
    }
    writer.WriteShortString(attribute->Name());
    writer.WriteByte(attribute->EmptyFlag());
    if (attribute->EmptyFlag() == 0)
      attribute->WriteValue(writer);
  }
}

void WriteTag(TZelByteWriter& writer, TZelBinaryTag& tag)
{
  writer.WriteShortString(tag.Name());
  WriteAttributes(writer, tag.Attributes());
  WriteCount(writer, tag.TagCount());
  for (std::size_t i = 0; i < tag.TagCount(); ++i)
    WriteTag(writer, *tag.Tags(i));
}

}  // namespace

void TZelBinaryStreamData::SetApplicationId(const std::string& id)
{
  FApplicationId = id.substr(0, 255);
}

void TZelBinaryStreamData::SetApplicationVersion(const std::string& version)
{
  FApplicationVersion = version.substr(0, 255);
}

TZelLoadResult TZelBinaryStreamData::LoadFromFile(const std::filesystem::path& fileName)
{
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return TZelLoadResult::NotAStream;
  struct TCloser {
    int Fd;
    ~TCloser() { ::close(Fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    return TZelLoadResult::NotAStream;
  if (!S_ISREG(st.st_mode)) {
    // Devices and pipes have no size to go by.
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
      return TZelLoadResult::NotAStream;
    return LoadFromStream(file);
  }

  // A regular file is read in one piece at its size, into a buffer that large blobs then
  // share instead of copying their bytes out of it.
  std::uint8_t head[1 + Signature.size()];
  if (ReadFull(fd, head, sizeof head) != sizeof head || head[0] != Signature.size() ||
      std::string_view(reinterpret_cast<const char*>(head) + 1, Signature.size()) != Signature)
    return TZelLoadResult::NotAStream;
  auto buffer = std::make_shared<TLoadBuffer>();
  try {
    const auto expected = static_cast<std::size_t>(std::max<off_t>(st.st_size, sizeof head));
    buffer->Bytes.reset(new std::uint8_t[expected]);  // not zeroed: read() fills it
    buffer->Size = expected;
    std::memcpy(buffer->Bytes.get(), head, sizeof head);
    std::size_t got = sizeof head + ReadFull(fd, buffer->Bytes.get() + sizeof head, expected - sizeof head);
    if (got == expected) {
      // The file may have grown since fstat: take in the rest as well.
      std::vector<std::uint8_t> more;
      std::uint8_t chunk[65536];
      for (std::size_t n; (n = ReadFull(fd, chunk, sizeof chunk)) > 0;)
        more.insert(more.end(), chunk, chunk + n);
      if (!more.empty()) {
        std::unique_ptr<std::uint8_t[]> grown(new std::uint8_t[got + more.size()]);
        std::memcpy(grown.get(), buffer->Bytes.get(), got);
        std::memcpy(grown.get() + got, more.data(), more.size());
        buffer->Bytes = std::move(grown);
        got += more.size();
      }
    }
    buffer->Size = got;  // a file that shrank meanwhile reads as cut short
  } catch (const std::exception&) {
    return TZelLoadResult::ReadError;
  }
  const std::span<const std::uint8_t> bytes(buffer->Bytes.get(), buffer->Size);
  return Load(bytes, std::move(buffer));
}

TZelLoadResult TZelBinaryStreamData::LoadFromStream(std::istream& stream)
{
  auto bytes = std::make_shared<std::vector<std::uint8_t>>();
  try {
    // Look at the signature before taking in the rest, so that an endless source that is no
    // stream of this kind (a device, a pipe) is turned away at once.
    char head[1 + Signature.size()];
    stream.read(head, 1);
    if (stream.gcount() != 1 || static_cast<unsigned char>(head[0]) != Signature.size())
      return TZelLoadResult::NotAStream;
    stream.read(head + 1, static_cast<std::streamsize>(Signature.size()));
    if (static_cast<std::size_t>(stream.gcount()) != Signature.size() ||
        std::string_view(head + 1, Signature.size()) != Signature)
      return TZelLoadResult::NotAStream;
    bytes->assign(head, head + sizeof head);
    char chunk[65536];
    while (stream) {
      stream.read(chunk, sizeof chunk);
      bytes->insert(bytes->end(), chunk, chunk + stream.gcount());
    }
  } catch (const std::exception&) {
    // What arrived is parsed; a stream cut short reads as such.
  }
  if (bytes->empty())
    return TZelLoadResult::NotAStream;
  const std::span<const std::uint8_t> view(*bytes);
  return Load(view, std::move(bytes));
}

TZelLoadResult TZelBinaryStreamData::LoadFromStream(std::span<const std::uint8_t> bytes)
{
  // The caller owns the bytes: every value is copied out of them.
  return Load(bytes, nullptr);
}

TZelLoadResult TZelBinaryStreamData::Load(std::span<const std::uint8_t> bytes, std::shared_ptr<const void> owner)
{
  TZelByteReader reader(bytes, std::move(owner));
  try {
    if (reader.ReadShortString() != Signature)
      return TZelLoadResult::NotAStream;
  } catch (const std::exception&) {
    return TZelLoadResult::NotAStream;
  }
  try {
    if (reader.ReadWord() != FormatVersion)
      return TZelLoadResult::WrongVersion;
    SetApplicationId(reader.ReadShortString());
    SetApplicationVersion(reader.ReadShortString());
    ReadTag(reader, *this, 0);
  } catch (const std::exception&) {
    return TZelLoadResult::ReadError;
  }
  return TZelLoadResult::Loaded;
}

void TZelBinaryStreamData::SaveToStream(std::vector<std::uint8_t>& out)
{
  // Written in place; a failure takes back what was appended.
  const std::size_t start = out.size();
  try {
    TZelByteWriter writer(out);
    writer.WriteShortString(std::string(Signature));
    writer.WriteWord(FormatVersion);
    writer.WriteShortString(FApplicationId);
    writer.WriteShortString(FApplicationVersion);
    WriteTag(writer, *this);
  } catch (...) {
    out.resize(start);
    throw;
  }
}

void TZelBinaryStreamData::SaveToStream(std::ostream& stream)
{
  const std::vector<std::uint8_t> bytes = SaveToBytes();
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  stream.flush();
  if (!stream)
    throw EZelError("Schreibfehler");
}

std::vector<std::uint8_t> TZelBinaryStreamData::SaveToBytes()
{
  std::vector<std::uint8_t> bytes;
  SaveToStream(bytes);
  return bytes;
}

bool TZelBinaryStreamData::SaveToFile(const std::filesystem::path& fileName, std::string* errorText)
{
  std::vector<std::uint8_t> bytes;
  try {
    SaveToStream(bytes);
  } catch (const std::exception& error) {
    if (errorText != nullptr)
      *errorText = error.what();
    return false;
  }
  return zel::WriteFileAtomically(fileName, bytes, errorText);
}

void TZelBinaryStreamData::Clear()
{
  TZelBinaryTag::Clear();
  FApplicationId.clear();
  FApplicationVersion.clear();
}
