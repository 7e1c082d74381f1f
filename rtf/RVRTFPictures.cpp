// Pictures and embedded objects: their keywords, their hexadecimal or binary data, the
// graphic made from a picture's data, and the delivery of both.
#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "GraphicHandler.h"
#include "RVRTF.h"
#include "RVRTFByteClass.h"
#include "RVRTFKeywords.h"

namespace {

constexpr size_t kPictureBlock = 65536;
constexpr int64_t kBitmapFileHeaderSize = 14;

// Byte classes of hexadecimal data: a digit's value, or one of these.
constexpr int8_t kHexBlank = -1;  // line ends and blanks are passed over
constexpr int8_t kHexStop = -2;   // anything else ends a run of picture data

constexpr std::array<int8_t, 256> MakeHexClasses() {
  std::array<int8_t, 256> t = rvrtf::kHexValues;
  for (int8_t& c : t)
    if (c < 0) c = kHexStop;
  t[' '] = t['\r'] = t['\n'] = kHexBlank;
  return t;
}
constexpr std::array<int8_t, 256> kHexClass = MakeHexClasses();

/// num / den rounded to the nearest integer, an exact half to the even neighbour; num >= 0,
/// den > 0. Sizes beyond 32 bits are clamped.
int32_t RoundedQuotient(int64_t num, int64_t den) {
  int64_t q = num / den, r = num % den;
  if (2 * r > den || (2 * r == den && (q & 1))) ++q;
  return static_cast<int32_t>(std::min<int64_t>(q, std::numeric_limits<int32_t>::max()));
}

std::span<const uint8_t> Bytes(const TMemoryStream& s) {
  return {s.Memory(), static_cast<size_t>(s.Size())};
}

/// Appends to the stream what is left of the input buffer, up to `want` bytes; returns how
/// many were taken. Lets "\bin" data bypass the main loop.
size_t TakeRaw(TMemoryStream& to, const std::vector<uint8_t>& buf, size_t& index, size_t length,
               int64_t want) {
  if (want <= 0 || index >= length) return 0;
  size_t n = std::min<size_t>(length - index, static_cast<size_t>(want));
  to.Write(buf.data() + index, n);
  index += n;
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Keywords

void TRVRTFReader::ApplyPictureProperty(int32_t code, int32_t value) {
  if (!FPicture) return;
  TRVRTFPicture& p = *FPicture;
  switch (code) {
    case ipPicW: p.FPicW = value; break;
    case ipPicH: p.FPicH = value; break;
    case ipPicWGoal: p.FPicWGoalTw = value; break;
    case ipPicHGoal: p.FPicHGoalTw = value; break;
    case ipPicScaleX: p.FPicScaleX = value; break;
    case ipPicScaleY: p.FPicScaleY = value; break;
    case ipWBMWidthBytes: p.FWBMWidthBytes = value; break;
    case ipWBMBitsPixel: p.FWBMBitsPixel = value; break;
    case ipWBMPlanes: p.FWBMPlanes = value; break;
    case ipPicType:
      p.FType = static_cast<TRVRTFPictureType>(value & 0xFF);
      // The bitmap file header goes in front of the data at the end of the group.
      if (p.FType == rtf_pict_DIB) p.FData.SetPosition(kBitmapFileHeaderSize);
      break;
    case ipWMetafile:
      p.FType = rtf_pict_WMF;
      p.FMetafileMapMode = value >= 2 && value <= 8 ? value : 1;
      break;
    case ipPicBmp: p.FMetafileWithBitmap = true; break;
    default: break;
  }
}

void TRVRTFReader::ApplyObjectProperty(int32_t code, int32_t value) {
  if (!FObject) return;
  switch (code) {
    case ipObjType: FObject->FType = static_cast<TRVRTFObjectType>(value & 0xFF); break;
    case ipObjW: FObject->FWidthTw = value; break;
    case ipObjH: FObject->FHeightTw = value; break;
    default: break;
  }
}

// ---------------------------------------------------------------------------------------------
// Data

namespace {

// Assembles hexadecimal digits into bytes, high half first, and writes them to a stream in
// blocks. `high` and `val` carry a half byte between calls (the reader keeps them in
// PicHexStrt and PicHexVal).
class THexWriter {
 public:
  THexWriter(TMemoryStream& data, bool startHigh, uint8_t startVal)
      : high(startHigh), val(startVal), data_(data) {}
  void Digit(int8_t d) {
    if (high) {
      val = static_cast<uint8_t>(d);
      high = false;
    } else {
      Put(static_cast<uint8_t>(val << 4 | d));
      val = 0;
      high = true;
    }
  }
  // Two digits of one byte; only while `high`.
  void Pair(int8_t a, int8_t b) { Put(static_cast<uint8_t>(a << 4 | b)); }
  void Flush() {
    if (n_ > 0) data_.Write(block_, n_);
    n_ = 0;
  }

  bool high;
  uint8_t val;

 private:
  void Put(uint8_t b) {
    block_[n_++] = b;
    if (n_ == kPictureBlock) Flush();
  }
  TMemoryStream& data_;
  uint8_t block_[kPictureBlock];
  size_t n_ = 0;
};

}  // namespace

TRVRTFErrorCode TRVRTFReader::PutPictureChar(uint8_t ch) {
  if (!FPicture) {
    // No handler: the data is dropped unread up to the next control word or brace.
    if (State().ris != risBin && !UseLastChar) return SkipGroupBytes();
    return rtf_ec_OK;
  }
  if (State().ris == risBin) {
    FPicture->FData.Write(&ch, 1);
    // The main loop counts this byte; the rest of the buffer's share is taken here.
    if (!UseLastChar)
      cbBin -= static_cast<int32_t>(
          TakeRaw(FPicture->FData, InputString, InputStringIndex, InputStringLength, cbBin - 1));
    return rtf_ec_OK;
  }
  return ReadPictureHex(ch);
}

TRVRTFErrorCode TRVRTFReader::ReadPictureHex(uint8_t first) {
  const int8_t firstClass = kHexClass[first];
  if (firstClass == kHexStop) return rtf_ec_InvalidPicture;

  THexWriter hex(FPicture->FData, PicHexStrt, PicHexVal);
  auto finish = [&](bool append) {
    if (append) hex.Flush();
    PicHexStrt = hex.high;
    PicHexVal = hex.val;
    return rtf_ec_OK;
  };

  if (firstClass >= 0) hex.Digit(firstClass);
  // A pushed-back byte or characters still to be dropped come before the buffer's bytes:
  // the main loop hands those over one at a time.
  if (UseLastChar || SkipNext > 0) return finish(true);

  size_t i = InputStringIndex;
  for (;;) {
    if (i >= InputStringLength) {
      InputStringIndex = i;
      if (InputExhausted()) return finish(false);  // the group never closes: nothing to keep
      RefillInput();
      i = InputStringIndex;
    }
    const uint8_t* buf = InputString.data();
    const size_t end = InputStringLength;
    if (hex.high) {
      while (i + 1 < end) {
        const int8_t a = kHexClass[buf[i]], b = kHexClass[buf[i + 1]];
        if ((a | b) < 0) break;
        hex.Pair(a, b);
        i += 2;
      }
    }
    if (i >= end) continue;
    const int8_t c = kHexClass[buf[i]];
    if (c == kHexStop) {
      // Left in the buffer for the main loop: a backslash, a brace, or bad data that comes
      // straight back here and fails.
      InputStringIndex = i;
      return finish(true);
    }
    if (c >= 0) hex.Digit(c);
    ++i;
  }
}

TRVRTFErrorCode TRVRTFReader::PutObjectChar(uint8_t ch) {
  if (!FObject) return rtf_ec_OK;
  TMemoryStream& data = FObject->FData;
  if (State().ris == risBin) {
    data.Write(&ch, 1);
    if (!UseLastChar)
      cbBin -= static_cast<int32_t>(TakeRaw(data, InputString, InputStringIndex, InputStringLength, cbBin - 1));
    return rtf_ec_OK;
  }
  int8_t d = kHexClass[ch];
  if (d < 0) return rtf_ec_InvalidPicture;  // blanks included
  THexWriter hex(data, PicHexStrt, PicHexVal);
  for (;;) {
    hex.Digit(d);
    // Further digits in the buffer go the same way; anything else returns to the main loop.
    if (UseLastChar || SkipNext > 0 || InputStringIndex >= InputStringLength) break;
    d = kHexClass[InputString[InputStringIndex]];
    if (d < 0) break;
    ++InputStringIndex;
  }
  hex.Flush();
  PicHexStrt = hex.high;
  PicHexVal = hex.val;
  return rtf_ec_OK;
}

// ---------------------------------------------------------------------------------------------
// End of a picture: the graphic and its delivery

namespace {

/// An empty graphic of the picture's kind (none for kinds the platform cannot show).
std::unique_ptr<TGraphic> CreatePictureGraphic(TRVRTFPicture& pic) {
  const TRVGraphicHandler& gh = RVGraphicHandler();
  std::unique_ptr<TGraphic> g;
  switch (pic.FType) {
    case rtf_pict_EMF:
    case rtf_pict_WMF:
      g = gh.CreateGraphicByType(rvgtMetafile);
      gh.SetMetafileEnhanced(*g, pic.FType == rtf_pict_EMF);
      break;
    case rtf_pict_PNG: g = gh.CreateGraphicByType(rvgtPNG); break;
    case rtf_pict_JPEG: g = gh.CreateGraphicByType(rvgtJPEG); break;
    case rtf_pict_DIB: {
      // The data is a packed bitmap; a file header in front makes it a bitmap file.
      TMemoryStream& d = pic.FData;
      if (d.Size() < kBitmapFileHeaderSize) d.SetSize(kBitmapFileHeaderSize);
      const uint32_t size = static_cast<uint32_t>(d.Size());
      uint8_t* m = d.Memory();
      const uint8_t header[kBitmapFileHeaderSize] = {
          'B', 'M', uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24),
          0, 0, 0, 0, 0, 0, 0, 0};
      std::copy(header, header + kBitmapFileHeaderSize, m);
      g = gh.CreateGraphicByType(rvgtBitmap);
      break;
    }
    case rtf_pict_DDB: g = gh.CreateGraphicByType(rvgtBitmap); break;
    default: break;
  }
  return g;
}

/// Loads the picture's data into the graphic; may replace the graphic (a metafile that only
/// wraps a bitmap). Throws when the data is not a valid picture of its kind.
void LoadPictureData(TRVRTFPicture& pic, std::unique_ptr<TGraphic>& g, int32_t pixelsPerInch,
                     bool extractBitmaps) {
  const TRVGraphicHandler& gh = RVGraphicHandler();
  TMemoryStream& d = pic.FData;
  switch (pic.FType) {
    case rtf_pict_WMF: {
      TMetafilePict mp{pic.FMetafileMapMode, pic.FPicW, pic.FPicH};
      if (pic.FPicW > 0 && pic.FPicH > 0) {
        // Mapping mode 1 counts pixels; the others hundredths of a millimetre.
        const int64_t perInch = pic.FMetafileMapMode == 1 ? (pixelsPerInch > 0 ? pixelsPerInch : 96) : 2540;
        pic.SuggestedWidthTw = RoundedQuotient(int64_t(pic.FPicW) * 1440, perInch);
        pic.SuggestedHeightTw = RoundedQuotient(int64_t(pic.FPicH) * 1440, perInch);
      }
      gh.SetMetafileHandle(*g, gh.SetWinMetaFileBits(Bytes(d), mp));
      gh.SetMetafileEnhanced(*g, true);
      if (extractBitmaps)
        if (std::unique_ptr<TGraphic> bitmap = gh.ExtractBitmapFromMetafile(*g)) g = std::move(bitmap);
      break;
    }
    case rtf_pict_DIB:
      if (d.Size() > kBitmapFileHeaderSize) {
        d.SetPosition(0);
        g->LoadFromStream(d);
      }
      break;
    case rtf_pict_DDB:
      gh.SetBitmapHandle(*g, gh.CreateBitmap(pic.FPicW, pic.FPicH, static_cast<uint32_t>(pic.FWBMPlanes),
                                             static_cast<uint32_t>(pic.FWBMBitsPixel), Bytes(d)));
      break;
    default:
      d.SetPosition(0);
      g->LoadFromStream(d);
      break;
  }
}

}  // namespace

TRVRTFErrorCode TRVRTFReader::PictureEnd() {
  TRVRTFErrorCode ec = OutputChar(0, false, true);
  TRVRTFReaderState& st = *FRTFState;
  if (ec == rtf_ec_OK && !st.FFieldPictureIncluded) {
    if (!FPicture) {
      if (OnNewPicture) ec = rtf_ec_InvalidPicture;
    } else {
      TRVRTFPicture& pic = *FPicture;
      std::unique_ptr<TGraphic> graphic;
      try {
        graphic = CreatePictureGraphic(pic);
        if (graphic) {
          if (pic.FData.Size() > 0) LoadPictureData(pic, graphic, FPixelsPerInch, FExtractMetafileBitmaps);
          if (pic.FPicWGoalTw != 0 && pic.FPicHGoalTw != 0) {
            pic.SuggestedWidthTw = pic.FPicWGoalTw;
            pic.SuggestedHeightTw = pic.FPicHGoalTw;
          }
        }
      } catch (...) {
        graphic.reset();
        ec = rtf_ec_InvalidPicture;
      }
      if (ec == rtf_ec_OK) {
        try {
          const TRVGraphicHandler& gh = RVGraphicHandler();
          if (graphic) gh.AfterImportGraphic(*graphic);
          if (OnNewPicture) {
            st.ParaProps().Finalize();
            UpdateTableNesting(true);
            pic.FData.SetPosition(0);
            bool inserted = false;
            OnNewPicture(*this, &pic, graphic, Position, TRVUnicodeString(), inserted);
            if (pic.FShpPict) ShpPictInserted = inserted;
            if (inserted) Position = rtf_ts_ContinuePara;
            // A field whose linked picture was refused shows that picture instead.
            if (!inserted && st.FInvalidFieldPicture) {
              st.ParaProps().Finalize();
              gh.AfterImportGraphic(*st.FInvalidFieldPicture);
              bool placed = false;
              OnNewPicture(*this, nullptr, st.FInvalidFieldPicture, Position, TRVUnicodeString(), placed);
              Position = rtf_ts_ContinuePara;
            }
          }
        } catch (...) {
          ec = rtf_ec_Aborted;
        }
      }
    }
  }
  FPicture.reset();
  st.FInvalidFieldPicture.reset();
  AfterTableRow = false;
  return ec;
}

TRVRTFErrorCode TRVRTFReader::ObjectDataEnd() {
  TRVRTFErrorCode ec = OutputChar(0, false, true);
  if (ec == rtf_ec_OK && OnNewObject && FObject) {
    try {
      State().ParaProps().Finalize();
      FObject->FData.SetPosition(0);
      OnNewObject(*this, FObject.get(), Position, ObjectInserted);
      Position = rtf_ts_ContinuePara;
    } catch (...) {
      ec = rtf_ec_Aborted;
    }
  }
  AfterTableRow = false;
  return ec;
}
