// HTML rendering of a document.
#include "DocHtmlWriter.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "CodePage.h"
#include "DocWriterSupport.h"
#include "GraphicItem.h"
#include "ListItems.h"
#include "NoteItems.h"
#include "TableItem.h"

namespace {

std::string Escape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters other than tab and line feed are not allowed in HTML text.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
    }
  }
  return out;
}

// A quoted CSS string that cannot end the string or the style element early.
std::string CssString(std::string_view s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '<') {
      out += "\\3c ";
    } else if (static_cast<unsigned char>(c) >= 0x20) {
      out += c;
    }
  }
  return out + "'";
}

std::string Base64(std::string_view bytes) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t v = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                 uint8_t(bytes[i + 2]);
    out += abc[v >> 18];
    out += abc[(v >> 12) & 63];
    out += abc[(v >> 6) & 63];
    out += abc[v & 63];
  }
  if (i < bytes.size()) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += abc[v >> 18];
    out += abc[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Px(int v) { return std::to_string(v) + "px"; }

const char* CssBorderStyle(TRVBorderStyle s) {
  switch (s) {
    case rvbSingle: return "solid";
    case rvbNone: return "none";
    default: return "double";  // double, triple and the thick-thin kinds
  }
}

const char* CssUnderline(TRVUnderlineType t) {
  switch (t) {
    case rvutDouble: return "double";
    case rvutDotted:
    case rvutThickDotted: return "dotted";
    case rvutNormal:
    case rvutThick: return "solid";
    default: return "dashed";
  }
}

std::string TextStyleCss(const TFontInfo& f) {
  std::string css = "font-family:" + CssString(f.FontName) + ";font-size:" + std::to_string(f.Size) + "pt;";
  if (f.Style.Has(fsBold)) css += "font-weight:bold;";
  if (f.Style.Has(fsItalic)) css += "font-style:italic;";
  std::string deco;
  if (f.Style.Has(fsUnderline)) deco += " underline";
  if (f.Style.Has(fsStrikeOut)) deco += " line-through";
  if (f.StyleEx.Has(rvfsOverline)) deco += " overline";
  if (!deco.empty()) {
    css += "text-decoration:" + deco.substr(1) + ";";
    if (f.Style.Has(fsUnderline)) {
      css += std::string("text-decoration-style:") + CssUnderline(f.UnderlineType) + ";";
      if (f.UnderlineColor != clNone) css += "text-decoration-color:" + DocCssColor(f.UnderlineColor) + ";";
    }
  }
  css += "color:" + DocCssColor(f.Color) + ";";
  if (f.BackColor != clNone) css += "background-color:" + DocCssColor(f.BackColor) + ";";
  if (f.SubSuperScriptType == rvsssSubscript) css += "vertical-align:sub;font-size:smaller;";
  else if (f.SubSuperScriptType == rvsssSuperScript) css += "vertical-align:super;font-size:smaller;";
  else if (f.VShift != 0) css += "vertical-align:" + std::to_string(f.VShift) + "%;";
  if (f.StyleEx.Has(rvfsAllCaps)) css += "text-transform:uppercase;";
  if (f.CharScale != 100) css += "font-stretch:" + std::to_string(std::clamp(f.CharScale, 50, 200)) + "%;";
  return css;
}

class HtmlWriter {
 public:
  HtmlWriter(const TRVStyle& style, const TCustomRVData& root) : st_(style), numbers_(style, root) {
    const auto& notes = numbers_.Notes();
    for (size_t k = 0; k < notes.size(); ++k) noteIds_[notes[k]] = static_cast<int>(k + 1);
  }

  std::string Page(const TCustomRVData& doc) {
    out_ = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Document</title>\n<style>\n";
    out_ += "body{margin:5px;background:#ffffff}\n";
    out_ += ".rvp{margin:0;white-space:pre-wrap;min-height:1em}\n";
    out_ += "table.rvtable{border-collapse:separate}\n";
    out_ += "td.rvcell{vertical-align:top}\n";
    out_ += ".rvnotes{margin-top:1em;border-top:1px solid #808080}\n";
    for (int i = 0; i < st_.TextStyles.Count(); ++i)
      out_ += ".t" + std::to_string(i) + "{" + TextStyleCss(st_.TextStyles[i]) + "}\n";
    for (int i = 0; i < st_.ParaStyles.Count(); ++i)
      out_ += ".p" + std::to_string(i) + "{" + ParaStyleCss(st_.ParaStyles[i]) + "}\n";
    out_ += "</style></head>\n<body>\n";
    Doc(doc);
    if (!numbers_.Notes().empty()) {
      out_ += "<div class=\"rvnotes\">\n";
      for (const TRVFootnoteItemInfo* note : numbers_.Notes()) {
        out_ += "<div class=\"rvnote\" id=\"note" + std::to_string(noteIds_[note]) + "\">\n";
        Doc(*note->Document);
        out_ += "</div>\n";
      }
      out_ += "</div>\n";
    }
    out_ += "</body></html>\n";
    return std::move(out_);
  }

 private:
  int Pixels(int v) const { return st_.GetAsPixels(v); }

  std::string ParaStyleCss(const TParaInfo& p) const {
    std::string css = std::string("text-align:") + (p.Alignment == rvaRight ? "right"
                                                    : p.Alignment == rvaCenter ? "center"
                                                    : p.Alignment == rvaJustify ? "justify"
                                                                                : "left") + ";";
    css += "margin-left:" + Px(Pixels(p.LeftIndent)) + ";margin-right:" + Px(Pixels(p.RightIndent)) + ";";
    css += "text-indent:" + Px(Pixels(p.FirstIndent)) + ";";
    css += "margin-top:" + Px(Pixels(p.SpaceBefore)) + ";margin-bottom:" + Px(Pixels(p.SpaceAfter)) + ";";
    switch (p.LineSpacingType) {
      case rvlsPercent:
        if (p.LineSpacing != 100) css += "line-height:" + std::to_string(p.LineSpacing * 115 / 100) + "%;";
        break;
      case rvlsSpaceBetween: css += "line-height:calc(1.15em + " + Px(Pixels(p.LineSpacing)) + ");"; break;
      default: css += "line-height:" + Px(Pixels(p.LineSpacing)) + ";"; break;
    }
    if (p.Background.Color != clNone) css += "background-color:" + DocCssColor(p.Background.Color) + ";";
    const TRVBorder& b = p.Border;
    if (b.Style != rvbNone) {
      const std::string line = Px(std::max(1, Pixels(b.GetTotalWidth()))) + " " + CssBorderStyle(b.Style) +
                               " " + DocCssColor(b.Color) + ";";
      if (b.VisibleBorders.Left) css += "border-left:" + line;
      if (b.VisibleBorders.Top) css += "border-top:" + line;
      if (b.VisibleBorders.Right) css += "border-right:" + line;
      if (b.VisibleBorders.Bottom) css += "border-bottom:" + line;
      const TRVRect& o = b.BorderOffsets;
      css += "padding:" + Px(Pixels(o.Top)) + " " + Px(Pixels(o.Right)) + " " + Px(Pixels(o.Bottom)) +
             " " + Px(Pixels(o.Left)) + ";";
    }
    if (p.Options.Has(rvpaoKeepLinesTogether)) css += "page-break-inside:avoid;";
    if (p.Options.Has(rvpaoKeepWithNext)) css += "page-break-after:avoid;";
    if (p.Options.Has(rvpaoNoWrap)) css += "white-space:pre;";
    return css;
  }

  static std::string Class(int textStyle) {
    std::string c = "t";
    c += std::to_string(textStyle);
    return c;
  }

  void Doc(const TCustomRVData& d) {
    for (int i = 0; i < d.ItemCount();) {
      int end = i + 1;
      // A line break (rvioBR, with or without rvioSameAsPrev) continues its paragraph.
      while (end < d.ItemCount() && !d.IsParaStart(end)) ++end;
      Paragraph(d, i, end);
      i = end;
    }
  }

  void Paragraph(const TCustomRVData& d, int first, int end) {
    const TCustomRVItemInfo& head = *d.GetItem(first);
    std::string style;
    if (head.PageBreakBefore()) style += "page-break-before:always;";
    const TRVListLevel* level = nullptr;
    if (auto* m = dynamic_cast<const TRVMarkerItemInfo*>(&head)) level = LevelOf(*m);
    if (level) {
      // The list level, not the paragraph style, places a listed paragraph.
      style += "margin-left:" + Px(Pixels(level->LeftIndent)) + ";text-indent:" +
               Px(Pixels(level->MarkerIndent - level->LeftIndent)) + ";";
    }
    out_ += "<div class=\"rvp p" + std::to_string(head.ParaNo) + "\"";
    if (!style.empty()) out_ += " style=\"" + style + "\"";
    out_ += ">";
    bool visible = false;
    for (int i = first; i < end; ++i) {
      const TCustomRVItemInfo& item = *d.GetItem(i);
      if (i > first && item.ItemOptions.Has(rvioBR)) out_ += "<br>";
      if (item.Hidden()) continue;
      visible = true;
      if (item.Checkpoint) out_ += "<a id=\"" + Escape(item.Checkpoint->Name) + "\"></a>";
      const bool link = !item.Tag().empty() && item.StyleNo != rvsTable;
      if (link) out_ += "<a href=\"" + Escape(Utf16ToUtf8(item.Tag())) + "\">";
      Item(d, i, item, level);
      if (link) out_ += "</a>";
    }
    if (!visible) out_ += "<br>";  // keeps an empty paragraph one line high
    out_ += "</div>\n";
  }

  const TRVListLevel* LevelOf(const TRVMarkerItemInfo& m) const {
    if (m.ListNo < 0 || m.ListNo >= st_.ListStyles.Count()) return nullptr;
    const TRVListInfo& list = st_.ListStyles[m.ListNo];
    return m.Level >= 0 && m.Level < list.Levels.Count() ? &list.Levels[m.Level] : nullptr;
  }

  void Item(const TCustomRVData& d, int i, const TCustomRVItemInfo& item, const TRVListLevel* level) {
    switch (item.StyleNo) {
      case rvsTab:
        out_ += "<span class=\"" + Class(static_cast<const TRVTabItemInfo&>(item).AssociatedTextStyleNo) +
                "\">\t</span>";
        break;
      case rvsBreak:
        out_ += "<hr style=\"border:0;border-top:" +
                Px(std::max(1, static_cast<const TRVBreakItemInfo&>(item).LineWidth)) + " solid #000000\">";
        break;
      case rvsPicture: Picture(static_cast<const TRVGraphicItemInfo&>(item)); break;
      case rvsTable: Table(static_cast<const TRVTableItemInfo&>(item)); break;
      case rvsListMarker: Marker(item, level); break;
      case rvsSequence:
      case rvsNoteReference:
        out_ += "<span class=\"" + Class(TextStyleOf(item)) + "\">" + Escape(numbers_.MarkOf(item)) + "</span>";
        break;
      case rvsFootnote:
      case rvsEndnote: {
        auto* note = static_cast<const TRVFootnoteItemInfo*>(&item);
        out_ += "<a class=\"" + Class(note->TextStyleNo) + "\" href=\"#note" + std::to_string(noteIds_[note]) +
                "\">" + Escape(numbers_.MarkOf(item)) + "</a>";
        break;
      }
      default:
        if (item.IsText())
          out_ += "<span class=\"" + Class(item.StyleNo) + "\">" + Escape(DocTextOf(d, i)) + "</span>";
    }
  }

  static int TextStyleOf(const TCustomRVItemInfo& item) {
    if (auto* s = dynamic_cast<const TRVSeqItemInfo*>(&item)) return s->TextStyleNo;
    if (auto* r = dynamic_cast<const TRVNoteReferenceItemInfo*>(&item)) return r->TextStyleNo;
    return 0;
  }

  void Marker(const TCustomRVItemInfo& item, const TRVListLevel* level) {
    std::string css = "display:inline-block;text-indent:0;";
    if (level) {
      const TRVMarkerFont& f = level->Font;
      css += "font-family:" + CssString(f.Name) + ";font-size:" + std::to_string(f.Size) + "pt;color:" +
             DocCssColor(f.Color) + ";";
      if (f.Style.Has(fsBold)) css += "font-weight:bold;";
      if (f.Style.Has(fsItalic)) css += "font-style:italic;";
      const int width = level->LeftIndent + level->FirstIndent - level->MarkerIndent;
      if (width > 0) css += "min-width:" + Px(Pixels(width)) + ";";
    }
    out_ += "<span class=\"rvmarker\" style=\"" + Escape(css) + "\">" + Escape(DocMarkerText(st_, item)) + "</span>";
  }

  void Picture(const TRVGraphicItemInfo& pic) {
    const int ppi = RVGetScreenPixelsPerInch();
    int w = pic.ImageWidth > 0 ? RVUnitsToPixels(pic.ImageWidth, pic.ItemUnits, ppi) : 0;
    int h = pic.ImageHeight > 0 ? RVUnitsToPixels(pic.ImageHeight, pic.ItemUnits, ppi) : 0;
    if (pic.Image) {
      if (w <= 0) w = pic.Image->Width();
      if (h <= 0) h = pic.Image->Height();
    }
    std::string size;
    if (w > 0) size += "width:" + Px(w) + ";";
    if (h > 0) size += "height:" + Px(h) + ";";
    if (!pic.Image || pic.Image->Empty()) {
      out_ += "<span style=\"display:inline-block;border:1px dashed #808080;" + size + "\">[picture]</span>";
      return;
    }
    const std::vector<uint8_t>& bytes = pic.Image->Data();
    out_ += "<img alt=\"picture\" style=\"" + size + "\" src=\"data:" + pic.Image->MimeType() +
            ";base64," +
            Base64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) +
            "\">";
  }

  // Negative widths are percentages, positive ones the collection's units.
  std::string Width(int w) const {
    if (w < 0) return "width:" + std::to_string(-w) + "%;";
    if (w > 0) return "width:" + Px(Pixels(w)) + ";";
    return {};
  }

  void Table(const TRVTableItemInfo& t) {
    // Negative spacing means neighbouring cells share their borders.
    std::string css = t.CellHSpacing < 0 || t.CellVSpacing < 0
                          ? std::string("border-collapse:collapse;")
                          : "border-spacing:" + Px(t.CellHSpacing) + " " + Px(t.CellVSpacing) + ";";
    css += Width(t.BestWidth);
    css += "padding:" + Px(std::max(t.BorderVSpacing, 0)) + " " + Px(std::max(t.BorderHSpacing, 0)) + ";";
    if (t.Color != clNone) css += "background-color:" + DocCssColor(t.Color) + ";";
    if (t.BorderWidth > 0) css += "border:" + Px(t.BorderWidth) + " solid " + DocCssColor(t.BorderColor) + ";";
    out_ += "<table class=\"rvtable\" style=\"" + css + "\">\n";
    for (int r = 0; r < t.RowCount(); ++r) {
      out_ += "<tr>";
      for (int c = 0; c < t.ColCount(); ++c) {
        const TRVTableCellData* cell = t.Cells(r, c);
        if (!cell) continue;
        out_ += "<td class=\"rvcell\"";
        if (cell->ColSpan > 1) out_ += " colspan=\"" + std::to_string(cell->ColSpan) + "\"";
        if (cell->RowSpan > 1) out_ += " rowspan=\"" + std::to_string(cell->RowSpan) + "\"";
        out_ += " style=\"" + CellCss(t, *cell) + "\">\n";
        Doc(*cell);
        out_ += "</td>";
      }
      out_ += "</tr>\n";
    }
    out_ += "</table>";
  }

  std::string CellCss(const TRVTableItemInfo& t, const TRVTableCellData& cell) const {
    std::string css = "padding:" + Px(t.CellVPadding) + " " + Px(t.CellHPadding) + ";" + Width(cell.BestWidth);
    if (cell.Color != clNone) css += "background-color:" + DocCssColor(cell.Color) + ";";
    if (cell.VAlign == rvcMiddle) css += "vertical-align:middle;";
    if (cell.VAlign == rvcBottom) css += "vertical-align:bottom;";
    if (t.CellBorderWidth > 0) {
      const TColor color = cell.BorderColor != clNone ? cell.BorderColor : t.CellBorderColor;
      const std::string line = Px(t.CellBorderWidth) + " solid " + DocCssColor(color) + ";";
      if (cell.VisibleBorders.Left) css += "border-left:" + line;
      if (cell.VisibleBorders.Top) css += "border-top:" + line;
      if (cell.VisibleBorders.Right) css += "border-right:" + line;
      if (cell.VisibleBorders.Bottom) css += "border-bottom:" + line;
    }
    return css;
  }

  const TRVStyle& st_;
  TDocNumbering numbers_;
  std::unordered_map<const TRVFootnoteItemInfo*, int> noteIds_;
  std::string out_;
};

}  // namespace

std::string WriteDocHtml(const TRVStyle& style, const TCustomRVData& doc) {
  return HtmlWriter(style, doc).Page(doc);
}
