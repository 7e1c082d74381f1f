// A document built item by item, laid out with the stub metrics: Arial 10 pt is 13 pixels
// high, so a character is 6 pixels wide, a space 3, and a line 12 high (ascent 10, descent 2).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "DocLayout.h"
#include "RVData.h"
#include "RVStyle.h"

struct LayoutHarness {
  TRVStyle style;
  TCustomRVData doc{&style};
  TStubFontMetrics metrics;
  TDisplayList list;

  LayoutHarness() { InitDefaultStyle(style); }

  int AddPara(TRVAlignment align = rvaLeft) {
    TParaInfo& p = style.ParaStyles.Add();
    p.Alignment = align;
    return style.ParaStyles.Count() - 1;
  }
  /// Starts a paragraph of style `para` with `text`.
  TCustomRVItemInfo* Para(const std::u16string& text, int para = 0, int styleNo = 0) {
    doc.AddNLW(text, styleNo, para);
    return doc.GetItem(doc.ItemCount() - 1);
  }
  /// Continues the last line.
  TCustomRVItemInfo* More(const std::u16string& text, int styleNo = 0) {
    doc.AddNLW(text, styleNo, -1);
    return doc.GetItem(doc.ItemCount() - 1);
  }
  /// Adds an item that continues the line (or breaks it, with `br`).
  TCustomRVItemInfo* Add(std::unique_ptr<TCustomRVItemInfo> item, bool br = false) {
    const int para = doc.ItemCount() ? doc.GetItem(doc.ItemCount() - 1)->ParaNo : 0;
    item->ParaNo = para;
    item->ItemOptions.Include(br ? rvioBR : rvioSameAsPrev);
    return doc.AddItem("", std::move(item));
  }
  void Lay(int clientWidth) {
    TLayoutOptions o;
    o.ClientWidth = clientWidth;
    LayoutDocument(style, doc, metrics, o, list);
  }
  /// The text of each laid-out line.
  std::vector<std::u16string> Lines() const {
    std::vector<std::u16string> v;
    for (const TLayoutLine& l : list.Lines) v.push_back(list.PlainText.substr(l.TextStart, l.TextEnd - l.TextStart));
    return v;
  }
  /// Text runs in drawing order.
  std::vector<const TDrawOp*> Runs() const {
    std::vector<const TDrawOp*> v;
    for (const TDrawOp& op : list.Ops)
      if (op.Kind == TDrawKind::Text) v.push_back(&op);
    return v;
  }
  std::u16string RunText(const TDrawOp& op) const { return std::u16string(list.RunChars(op)); }
};
