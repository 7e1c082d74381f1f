// Windows-format metafile bytes become an enhanced metafile through the system, so that the
// painter only deals with enhanced metafiles on Windows.
#ifdef _WIN32
#include <windows.h>

#include "MetafileFormats.h"

namespace {

struct TEnhMetafileGuard {
  HENHMETAFILE Handle;
  ~TEnhMetafileGuard() { DeleteEnhMetaFile(Handle); }
};

}  // namespace

std::vector<uint8_t> WinMetafileToEnhanced(TBytes Data, const TMetafilePict& Pict) {
  METAFILEPICT mfp{};
  mfp.mm = Pict.mm;
  mfp.xExt = Pict.xExt;
  mfp.yExt = Pict.yExt;
  mfp.hMF = nullptr;
  HENHMETAFILE h = SetWinMetaFileBits(static_cast<UINT>(Data.size()), Data.data(), nullptr, &mfp);
  if (!h) throw EInvalidGraphic("Invalid metafile");
  TEnhMetafileGuard guard{h};
  UINT size = GetEnhMetaFileBits(h, 0, nullptr);
  std::vector<uint8_t> bytes(size);
  if (size == 0 || GetEnhMetaFileBits(h, size, bytes.data()) != size)
    throw EInvalidGraphic("Invalid metafile");
  return bytes;
}
#endif
