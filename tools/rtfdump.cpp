// rtfdump: prints the reader's events for an RTF file as JSON Lines, one object per event,
// in the order they are raised. Exit 0 when the read returns rtf_ec_OK, 1 otherwise, 2 for
// bad usage.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "CodePage.h"
#include "Graphic.h"
#include "JsonWriter.h"
#include "RVRTF.h"
#include "RtfNames.h"

namespace {

// Filled by main from the command line; each field sets one reader option or chooses which
// handlers are installed.
struct Options {
  // When true, no Unicode text handler is installed, so text events come only through OnNewText
  // and carry "ansi": true.
  bool ansi = false;
  bool tabs = false;
  // Used when no --highlight is given.
  TRVRTFHighlightConvert highlight = rtf_hl_FixedColors;
  // "-" means standard input; an empty value after parsing is a usage error.
  std::string file;
};

std::string U8(const TRVUnicodeString& s) { return Utf16ToUtf8(s); }

// Each event is one line, the writer's whole buffer followed by a newline; String escapes
// newlines, so none can split a line.
void Emit(const JsonWriter& w) {
  std::fwrite(w.str().data(), 1, w.str().size(), stdout);
  std::fputc('\n', stdout);
}

// Writes one event line: {"ev":ev, then what `fill` adds to `w`}.
template <class Fill>
void EmitEvent(JsonWriter& w, const char* ev, Fill&& fill) {
  // One writer serves every event; clearing it empties the buffer and resets its comma state, so
  // each line is a fresh object.
  w.clear();
  w.BeginObject().KeyStr("ev", ev);
  // `fill` adds key-value pairs after "ev"; the writer's own comma state puts the comma before its
  // first key.
  fill();
  w.EndObject();
  Emit(w);
}

void WriteBorder(JsonWriter& w, TRVRTFParaBorder& border) {
  // Indexed by the TRVRTFSide ordinal, so the order must stay left, top, right, bottom for
  // ordinals 0 to 3.
  static const char* const sides[] = {"left", "top", "right", "bottom"};
  w.Key("border").BeginObject();
  for (int i = 0; i < 4; ++i) {
    auto side = static_cast<TRVRTFSide>(i);
    // Sides without a border are left out; a border with no sides gives an empty object.
    if (!border.HasSide(side)) continue;
    const TRVRTFBorderSide& s = border.Sides(side);
    w.Key(sides[i]).BeginObject();
    w.KeyStr("type", BorderTypeName(s.FBorderType));
    w.KeyInt("w", s.FWidthTw).KeyStr("color", ColorName(s.FColor)).KeyInt("space", s.FSpaceTw);
    w.EndObject();
  }
  w.EndObject();
}

void WriteCharProps(JsonWriter& w, TRVRTFReader& r) {
  const TRVRTFCharProperties& cp = r.RTFState().CharProps();
  std::string font;
  // The font is the name in the character properties when set, else the font table entry at
  // FFontIndex when that index is in range, else an empty string.
  if (!cp.FFontName.empty())
    font = U8(cp.FFontName);
  else if (cp.FFontIndex >= 0 && cp.FFontIndex < r.FontTable().Count())
    font = U8(r.FontTable().Items(cp.FFontIndex).Name);
  w.KeyStr("font", font).KeyInt("size", cp.FSize);
  // Style flags are written as the integers 0 or 1, not as JSON booleans.
  w.KeyInt("b", cp.FStyle.Has(fsBold)).KeyInt("i", cp.FStyle.Has(fsItalic));
  w.KeyInt("u", cp.FStyle.Has(fsUnderline)).KeyInt("s", cp.FStyle.Has(fsStrikeOut));
  // The underline kind is written only for underlined text.
  if (cp.FStyle.Has(fsUnderline)) w.KeyStr("ul", UnderlineName(cp.FUnderlineType));
  w.KeyStr("color", ColorName(cp.FColor)).KeyStr("back", ColorName(cp.FBackColor));
  w.KeyInt("hidden", cp.FHidden).KeyStr("sscript", SScriptName(cp.FSScriptType));
  w.KeyInt("vshift", cp.FVShiftPt).KeyInt("caps", cp.FStyleEx.Has(rtf_fs_AllCaps));
  w.KeyInt("cs", cp.FStyleSheetIndex);
}

void WriteMarker(JsonWriter& w, TRVRTFMarkerProperties& m) {
  w.Key("pn").BeginObject();
  w.KeyInt("level", m.FLevel).KeyStr("type", ListTypeName(m.FListType)).KeyInt("font", m.FFontIndex);
  w.KeyInt("size", m.FFontSize).KeyInt("indent", m.FIndentTw).KeyInt("space", m.FSpaceTw);
  w.KeyInt("start", m.FStart).KeyInt("hang", m.FHanging);
  // Marker texts are written as hex of their raw bytes, not decoded.
  w.KeyStr("before", HexBytes(m.FTextBefore)).KeyStr("after", HexBytes(m.FTextAfter));
  w.KeyStr("color", ColorName(m.FColor));
  w.Key("fixed").BeginArray();
  // Walks every marker property ordinal from FontIndex through StrikeOut and lists the names of
  // those that are fixed.
  for (int i = rtfmp_FontIndex; i <= rtfmp_StrikeOut; ++i)
    if (m.FFixedProperties.Has(static_cast<TRVRTFMarkerProp>(i)))
      w.Str(MarkerPropName(static_cast<TRVRTFMarkerProp>(i)));
  w.EndArray();
  w.EndObject();
}

void WriteParaProps(JsonWriter& w, TRVRTFReader& r) {
  TRVRTFParaProperties& pp = r.RTFState().ParaProps();
  w.KeyStr("align", AlignmentName(pp.FAlignment));
  w.KeyInt("li", pp.FLeftIndentTw).KeyInt("ri", pp.FRightIndentTw).KeyInt("fi", pp.FFirstIndentTw);
  w.KeyInt("sb", pp.FSpaceBeforeTw).KeyInt("sa", pp.FSpaceAfterTw);
  w.KeyInt("sl", pp.FLineSpacing).KeyInt("slmult", pp.FLineSpacingMulti);
  w.KeyStr("pcolor", ColorName(pp.FColor));
  w.KeyInt("intbl", pp.FInTable).KeyInt("itap", pp.FNestingLevel);
  w.KeyInt("ls", pp.FListOverrideIndex).KeyInt("ilvl", pp.FListLevel);
  w.KeyInt("s", pp.FStyleSheetIndex).KeyInt("outline", pp.FOutlineLevel);
  // The border and tabs keys appear only when the paragraph has them.
  if (pp.HasBorder()) WriteBorder(w, pp.Border());
  if (pp.HasTabs()) {
    w.Key("tabs").BeginArray();
    TRVRTFTabList& tabs = pp.Tabs();
    for (int32_t i = 0; i < tabs.Count(); ++i) {
      const TRVRTFTab& t = tabs.Items(i);
      w.BeginObject().KeyInt("pos", t.FPositionTW).KeyStr("align", TabAlignName(t.FAlign));
      w.KeyStr("leader", TabLeaderName(t.FLeader)).EndObject();
    }
    w.EndArray();
  }
  // The marker tab is left out while it holds -1000.
  if (pp.FMarkerTabTw != -1000) w.KeyInt("marktab", pp.FMarkerTabTw);
  if (pp.HasMarker()) WriteMarker(w, pp.MarkerProps());
  // Present only while the reader's state holds a non-empty field code.
  if (!r.RTFState().FieldCode().empty()) w.KeyStr("field", U8(r.RTFState().FieldCode()));
}

void WriteRow(JsonWriter& w, TRVRTFRowProperties& row) {
  // Row values go under "row", then one object per cell under "cells", in the order of the row's
  // cell list.
  w.Key("row").BeginObject();
  w.KeyInt("left", row.FLeftTw).KeyInt("gaph", row.FGapHTw).KeyInt("height", row.FHeightTw);
  w.KeyInt("width", row.FBestWidth).KeyInt("heading", row.FHeading).KeyInt("lastrow", row.FLastRow);
  w.KeyStr("align", AlignmentName(row.FAlignment));
  w.EndObject();
  w.Key("cells").BeginArray();
  auto& cells = row.CellProps();
  for (int32_t i = 0; i < cells.Count(); ++i) {
    const TRVRTFCellProperties& c = cells.Items(i);
    w.BeginObject().KeyInt("right", c.FRightBoundaryTw).KeyStr("hmerge", CellMergeName(c.FHMerge));
    w.KeyStr("vmerge", CellMergeName(c.FVMerge)).KeyInt("width", c.FBestWidth);
    w.KeyStr("color", ColorName(c.FColor)).KeyStr("valign", VAlignName(c.FVAlign));
    w.KeyStr("flow", TextFlowName(c.FTextFlow)).EndObject();
  }
  w.EndArray();
}

// The keys of the last line: the result and the tables as the read left them.
void WriteEnd(JsonWriter& w, TRVRTFReader& r, TRVRTFErrorCode code) {
  // Called once, for the last line, so the tables hold all the read put into them, whether it
  // succeeded or failed.
  w.KeyInt("code", code).KeyStr("name", RTFErrorCodeName(code));
  w.Key("fonts").BeginArray();
  for (int32_t i = 0; i < r.FontTable().Count(); ++i) {
    const TRVRTFFont& f = r.FontTable().Items(i);
    w.BeginObject().KeyInt("n", f.Number).KeyStr("name", U8(f.Name)).KeyInt("charset", f.Charset);
    w.KeyStr("family", FontFamilyName(f.Family)).EndObject();
  }
  w.EndArray();
  w.Key("colors").BeginArray();
  // Colours go through ColorName, so the automatic and no-colour values print as "auto" and
  // "none".
  for (int32_t i = 0; i < r.ColorTable().Count(); ++i) w.Str(ColorName(r.ColorTable().Items(i)));
  w.EndArray();
  TRVRTFDocProperties& d = r.DocProps();
  w.Key("info").BeginObject().KeyStr("author", U8(d.FAuthor)).KeyStr("title", U8(d.FTitle));
  w.KeyStr("comments", U8(d.FComments)).EndObject();
  w.Key("doc").BeginObject();
  w.KeyInt("paperw", d.FPaperWidthTw).KeyInt("paperh", d.FPaperHeightTw);
  w.KeyInt("margl", d.FLeftMarginTw).KeyInt("margr", d.FRightMarginTw);
  w.KeyInt("margt", d.FTopMarginTw).KeyInt("margb", d.FBottomMarginTw);
  w.KeyInt("pgnstart", d.FPageNumberStart).KeyInt("facingp", d.FFacingPages);
  w.KeyInt("margmirror", d.FMirrorMargins).KeyInt("landscape", d.FLandscape);
  w.KeyInt("viewscale", d.FViewScale).KeyInt("viewzk", d.FZoomKind);
  w.KeyInt("ftnrstpg", d.FFootnotePageRestart);
  w.EndObject();
  w.Key("lists").BeginArray();
  for (int32_t i = 0; i < r.ListTable().Count(); ++i) {
    // std::as_const makes the reader's list table const, so the const Items is used.
    const TRVRTFList97& list = std::as_const(r.ListTable()).Items(i);
    w.BeginObject().KeyInt("id", list.Id).KeyInt("simple", list.Simple).KeyStr("name", list.Name);
    w.Key("levels").BeginArray();
    for (int32_t j = 0; j < list.Count(); ++j) {
      const TRVRTFListLevel97& lv = list.Items(j);
      w.BeginObject().KeyStr("type", ListTypeName(lv.FListType)).KeyInt("start", lv.FStart);
      w.Key("text").BeginArray();
      // Level text is written as an array of UTF-16 code units given as integers, not converted to
      // UTF-8.
      for (char16_t c : lv.FText) w.Int(c);
      w.EndArray();
      w.KeyStr("numbers", HexBytes(lv.FNumbers)).KeyInt("li", lv.FLeftIndentTw);
      w.KeyInt("fi", lv.FFirstIndentTw).KeyInt("tab", lv.FTabPosTw).KeyInt("font", lv.FFontIndex);
      w.KeyStr("align", AlignmentName(lv.FAlignment)).KeyStr("follow", LevelFollowName(lv.FFollow));
      w.EndObject();
    }
    w.EndArray().EndObject();
  }
  w.EndArray();
  w.Key("overrides").BeginArray();
  for (int32_t i = 0; i < r.ListOverrideTable().Count(); ++i) {
    const TRVRTFListOverride97& o = std::as_const(r.ListOverrideTable()).Items(i);
    w.BeginObject().KeyInt("number", o.FNumber).KeyInt("list", o.FListIndex);
    w.KeyInt("count", o.FOverrideCount).Key("levels").BeginArray();
    for (int32_t j = 0; j < o.Count(); ++j) {
      const TRVRTFListOverrideLevel97& lv = o.Items(j);
      w.BeginObject().KeyInt("usestart", lv.FUseStart).KeyInt("start", lv.FStart).EndObject();
    }
    w.EndArray().EndObject();
  }
  w.EndArray();
}

std::string FolderOf(const std::string& path) {
  size_t p = path.find_last_of("/\\");
  return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

// A bad argument, a second file or no file at all ends here with exit code 2.
int Usage() {
  std::fprintf(stderr,
               "usage: rtfdump [--ansi] [--tabs] [--highlight=ignore|fixed|table] FILE|-\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--ansi") {
      opt.ansi = true;
    } else if (a == "--tabs") {
      opt.tabs = true;
    } else if (a.rfind("--highlight=", 0) == 0) {
      std::string v = a.substr(12);
      if (v == "ignore") opt.highlight = rtf_hl_Ignore;
      else if (v == "fixed") opt.highlight = rtf_hl_FixedColors;
      else if (v == "table") opt.highlight = rtf_hl_ColorTable;
      else return Usage();
    } else if (a == "-" || a.empty() || a[0] != '-') {
      if (!opt.file.empty()) return Usage();
      opt.file = a;
    } else {
      return Usage();
    }
  }
  if (opt.file.empty()) return Usage();

  std::unique_ptr<TStream> stream;
  if (opt.file == "-") {
    // Standard input is read whole into memory before parsing starts.
    std::string all((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    stream = std::make_unique<TMemoryStream>(std::move(all));
  } else {
    // When the file cannot be opened the TFileStream constructor throws; the output still ends
    // with an end line carrying rtf_ec_FileOpenError, and the exit code is 1.
    try {
      stream = std::make_unique<TFileStream>(opt.file);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "rtfdump: cannot open %s\n", opt.file.c_str());
      JsonWriter w;
      EmitEvent(w, "end", [&] {
        w.KeyInt("code", rtf_ec_FileOpenError).KeyStr("name", RTFErrorCodeName(rtf_ec_FileOpenError));
      });
      return 1;
    }
  }

  TRVRTFReader r;
  r.SetConvertHighlight(opt.highlight);
  r.SetTabAsSeparateChar(opt.tabs);
  // The base path is the input's folder, or empty for standard input or for a name without a
  // folder.
  r.SetBasePath(Utf8ToUtf16(FolderOf(opt.file == "-" ? std::string() : opt.file)));
  JsonWriter w;

  // Every handler writes through the same `w`, captured by reference, and emits its line as the
  // reader raises the event, so lines follow the order of the read.
  r.OnNewText = [&](TRVRTFReader& rd, const TRVAnsiString& text, TRVRTFPosition pos) {
    EmitEvent(w, "text", [&] {
      w.KeyStr("pos", PositionName(pos));
      // The ANSI bytes are converted with the reader's current code page, and the bytes themselves
      // are also written in hex.
      w.KeyStr("text", U8(rd.AnsiToUnicode(text, rd.GetCurrentCodePage()))).KeyBool("ansi", true);
      w.KeyStr("bytes", HexBytes(text));
      WriteCharProps(w, rd);
      WriteParaProps(w, rd);
    });
  };
  // With --ansi this handler stays unset.
  if (!opt.ansi) {
    r.OnNewUnicodeText = [&](TRVRTFReader& rd, const TRVUnicodeString& text, TRVRTFPosition pos) {
      EmitEvent(w, "text", [&] {
        w.KeyStr("pos", PositionName(pos)).KeyStr("text", U8(text)).KeyBool("ansi", false);
        WriteCharProps(w, rd);
        WriteParaProps(w, rd);
      });
    };
  }
  r.OnTable = [&](TRVRTFReader& rd, TRVRTFTableEventKind kind, bool&) {
    EmitEvent(w, "table", [&] {
      w.KeyStr("kind", TableEventName(kind));
      // Row and cell properties are written only at the end of a row.
      if (kind == rvf_tbl_RowEnd) WriteRow(w, rd.RTFState().RowProps());
    });
  };
  // `pic` is null for a picture named by a file, so its type prints as "file" and its size as 0;
  // width and height are written only for a graphic that is not empty.
  r.OnNewPicture = [&](TRVRTFReader&, TRVRTFPicture* pic, std::unique_ptr<TGraphic>& g,
                       TRVRTFPosition pos, const TRVUnicodeString& fileName, bool& inserted) {
    EmitEvent(w, "picture", [&] {
      w.KeyStr("type", pic ? PictureTypeName(pic->FType) : "file");
      w.KeyInt("bytes", pic ? static_cast<int64_t>(pic->FData.Size()) : 0);
      if (g && !g->Empty()) w.KeyInt("w", g->Width()).KeyInt("h", g->Height());
      if (pic) w.KeyInt("sw", pic->SuggestedWidthTw).KeyInt("sh", pic->SuggestedHeightTw);
      w.KeyStr("file", U8(fileName)).KeyStr("pos", PositionName(pos));
      w.KeyInt("shp", pic ? pic->FShpPict : 0);
    });
    // Pictures are reported back as inserted; the object handler below reports false instead.
    inserted = true;
  };
  r.OnNewObject = [&](TRVRTFReader&, TRVRTFObject* obj, TRVRTFPosition pos, bool& inserted) {
    EmitEvent(w, "object", [&] {
      w.KeyStr("type", ObjectTypeName(obj->FType));
      w.KeyInt("bytes", obj->FData.Size()).KeyInt("w", obj->FWidthTw).KeyInt("h", obj->FHeightTw);
      w.KeyStr("pos", PositionName(pos));
    });
    inserted = false;
  };
  r.OnNote = [&](TRVRTFReader&, TRVRTFNoteEventType what, TRVRTFPosition pos) {
    EmitEvent(w, "note", [&] { w.KeyStr("what", NoteEventName(what)).KeyStr("pos", PositionName(pos)); });
  };
  r.OnHeaderFooter = [&](TRVRTFReader&, TRVRTFHeaderFooterType type, bool starting, bool& supported) {
    EmitEvent(w, "hf", [&] { w.KeyStr("type", HeaderFooterName(type)).KeyBool("starting", starting); });
    // Every header and footer kind is reported as supported.
    supported = true;
  };
  r.OnBookmarkStart = [&](TRVRTFReader&, const TRVUnicodeString& name) {
    EmitEvent(w, "bookmark", [&] { w.KeyStr("name", U8(name)); });
  };
  r.OnNewSeq = [&](TRVRTFReader&, TRVRTFPosition pos, const TRVUnicodeString& name,
                   TRVRTFSeqType type, bool reset, int32_t startFrom) {
    EmitEvent(w, "seq", [&] {
      w.KeyStr("name", U8(name)).KeyStr("type", SeqTypeName(type)).KeyBool("reset", reset);
      // The start number is written only when the sequence resets.
      if (reset) w.KeyInt("start", startFrom);
      w.KeyStr("pos", PositionName(pos));
    });
  };
  r.OnRequiredPageBreak = [&](TRVRTFReader&) { EmitEvent(w, "pagebreak", [] {}); };
  r.OnStyleSheet = [&](TRVRTFReader& rd) {
    EmitEvent(w, "stylesheet", [&] {
      w.Key("entries").BeginArray();
      const TRVRTFStyleSheet& ss = rd.StyleSheet();
      for (int32_t i = 0; i < ss.Count(); ++i) {
        const TRVRTFStyleSheetEntry& e = ss.Items(i);
        w.BeginObject().KeyInt("n", e.FNumber).KeyStr("type", StyleSheetTypeName(e.FStyleType));
        w.KeyStr("name", U8(e.FName)).KeyInt("basedon", e.FBasedOnIndex);
        w.KeyInt("next", e.FNextIndex).KeyInt("link", e.FLinkIndex).EndObject();
      }
      w.EndArray();
    });
  };
  r.OnEndParsing = [&](TRVRTFReader&) { EmitEvent(w, "endparsing", [] {}); };

  // All handlers run from within this call, which returns once the whole stream has been read or
  // the read has failed.
  TRVRTFErrorCode code = r.ReadFromStream(*stream);
  // The end line is written whatever the result; the message on standard error and exit code 1
  // follow only on failure.
  EmitEvent(w, "end", [&] { WriteEnd(w, r, code); });
  if (code != rtf_ec_OK) std::fprintf(stderr, "rtfdump: %s\n", RTFErrorCodeName(code));
  return code == rtf_ec_OK ? 0 : 1;
}
