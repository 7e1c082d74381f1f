// JSON rendering of a style collection and a document.
#include "DocJsonWriter.h"

#include "CodePage.h"
#include "DocWriterSupport.h"
#include "GraphicItem.h"
#include "JsonWriter.h"
#include "ListItems.h"
#include "NoteItems.h"
#include "TableItem.h"

namespace {

// Writes the key even when `names` is empty, giving "[]", so consumers can rely on keys such as
// "flags" and "protect" always being present.
void StrList(JsonWriter& w, const char* key, const std::vector<std::string>& names) {
  w.Key(key).BeginArray();
  for (const std::string& n : names) w.Str(n);
  w.EndArray();
}

// Emits one object per text style in collection order, so a style's position in "textStyles" is
// the number that items carry in "style". Flags go through KeyInt as 0 or 1. "template" is added
// only when the document uses style templates.
void TextStyles(JsonWriter& w, const TRVStyle& st, bool templates) {
  w.Key("textStyles").BeginArray();
  for (int i = 0; i < st.TextStyles.Count(); ++i) {
    const TFontInfo& f = st.TextStyles[i];
    w.BeginObject().KeyStr("name", f.StyleName).KeyStr("font", f.FontName).KeyInt("size", f.Size);
    w.KeyInt("b", f.Style.Has(fsBold)).KeyInt("i", f.Style.Has(fsItalic));
    w.KeyInt("u", f.Style.Has(fsUnderline)).KeyInt("s", f.Style.Has(fsStrikeOut));
    w.KeyStr("color", DocColorName(f.Color)).KeyStr("back", DocColorName(f.BackColor));
    w.KeyInt("charset", f.Charset).KeyInt("unicode", f.Unicode).KeyInt("jump", f.Jump);
    w.KeyInt("hidden", f.Options.Has(rvteoHidden));
    w.KeyStr("sscript", DocSubSuperScriptName(f.SubSuperScriptType)).KeyInt("vshift", f.VShift);
    w.KeyInt("caps", f.StyleEx.Has(rvfsAllCaps)).KeyInt("overline", f.StyleEx.Has(rvfsOverline));
    w.KeyInt("scale", f.CharScale).KeyInt("spacing", f.CharSpacing);
    w.KeyStr("ul", DocUnderlineName(f.UnderlineType)).KeyStr("ulcolor", DocColorName(f.UnderlineColor));
    StrList(w, "protect", DocProtectionNames(f.Protection));
    if (templates) w.KeyInt("template", f.StyleTemplateId);
    w.EndObject();
  }
  w.EndArray();
}

// Values outside the three handled kinds fall through to "ParaText", so a style template always
// gets a kind name.
const char* StyleTemplateKindName(TRVStyleTemplateKind kind) {
  switch (kind) {
    case rvstkParaText: return "ParaText";
    case rvstkPara: return "Para";
    case rvstkText: return "Text";
  }
  return "ParaText";
}

// Written before the style arrays, so the ids that styles carry in "template" refer to these
// entries. "parent" and "next" are template ids, not positions in the array.
void StyleTemplates(JsonWriter& w, const TRVStyle& st) {
  w.Key("styleTemplates").BeginArray();
  for (int i = 0; i < st.StyleTemplates.Count(); ++i) {
    const TRVStyleTemplate& t = st.StyleTemplates[i];
    w.BeginObject().KeyInt("id", t.Id).KeyStr("name", t.Name);
    w.KeyStr("kind", StyleTemplateKindName(t.Kind)).KeyInt("parent", t.ParentId);
    w.KeyInt("next", t.NextId).EndObject();
  }
  w.EndArray();
}

// Writes the four values as an array in the fixed order left, top, right, bottom.
void FourInts(JsonWriter& w, const char* key, int l, int t, int r, int b) {
  w.Key(key).BeginArray().Int(l).Int(t).Int(r).Int(b).EndArray();
}

void ParaStyles(JsonWriter& w, const TRVStyle& st, bool templates) {
  w.Key("paraStyles").BeginArray();
  for (int i = 0; i < st.ParaStyles.Count(); ++i) {
    const TParaInfo& p = st.ParaStyles[i];
    w.BeginObject().KeyStr("name", p.StyleName).KeyStr("align", DocAlignmentName(p.Alignment));
    w.KeyInt("li", p.LeftIndent).KeyInt("ri", p.RightIndent).KeyInt("fi", p.FirstIndent);
    w.KeyInt("sb", p.SpaceBefore).KeyInt("sa", p.SpaceAfter);
    w.KeyInt("ls", p.LineSpacing).KeyStr("lstype", DocLineSpacingName(p.LineSpacingType));
    w.KeyStr("color", DocColorName(p.Background.Color));
    w.KeyInt("keep", p.Options.Has(rvpaoKeepLinesTogether));
    w.KeyInt("keepnext", p.Options.Has(rvpaoKeepWithNext)).KeyInt("outline", p.OutlineLevel);
    const TRVBorder& b = p.Border;
    // The border is a nested object; its visibility flags and offsets each use the four-value
    // array layout.
    w.Key("border").BeginObject().KeyStr("style", DocBorderStyleName(b.Style));
    w.KeyInt("width", b.Width).KeyInt("iwidth", b.InternalWidth).KeyStr("color", DocColorName(b.Color));
    const TRVBooleanRect& v = b.VisibleBorders;
    FourInts(w, "visible", v.Left, v.Top, v.Right, v.Bottom);
    const TRVRect& o = b.BorderOffsets;
    FourInts(w, "offsets", o.Left, o.Top, o.Right, o.Bottom);
    w.EndObject();
    // "tabs" is always written and is an empty array when the paragraph style has no tabs; leaders
    // are UTF-16 in the model and are converted to UTF-8.
    w.Key("tabs").BeginArray();
    for (int t = 0; t < p.Tabs.Count(); ++t) {
      const TRVTabInfo& tab = p.Tabs[t];
      w.BeginObject().KeyInt("pos", tab.Position).KeyStr("align", DocTabAlignName(tab.Align));
      w.KeyStr("leader", Utf16ToUtf8(tab.Leader)).EndObject();
    }
    w.EndArray();
    if (templates) w.KeyInt("template", p.StyleTemplateId);
    w.EndObject();
  }
  w.EndArray();
}

// Levels are written in level order. "format" is the 8-bit format string decoded through its
// marker font's code page, while "formatW" is the UTF-16 form converted directly.
void ListStyles(JsonWriter& w, const TRVStyle& st) {
  w.Key("listStyles").BeginArray();
  for (int i = 0; i < st.ListStyles.Count(); ++i) {
    const TRVListInfo& list = st.ListStyles[i];
    w.BeginObject().KeyStr("name", list.StyleName).Key("levels").BeginArray();
    for (int k = 0; k < list.Levels.Count(); ++k) {
      const TRVListLevel& l = list.Levels[k];
      w.BeginObject().KeyStr("type", DocListTypeName(l.ListType));
      w.KeyStr("format", DocListFormatText(st, l)).KeyStr("formatW", Utf16ToUtf8(l.FormatStringW));
      w.KeyStr("font", l.Font.Name).KeyInt("size", l.Font.Size);
      w.KeyInt("li", l.LeftIndent).KeyInt("fi", l.FirstIndent).KeyInt("mi", l.MarkerIndent);
      w.KeyInt("start", l.StartFrom).KeyStr("align", DocMarkerAlignmentName(l.MarkerAlignment));
      StrList(w, "options", DocListLevelOptionNames(l.Options));
      w.EndObject();
    }
    w.EndArray().EndObject();
  }
  w.EndArray();
}

// Builds the numbering over the whole root once, in the constructor, so every sequence and note
// mark exists before the first item is written. Table cells and note texts are written by
// recursing into Items with the same numbering.
class ItemWriter {
 public:
  ItemWriter(JsonWriter& w, const TRVStyle& st, const TCustomRVData& root)
      : w_(w), st_(st), numbers_(st, root) {}

