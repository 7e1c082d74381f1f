// HTML rendering of a document.
#include "DocHtmlWriter.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

#include "BmpDecoder.h"
#include "CodePage.h"
#include "DocWriterSupport.h"
#include "GraphicItem.h"
#include "ListItems.h"
#include "NoteItems.h"
#include "PngEncoder.h"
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

// The generic family a browser falls back on when the font is missing, after the kind of
// typeface the font table gave; sans-serif when it gave none.
const char* GenericFamily(TRVFontFamily f) {
  switch (f) {
    case rvffRoman: return "serif";
    case rvffModern: return "monospace";
    case rvffScript: return "cursive";
    case rvffDecorative: return "fantasy";
    default: return "sans-serif";
  }
}

// The font a text style shows in: its face with the generic fallback, and its size.
std::string FontCss(const TFontInfo& f) {
  return "font-family:" + CssString(f.FontName) + "," + GenericFamily(f.Family) + ";font-size:" +
         std::to_string(f.Size) + "pt;";
}

// The target as a link may carry it, or nothing when it must stay plain text. Browsers drop
// tabs and line feeds anywhere in a URL and spaces and controls around it before they look
// at the scheme, so the check sees the target as they will. Kept: bookmarks ("#name"),
// http, https and mailto, and paths relative to the page's folder (not "//host" nor "/root").
std::optional<std::string> SafeLinkTarget(std::string_view target) {
  std::string t;
  for (char c : target)
    if (c != '\t' && c != '\n' && c != '\r') t += c;
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!t.empty() && blank(t.back())) t.pop_back();
  const size_t start = std::find_if_not(t.begin(), t.end(), blank) - t.begin();
  t.erase(0, start);
  if (t.empty()) return std::nullopt;
  if (t[0] == '#') return t;
  const size_t colon = t.find(':');
  if (colon != std::string::npos && colon < t.find_first_of("/\\?#")) {
    std::string scheme = t.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == "http" || scheme == "https" || scheme == "mailto") return t;
    return std::nullopt;
  }
  if (t[0] == '/' || t[0] == '\\') return std::nullopt;
  return t;
}

