#pragma once
// The blob attribute and the types derived from it: picture, graphics and shift state.
// Graphics are not decoded here: a graphic is its class name and its file image bytes.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "batch/stream/zel_binary_attribute.h"

// Growable byte buffer. Writing content does not touch the empty flag (SetValue does).
//
// A large blob read from a loaded file refers to its bytes in the file's buffer (and keeps
// that buffer alive) until its content is replaced, so loading does not copy it.
class TZelBinaryBlob : public TZelBinaryAttribute {
 public:
  using ValueType = std::vector<std::uint8_t>;
  // Content read from a stream at least this large is shared with the stream's buffer.
  static constexpr std::size_t ShareThreshold = 64 * 1024;

  std::string_view ClassName() const override { return "TZelBinaryBlob"; }
  std::uint8_t TypeCode() const override { return zbtBlob; }

  std::int64_t Size();
  // Copies the whole content and returns its size when it fits into `capacity` bytes;
  // otherwise copies nothing and returns the negated size.
  std::int64_t ReadData(void* buffer, std::int64_t capacity);
  // Replaces the content with `count` bytes.
  void WriteData(const void* buffer, std::int64_t count);

  // Calls `reader` with the whole content, without copying it; the bytes are valid only
  // during the call. Returns what `reader` returns.
  template <class F>
  decltype(auto) ReadContent(F&& reader)
  {
    BeforeGet();
    struct TAfter {
      TZelBinaryBlob* Blob;
      ~TAfter() { Blob->AfterGet(); }
    } after{this};
    return std::forward<F>(reader)(Content());
  }

  std::vector<std::uint8_t> GetValue();
  void SetValue(std::span<const std::uint8_t> value);

  // Int64 byte count (high half 0, ignored on reading), then the bytes.
  void WriteValue(TZelByteWriter& writer) override;
  void ReadValue(TZelByteReader& reader) override;
  // Two letters per byte: 'A' + high nibble, 'A' + low nibble.
  bool SetAsText(const std::string& text) override;
  std::string GetAsText() override;

 protected:
  // Hooks around data access; derived types keep their content elsewhere and pass it
  // through the buffer only for the time of an access.
  virtual void BeforeSet() {}
  virtual void AfterSet() {}
  virtual void BeforeGet() {}
  virtual void AfterGet() {}
  // Whether content read from a stream may stay in the stream's buffer. Only the plain blob
  // does: classes with hooks work on FData.
  virtual bool SharesReadContent() const { return typeid(*this) == typeid(TZelBinaryBlob); }

  // The current content: FData, or the shared bytes of a loaded buffer.
  std::span<const std::uint8_t> Content() const
  {
    return FSharedOwner ? FShared : std::span<const std::uint8_t>(FData);
  }

  std::vector<std::uint8_t> FData;

 private:
  void DropShared();

  std::shared_ptr<const void> FSharedOwner;
  std::span<const std::uint8_t> FShared;
};

// A graphic: the class name of its kind and the bytes of its own file image.
struct TZelGraphic {
  std::string ClassName;
  std::vector<std::uint8_t> Data;
  bool operator==(const TZelGraphic&) const = default;
};

// Blob holding a picture: ShortString class name of the graphic (empty when none), then the
// graphic's file image.
class TZelBinaryPicture : public TZelBinaryBlob {
 public:
  std::string_view ClassName() const override { return "TZelBinaryPicture"; }

  const TZelGraphic* Graphic() const { return FGraphic ? &*FGraphic : nullptr; }
  // Raises when the graphic's class is not registered; stores the registered spelling.
  void SetGraphic(TZelGraphic graphic);
  void ClearGraphic();
  // True when the loaded content named a graphic class that is not registered (or could not
  // be taken apart): those bytes are kept as they were and written back unchanged.
  bool HasUnknownContent() const { return !FUnknown.empty(); }

  // Registry of graphic classes, filled at first use with "TBitmap", "TIcon", "TMetafile"
  // and "TJPEGImage". Look-ups ignore case. Thread-safe.
  static void RegisterGraphicClass(const std::string& className);
  static bool UnregisterGraphicClass(std::string_view className);
  // The registered spelling of a class name, if registered.
  static std::optional<std::string> FindGraphicClass(std::string_view className);

 protected:
  void AfterSet() override;
  void BeforeGet() override;
  void AfterGet() override;

 private:
  std::optional<TZelGraphic> FGraphic;
  std::vector<std::uint8_t> FUnknown;
};

// Blob holding one graphic of a fixed kind; the content is the graphic's file image.
class TZelBinaryGraphic : public TZelBinaryBlob {
 public:
  std::string_view ClassName() const override { return "TZelBinaryGraphic"; }
  TZelGraphic& Graphic();
  const TZelGraphic& Graphic() const;

 protected:
  virtual TZelGraphic CreateGraphic() const = 0;
  void AfterSet() override;
  void BeforeGet() override;
  void AfterGet() override;

 private:
  mutable std::optional<TZelGraphic> FGraphic;  // created on first use
};

class TZelBinaryBitmap : public TZelBinaryGraphic {
 public:
  std::string_view ClassName() const override { return "TZelBinaryBitmap"; }

 protected:
  TZelGraphic CreateGraphic() const override { return {"TBitmap", {}}; }
};
class TZelBinaryIcon : public TZelBinaryGraphic {
 public:
  std::string_view ClassName() const override { return "TZelBinaryIcon"; }

 protected:
  TZelGraphic CreateGraphic() const override { return {"TIcon", {}}; }
};
class TZelBinaryMetafile : public TZelBinaryGraphic {
 public:
  std::string_view ClassName() const override { return "TZelBinaryMetafile"; }

 protected:
  TZelGraphic CreateGraphic() const override { return {"TMetafile", {}}; }
};
class TZelBinaryJPEG : public TZelBinaryGraphic {
 public:
  std::string_view ClassName() const override { return "TZelBinaryJPEG"; }

 protected:
  TZelGraphic CreateGraphic() const override { return {"TJPEGImage", {}}; }
};

// A blob created with one (zero) byte: the raw bytes of a keyboard shift state.
class TZelBinaryTShiftState : public TZelBinaryBlob {
 public:
  TZelBinaryTShiftState() { FData.assign(1, 0); }
  std::string_view ClassName() const override { return "TZelBinaryTShiftState"; }
};