  /// Numbers a header or footer before its items are written.
  void AddPart(const TCustomRVData& part) { numbers_.AddPart(part); }

  // Nested calls from Item (for note text) and Table (for cells) produce "items" arrays inside the
  // parent item's object.
  void Items(const TCustomRVData& doc, const char* key = "items") {
    w_.Key(key).BeginArray();
    for (int i = 0; i < doc.ItemCount(); ++i) Item(doc, i);
    w_.EndArray();
  }

 private:
  // Every item gets "kind", "style", "para", "flags" and "text" in this order; the keys that
  // follow appear only for the item classes that match the casts below.
  void Item(const TCustomRVData& doc, int i) {
    const TCustomRVItemInfo& item = *doc.GetItem(i);
    w_.BeginObject().KeyStr("kind", DocItemKindName(item)).KeyInt("style", item.StyleNo);
    w_.KeyInt("para", item.ParaNo);
    std::vector<std::string> flags;
    // Flags are collected in a fixed order, so the same item always yields the same array; for
    // example, a hidden paragraph start with a line break gives ["br","hidden"] when it is not
    // "sameAsPrev".
    if (item.SameAsPrev()) flags.emplace_back("sameAsPrev");
    if (item.ItemOptions.Has(rvioBR)) flags.emplace_back("br");
    if (item.PageBreakBefore()) flags.emplace_back("pageBreakBefore");
    if (item.Hidden()) flags.emplace_back("hidden");
    StrList(w_, "flags", flags);
    w_.KeyStr("text", Text(doc, i, item));
    if (item.Checkpoint) w_.KeyStr("checkpoint", item.Checkpoint->Name);
    if (!item.Tag().empty()) w_.KeyStr("target", Utf16ToUtf8(item.Tag()));
    if (auto* tab = dynamic_cast<const TRVTabItemInfo*>(&item)) w_.KeyInt("textStyle", tab->AssociatedTextStyleNo);
    if (auto* seq = dynamic_cast<const TRVSeqItemInfo*>(&item)) {
      w_.KeyInt("textStyle", seq->TextStyleNo);
      if (item.StyleNo == rvsSequence) w_.KeyStr("name", seq->SeqName);  // notes number by kind
    }
    if (auto* ref = dynamic_cast<const TRVNoteReferenceItemInfo*>(&item)) w_.KeyInt("textStyle", ref->TextStyleNo);
    if (auto* m = dynamic_cast<const TRVMarkerItemInfo*>(&item)) w_.KeyInt("list", m->ListNo).KeyInt("level", m->Level);
    if (auto* pic = dynamic_cast<const TRVGraphicItemInfo*>(&item)) Picture(*pic);
    if (auto* table = dynamic_cast<const TRVTableItemInfo*>(&item)) Table(*table);
    // A note's own text is written as a nested "items" array inside the note item's object.
    if (auto* note = dynamic_cast<const TRVFootnoteItemInfo*>(&item)) Items(*note->Document);
    w_.EndObject();
  }