// v / 10000 as a decimal number ("1.15").
std::string Factor(int v) {
  std::string s = std::to_string(v / 10000) + "." + std::to_string(10000 + std::abs(v % 10000)).substr(1);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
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

// `spacingPx`: the style's character spacing in pixels.
std::string TextStyleCss(const TFontInfo& f, int spacingPx) {
  std::string css = FontCss(f);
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
  // Raised and lowered text keeps the line's height, as a word processor draws it; with its
  // own line height the browser would push the line apart to make room for it.
  if (f.SubSuperScriptType == rvsssSubscript) css += "vertical-align:sub;font-size:smaller;line-height:0;";
  else if (f.SubSuperScriptType == rvsssSuperScript) css += "vertical-align:super;font-size:smaller;line-height:0;";
  else if (f.VShift != 0) css += "vertical-align:" + std::to_string(f.VShift) + "%;line-height:0;";
  if (f.StyleEx.Has(rvfsAllCaps)) css += "text-transform:uppercase;";
  if (spacingPx != 0) css += "letter-spacing:" + Px(spacingPx) + ";";
  if (f.CharScale != 100) css += "font-stretch:" + std::to_string(std::clamp(f.CharScale, 50, 200)) + "%;";
  return css;
}

class HtmlWriter {
 public:
  HtmlWriter(const TRVStyle& style, const TCustomRVData& root, const TDocHtmlParts& parts)
      : st_(style), numbers_(style, root) {
    for (const TCustomRVData* part : {parts.Header, parts.Footer})
      if (part) numbers_.AddPart(*part);
    const auto& notes = numbers_.Notes();
    for (size_t k = 0; k < notes.size(); ++k) noteIds_[notes[k]] = static_cast<int>(k + 1);
  }

  std::string Page(const TCustomRVData& doc, const TDocHtmlParts& parts) {
    out_ = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Document</title>\n<style>\n";
    StyleSheet(parts.Page);
    out_ += "</style></head>\n<body>\n";
    Part("rvheader", parts.Header);
    Doc(doc);
    Notes();
    Part("rvfooter", parts.Footer);
    out_ += "</body></html>\n";
    return std::move(out_);
  }

 private:
  void StyleSheet(const TRVDocParameters* page) {
    out_ += page ? PageFrameCss(*page) : "body{margin:5px;background:#ffffff}\n";
    // Tabs advance to the next default stop, half an inch apart as in a word processor; CSS
    // has no per-paragraph stops.
    out_ += ".rvp{margin:0;white-space:pre-wrap;tab-size:" + Px(RVGetScreenPixelsPerInch() / 2) + "}\n";
    out_ += ".rvdoc{display:flex;flex-direction:column}\n";
    out_ += "table.rvtable{border-collapse:separate}\n";
    // A cell inside a paragraph would inherit its preserved white space and show the line
    // feeds between its paragraphs as empty lines.
    out_ += "td.rvcell{vertical-align:top;white-space:normal}\n";
    out_ += ".rvnotes{margin-top:1em;border-top:1px solid #808080}\n";
    out_ += ".rvheader{border-bottom:1px dashed #c0c0c0;margin-bottom:1em}\n";
    out_ += ".rvfooter{border-top:1px dashed #c0c0c0;margin-top:1em}\n";
    for (int i = 0; i < st_.TextStyles.Count(); ++i) {
      out_ += ".t" + std::to_string(i) + "{" + TextStyleCss(st_.TextStyles[i], Pixels(st_.TextStyles[i].CharSpacing)) + "}\n";
      // A paragraph takes the font of its first text: the browser sizes each line by the
      // paragraph's own font too, and the default 16px serif would make lines taller than
      // the document's.
      out_ += ".f" + std::to_string(i) + "{" + FontCss(st_.TextStyles[i]) + "}\n";
    }
    for (int i = 0; i < st_.ParaStyles.Count(); ++i)
      out_ += ".p" + std::to_string(i) + "{" + ParaStyleCss(st_.ParaStyles[i]) + "}\n";
  }

  // The body as the page's text area: its width, the margins around it, centred on grey.
  static std::string PageFrameCss(const TRVDocParameters& p) {
    const double perInch = p.TwipsToUnits(1440);
    const auto px = [&](double v) { return Px(static_cast<int>(v / perInch * RVGetScreenPixelsPerInch() + 0.5)); };
    return "html{background:#e0e0e0}\nbody{background:#ffffff;margin:8px auto;box-sizing:content-box;width:" +
           px(std::max(0.0, p.PageWidth - p.LeftMargin - p.RightMargin)) + ";padding:" + px(p.TopMargin) + " " +
           px(p.RightMargin) + " " + px(p.BottomMargin) + " " + px(p.LeftMargin) + "}\n";
  }

  // A header or footer document, set apart from the body; nothing when there is none.
  void Part(const char* cls, const TCustomRVData* d) {
    if (!d || d->ItemCount() == 0) return;
    out_ += std::string("<div class=\"") + cls + "\">\n";
    Doc(*d);
    out_ += "</div>\n";
  }

  // Footnotes and then endnotes, each with the mark that leads back to its reference.
  void Notes() {
    if (numbers_.Notes().empty()) return;
    out_ += "<div class=\"rvnotes\">\n";
    for (const TRVFootnoteItemInfo* note : numbers_.Notes()) {
      out_ += "<div class=\"rvnote\" id=\"note" + std::to_string(noteIds_[note]) + "\">\n";
      currentNote_ = note;
      Doc(*note->Document);
      currentNote_ = nullptr;
      out_ += "</div>\n";
    }
    out_ += "</div>\n";
  }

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
      // A unitless factor, so each text scales it by its own size; a percentage would be
      // turned into one length from the paragraph's font and passed on to every text.
      case rvlsPercent:
        if (p.LineSpacing != 100) css += "line-height:" + Factor(std::max(0, p.LineSpacing) * 115) + ";";
        break;
      case rvlsSpaceBetween: css += "line-height:calc(1.15em + " + Px(Pixels(p.LineSpacing)) + ");"; break;
      case rvlsLineHeightAtLeast: css += "line-height:max(1.15em," + Px(Pixels(p.LineSpacing)) + ");"; break;
      case rvlsLineHeightExact: css += "line-height:" + Px(Pixels(p.LineSpacing)) + ";"; break;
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

  // The paragraphs of a document in a column whose margins do not collapse: a word processor
  // puts a paragraph's space after and the next one's space before one after the other.
  void Doc(const TCustomRVData& d) {
    out_ += "<div class=\"rvdoc\">\n";
    Paragraphs(d);
    out_ += "</div>\n";
  }

  void Paragraphs(const TCustomRVData& d) {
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
    out_ += "<div class=\"rvp p" + std::to_string(head.ParaNo) + " f" +
            std::to_string(ParagraphFont(d, first, end)) + "\"";
    if (!style.empty()) out_ += " style=\"" + style + "\"";
    out_ += ">";
    bool visible = false;
    for (int i = first; i < end; ++i) {
      const TCustomRVItemInfo& item = *d.GetItem(i);
      if (i > first && item.ItemOptions.Has(rvioBR)) out_ += "<br>";
      if (item.Hidden()) continue;
      // An empty text (the mark of an empty paragraph) gives the line no height.
      if (!item.IsText() || !DocTextOf(d, i).empty()) visible = true;
      if (item.Checkpoint) out_ += "<a id=\"" + Escape(item.Checkpoint->Name) + "\"></a>";
      const std::optional<std::string> target =
          item.Tag().empty() || item.StyleNo == rvsTable ? std::nullopt : SafeLinkTarget(Utf16ToUtf8(item.Tag()));
      const bool link = target.has_value();
      if (link) out_ += "<a href=\"" + Escape(*target) + "\">";
      Item(d, i, item, level);
      if (link) out_ += "</a>";
    }
    if (!visible) out_ += "<br>";  // keeps an empty paragraph one line high
    out_ += "</div>\n";
  }

  // The text style whose font sizes the paragraph's empty lines and line boxes: that of its
  // first text (an empty paragraph holds an empty text item for its mark), else style 0.
  int ParagraphFont(const TCustomRVData& d, int first, int end) const {
    for (int i = first; i < end; ++i) {
      const TCustomRVItemInfo& item = *d.GetItem(i);
      if (item.IsText() && item.StyleNo < st_.TextStyles.Count()) return item.StyleNo;
    }
    return 0;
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
      case rvsNoteReference:
        if (currentNote_) {  // the mark inside a note leads back to where the note is referenced
          out_ += "<a class=\"" + Class(TextStyleOf(item)) + "\" href=\"#ref" +
                  std::to_string(noteIds_[currentNote_]) + "\">" + Escape(numbers_.MarkOf(item)) + "</a>";
          break;
        }
        [[fallthrough]];
      case rvsSequence:
        out_ += "<span class=\"" + Class(TextStyleOf(item)) + "\">" + Escape(numbers_.MarkOf(item)) + "</span>";
        break;
      case rvsFootnote:
      case rvsEndnote: {
        auto* note = static_cast<const TRVFootnoteItemInfo*>(&item);
        const std::string n = std::to_string(noteIds_[note]);
        out_ += "<a class=\"" + Class(note->TextStyleNo) + "\" id=\"ref" + n + "\" href=\"#note" + n + "\">" +
                Escape(numbers_.MarkOf(item)) + "</a>";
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
    std::string mime;
    const std::vector<uint8_t> bytes = pic.Image ? BrowserImage(*pic.Image, mime) : std::vector<uint8_t>();
    if (bytes.empty()) {
      // Metafiles (no converter here) and pictures without data keep their place and size.
      out_ += "<span class=\"rvnopicture\" style=\"display:inline-block;box-sizing:border-box;overflow:hidden;"
              "vertical-align:bottom;border:1px dashed #808080;color:#808080;font:8pt sans-serif;" + size + "\">" +
              (pic.Image && pic.Image->GraphicType() == rvgtMetafile ? "[metafile]" : "[picture]") + "</span>";
      return;
    }
    out_ += "<img alt=\"picture\" style=\"" + size + "\" src=\"data:" + mime + ";base64," +
            Base64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) + "\">";
  }

  // The bytes of a picture in a format browsers show, and its MIME type: PNG, JPEG and GIF as
  // they are, bitmaps converted to PNG; nothing for metafiles and bitmaps that cannot be read.
  static std::vector<uint8_t> BrowserImage(const TGraphic& g, std::string& mime) {
    if (g.Empty()) return {};
    switch (g.GraphicType()) {
      case rvgtPNG:
      case rvgtJPEG:
      case rvgtGIF:
        mime = g.MimeType();
        return g.Data();
      case rvgtBitmap: {
        const std::unique_ptr<TDecodedImage> pixels = DecodeBmp(g.Data());
        mime = "image/png";
        return pixels ? EncodePng(*pixels) : std::vector<uint8_t>();
      }
      default:
        return {};
    }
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
      const TRVCellSideColors colors = CellSideColors(t, cell);
      const std::string leftTop = Px(t.CellBorderWidth) + " solid " + DocCssColor(colors.LeftTop) + ";";
      const std::string rightBottom = Px(t.CellBorderWidth) + " solid " + DocCssColor(colors.RightBottom) + ";";
      if (cell.VisibleBorders.Left) css += "border-left:" + leftTop;
      if (cell.VisibleBorders.Top) css += "border-top:" + leftTop;
      if (cell.VisibleBorders.Right) css += "border-right:" + rightBottom;
      if (cell.VisibleBorders.Bottom) css += "border-bottom:" + rightBottom;
    }
    return css;
  }

  const TRVStyle& st_;
  TDocNumbering numbers_;
  std::unordered_map<const TRVFootnoteItemInfo*, int> noteIds_;
  const TRVFootnoteItemInfo* currentNote_ = nullptr;  // the note whose text is being written
  std::string out_;
};

}  // namespace

std::string WriteDocHtml(const TRVStyle& style, const TCustomRVData& doc, const TDocHtmlParts& parts) {
  return HtmlWriter(style, doc, parts).Page(doc, parts);
}
