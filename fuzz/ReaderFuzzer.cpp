// Fuzz target for the reader: every event connected, so pictures, objects, notes, headers,
// fields and lists are reached, and the handlers look at the state the way the import does.
#include <cstddef>
#include <cstdint>

#include "RVRTF.h"

// Keeps what the handlers looked at from being optimised away.
volatile size_t g_sink = 0;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TRVRTFReader r;
  size_t sink = 0;
  // Folds the current character and paragraph properties, the marker text and tab count when
  // present, and the code page into the sum.
  auto look = [&](TRVRTFReader& rd) {
    auto& st = rd.RTFState();
    sink += static_cast<size_t>(st.CharProps().FSize) + static_cast<size_t>(st.ParaProps().FListLevel);
    if (st.ParaProps().HasMarker()) sink += st.ParaProps().MarkerProps().FTextAfter.size();
    if (st.ParaProps().HasTabs()) sink += static_cast<size_t>(st.ParaProps().Tabs().Count());
    sink += rd.GetCurrentCodePage();
  };
  // ANSI text is converted with the current code page before the state is read.
  r.OnNewText = [&](TRVRTFReader& rd, const TRVAnsiString& t, TRVRTFPosition) {
    sink += rd.AnsiToUnicode(t, rd.GetCurrentCodePage()).size();
    look(rd);
  };
  r.OnNewUnicodeText = [&](TRVRTFReader& rd, const TRVUnicodeString& t, TRVRTFPosition) {
    sink += t.size();
    look(rd);
  };
  // The picture and the graphic may be absent. Whether it counts as inserted follows bit 0 of the
  // running sum, so it varies with the input.
  r.OnNewPicture = [&](TRVRTFReader&, TRVRTFPicture* p, std::unique_ptr<TGraphic>& g,
                       TRVRTFPosition, const TRVUnicodeString&, bool& inserted) {
    if (p) sink += static_cast<size_t>(p->FData.Size());
    if (g) sink += static_cast<size_t>(g->Width());
    inserted = (sink & 1) != 0;
  };
  // Insertion follows bit 1 of the running sum.
  r.OnNewObject = [&](TRVRTFReader&, TRVRTFObject* o, TRVRTFPosition, bool& inserted) {
    sink += static_cast<size_t>(o->FData.Size());
    inserted = (sink & 2) != 0;
  };
  // Only a row's end reads the cell properties gathered for that row.
  r.OnTable = [&](TRVRTFReader& rd, TRVRTFTableEventKind k, bool&) {
    if (k == rvf_tbl_RowEnd) sink += static_cast<size_t>(rd.RTFState().RowProps().CellProps().Count());
  };
  r.OnUpdateMarker = [&](TRVRTFReader& rd) { look(rd); };
  r.OnNote = [&](TRVRTFReader&, TRVRTFNoteEventType, TRVRTFPosition) { ++sink; };
  // Every header and footer is reported as supported.
  r.OnHeaderFooter = [&](TRVRTFReader&, TRVRTFHeaderFooterType, bool, bool& supported) {
    supported = true;
  };
  r.OnBookmarkStart = [&](TRVRTFReader&, const TRVUnicodeString& n) { sink += n.size(); };
  r.OnNewSeq = [&](TRVRTFReader&, TRVRTFPosition, const TRVUnicodeString& n, TRVRTFSeqType, bool,
                   int32_t) { sink += n.size(); };
  r.OnStyleSheet = [&](TRVRTFReader& rd) { sink += static_cast<size_t>(rd.StyleSheet().Count()); };
  r.OnRequiredPageBreak = [&](TRVRTFReader&) { ++sink; };
  // Every external picture is reported invalid.
  r.OnImportPicture = [&](TRVRTFReader&, const TRVUnicodeString&, std::unique_ptr<TGraphic>&,
                          bool& invalid) { invalid = true; };
  TBytesStream stream(data, size);
  r.ReadFromStream(stream);
  // Storing into the volatile global keeps the sum, and so the reads behind it, observable.
  g_sink = sink;
  return 0;
}