  // Numbered kinds take their marks from the numbering and get "" if it has no entry. Every other
  // kind goes through DocTextOf, which yields an empty string for pictures, breaks and tables.
  std::string Text(const TCustomRVData& doc, int i, const TCustomRVItemInfo& item) {
    switch (item.StyleNo) {
      case rvsTab: return "\t";
      case rvsListMarker: return DocMarkerText(st_, item);
      case rvsSequence:
      case rvsFootnote:
      case rvsEndnote:
      case rvsNoteReference: return numbers_.MarkOf(item);
      default: return DocTextOf(doc, i);
    }
  }

  // A picture without an image still gets every key: "mime" is "" and "bytes" is 0.
  void Picture(const TRVGraphicItemInfo& pic) {
    w_.KeyStr("mime", pic.Image ? pic.Image->MimeType() : "");
    w_.KeyInt("bytes", pic.Image ? static_cast<int64_t>(pic.Image->Data().size()) : 0);
    w_.KeyInt("width", pic.ImageWidth).KeyInt("height", pic.ImageHeight);
    w_.KeyStr("format", PictureFormat(pic.Image.get()));
    if (!pic.ImageFileName.empty()) w_.KeyStr("file", pic.ImageFileName);
  }

  // "invalid" for a missing or empty picture and for the collection's invalid picture.
  const char* PictureFormat(const TGraphic* g) const {
    // Compares image data with the collection's invalid picture, so a picture with identical bytes
    // is also reported as "invalid".
    if (!g || g->Empty() || (st_.InvalidPicture && g->Data() == st_.InvalidPicture->Data()))
      return "invalid";
    switch (g->GraphicType()) {
      case rvgtPNG: return "png";
      case rvgtJPEG: return "jpeg";
      case rvgtGIF: return "gif";
      case rvgtBitmap: return "bmp";
      // Metafiles are split by whether they hold enhanced data, giving "emf" or "wmf".
      case rvgtMetafile: return static_cast<const TMetafile*>(g)->HoldsEnhancedData() ? "emf" : "wmf";
    }
    return "invalid";
  }

  // Null cell slots (covered by a merged cell) are skipped, so "col" records the real column. For
  // example, a row whose first cell has colspan 2 in a three-column table yields objects with col
  // 0 and col 2.
  void Table(const TRVTableItemInfo& t) {
    w_.KeyInt("width", t.BestWidth).KeyStr("color", DocColorName(t.Color));
    w_.Key("rows").BeginArray();
    for (int r = 0; r < t.RowCount(); ++r) {
      w_.BeginArray();
      for (int c = 0; c < t.ColCount(); ++c) {
        const TRVTableCellData* cell = t.Cells(r, c);
        if (!cell) continue;
        w_.BeginObject().KeyInt("col", c).KeyInt("colspan", cell->ColSpan).KeyInt("rowspan", cell->RowSpan);
        w_.KeyStr("color", DocColorName(cell->Color)).KeyInt("width", cell->BestWidth);
        Items(*cell);
        w_.EndObject();
      }
      w_.EndArray();
    }
    w_.EndArray();
  }

  JsonWriter& w_;
  const TRVStyle& st_;
  TDocNumbering numbers_;
};

}  // namespace

// Top-level keys come in a fixed order: code, the optional styleTemplates, the style arrays,
// items, then header and footer. The ItemWriter is created only after the styles are written, and
// its numbering covers just `doc`.
std::string WriteDocJson(const TRVStyle& style, const TCustomRVData& doc, int code, const TCustomRVData* header,
                         const TCustomRVData* footer) {
  JsonWriter w;
  w.BeginObject().KeyInt("code", code);
  const bool templates = doc.UseStyleTemplates();
  if (templates) StyleTemplates(w, style);
  TextStyles(w, style, templates);
  ParaStyles(w, style, templates);
  ListStyles(w, style);
  ItemWriter items(w, style, doc);
  items.Items(doc);
  // Headers and footers show only when they have content, so documents without them read
  // as before.
  for (const auto& [part, key] : {std::pair{header, "header"}, std::pair{footer, "footer"}}) {
    // A null part or a part with no items adds no key at all.
    if (!part || part->ItemCount() == 0) continue;
    // AddPart must come before Items for the part; otherwise the part's sequences and notes would
    // have no marks and their text would be empty.
    items.AddPart(*part);
    items.Items(*part, key);
  }
  w.EndObject();
  return w.str();
}
