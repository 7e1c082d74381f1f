// The introduction view's stored styles. Lengths are pixels, font sizes points.
#include "LauncherStyle.h"

namespace {

constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clNavy = RGBColor(0, 0, 128);
constexpr TColor clMaroon = RGBColor(128, 0, 0);
constexpr TColor clGreen = RGBColor(0, 128, 0);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clLime = RGBColor(0, 255, 0);
constexpr TColor clActiveCaption = 0xFF000002;
constexpr TColor clCaptionText = 0xFF000009;

// Appends a text style and sets its shared fields; every text style made here is Unicode.
TFontInfo& AddText(TRVStyle& s, const char* name, const char* font, int size, int cursor) {
  TFontInfo& f = s.TextStyles.Add();
  f.StyleName = name;
  f.FontName = font;
  f.Size = size;
  f.JumpCursor = cursor;
  f.Unicode = true;
  return f;
}

// Appends a paragraph style with only its name and alignment set.
TParaInfo& AddPara(TRVStyle& s, const char* name, TRVAlignment align) {
  TParaInfo& p = s.ParaStyles.Add();
  p.StyleName = name;
  p.Alignment = align;
  return p;
}

// The arguments are in the order left, top, right, bottom.
void SetRect(TRVRect& r, int left, int top, int right, int bottom) {
  r.Left = left;
  r.Top = top;
  r.Right = right;
  r.Bottom = bottom;
}

}  // namespace

void InitLauncherStyle(TRVStyle& s) {
  // Starting from an empty collection makes the style numbers below start at 0, which NextStyleNo,
  // NextParaNo and DefUnicodeStyle rely on.
  s = TRVStyle();
  s.Units = rvstuPixels;
  s.DefCodePage = 1258;
  // Index 11 is the twelfth text style added below, "Unicode".
  s.DefUnicodeStyle = 11;
  s.FullRedraw = true;
  s.HoverColor = clRed;
  s.CheckpointColor = clLime;

  // Text styles are numbered in the order they are added: Normal 0, Heading 1, Subheading 2,
  // Courier 3, Jump Arial 4, Colored Jump Times 5, Symbols 6, Subscript 7, Superscript 8, Vector
  // 9, Window Caption 10, Unicode 11.
  AddText(s, "Normal", "Arial", 10, crDefault);
  TFontInfo* f = &AddText(s, "Heading", "Arial", 20, crDefault);
  f->Style.Include(fsBold);
  f->Color = clBlue;
  // The style that follows a heading is 0, "Normal".
  f->NextStyleNo = 0;
  f = &AddText(s, "Subheading", "Arial", 14, crDefault);
  f->Style.Include(fsBold);
  f->Color = clNavy;
  f->NextStyleNo = 0;
  f = &AddText(s, "Courier", "Courier New", 10, crDefault);
  f->Style.Include(fsItalic);
  f->Color = clMaroon;
  f = &AddText(s, "Jump Arial", "Arial", 10, crJump);
  f->Style.Include(fsUnderline);
  f->Color = clGreen;
  f->Jump = true;
  f = &AddText(s, "Colored Jump Times", "Times New Roman", 12, crJump);
  f->Style.Include(fsUnderline);
  f->Color = clWhite;
  f->Jump = true;
  f->BackColor = 8421440;
  f->HoverBackColor = clBlue;
  f->HoverColor = 13565951;
  f = &AddText(s, "Symbols", "Symbol", 10, crDefault);
  // The symbol character set goes with the Symbol font; this style also carries two protection
  // options.
  f->Charset = SYMBOL_CHARSET;
  f->Style.Include(fsBold);
  f->Color = 16512;
  f->Protection = TRVProtectOptions{rvprStyleProtect, rvprDoNotAutoSwitch};
  // Subscript and superscript differ only in the sign of VShift.
  AddText(s, "Subscript", "Arial", 9, crDefault).VShift = -50;
  AddText(s, "Superscript", "Arial", 9, crDefault).VShift = 50;
  f = &AddText(s, "Vector", "Arial", 12, crDefault);
  f->Style.Include(fsBold);
  f->StyleEx.Include(rvfsOverline);
  f = &AddText(s, "Window Caption", "Arial", 10, crJump);
  f->Style.Include(fsBold);
  f->Style.Include(fsItalic);
  f->Color = clCaptionText;
  f->NextStyleNo = 0;
  AddText(s, "Unicode", "Arial", 10, crJump);

  // Paragraph styles are numbered the same way: Left 0, Left Indent 1, Centered 2, Right 3,
  // Justify 4, Framed 5, Window Caption 6, Window Workspace 7.
  AddPara(s, "Left", rvaLeft);
  AddPara(s, "Left Indent", rvaLeft).LeftIndent = 50;
  AddPara(s, "Centered", rvaCenter);
  AddPara(s, "Right", rvaRight);
  AddPara(s, "Justify", rvaJustify).FirstIndent = 30;
  TParaInfo* p = &AddPara(s, "Framed", rvaCenter);
  // The chained assignments set both indents to 20 and, on the next line, both spacings to 5.
  p->LeftIndent = p->RightIndent = 20;
  p->SpaceBefore = p->SpaceAfter = 5;
  p->Border.Style = rvbSingle;
  SetRect(p->Border.BorderOffsets, 2, 2, 2, 2);
  // After a framed paragraph comes paragraph style 0, "Left".
  p->NextParaNo = 0;
  p = &AddPara(s, "Window Caption", rvaCenter);
  p->LeftIndent = p->RightIndent = 10;
  p->SpaceBefore = p->SpaceAfter = 10;
  p->Border.Style = rvbThickOutside;
  // The caption hides its bottom border and the workspace hides its top one, so their frames meet
  // without a line between them.
  p->Border.VisibleBorders.Bottom = false;
  SetRect(p->Border.BorderOffsets, 5, 5, 5, 10);
  p->Background.Color = clActiveCaption;
  SetRect(p->Background.BorderOffsets, 2, 2, 2, 8);
  // Style 7 is "Window Workspace", so a caption paragraph is followed by a workspace paragraph.
  p->NextParaNo = 7;
  p = &AddPara(s, "Window Workspace", rvaCenter);
  p->LeftIndent = p->RightIndent = 10;
  p->SpaceBefore = p->SpaceAfter = 10;
  p->Border.Style = rvbThickOutside;
  p->Border.VisibleBorders.Top = false;
  SetRect(p->Border.BorderOffsets, 5, 10, 5, 5);
  p->Background.Color = clBtnFace;
  SetRect(p->Background.BorderOffsets, 2, 8, 2, 2);
  p->NextParaNo = 0;

  // The single list style is list number 0 and gets one level, level 0.
  TRVListInfo& list = s.ListStyles.Add();
  list.StyleName = "Bullets";
  list.ListID = 67387906;
  TRVListLevel& level = list.Levels.Add();
  level.ListType = rvlstBullet;
  level.LeftIndent = 24;
  // This replaces the level default of 10.
  level.FirstIndent = 0;
  level.FormatString.assign(1, '\xB7');  // one byte; the plain assignment trips a false -Wrestrict
  // The name and character set repeat the level defaults; the size below replaces the default of
  // 8.
  level.Font.Name = "Symbol";
  level.Font.Charset = SYMBOL_CHARSET;
  level.Font.Size = 12;  // height -16 pixels at the design resolution of 96 pixels per inch
}
