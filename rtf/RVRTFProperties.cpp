// The property dispatcher: routes each property control word to the record it changes,
// depending on the current destination.
#include "RVRTF.h"
#include "RVRTFForceInline.h"
#include "RVRTFKeywords.h"

namespace {
// "\fs" and "\pnfs" give half-points; sizes are whole points, an exact half going to the
// even neighbour.
int32_t HalfPointsToPoints(int32_t n) {
  // C++ division truncates toward zero, so q is n/2 rounded toward zero and r takes the sign of n:
  // 25 gives q 12 and r 1, while -25 gives q -12 and r -1.
  int64_t q = n / 2, r = n % 2;
  if (r == 0) return static_cast<int32_t>(q);
  // n is odd: the exact half goes to the even neighbour.
  int64_t lo = n < 0 ? q - 1 : q;
  int64_t hi = lo + 1;
  // lo % 2 is 0 for an even lo, also when lo is negative; otherwise it is 1 or -1 and hi is taken.
  // So 25 gives 12, 27 gives 14, -25 gives -12 and -27 gives -14.
  return static_cast<int32_t>((lo % 2 == 0) ? lo : hi);
}
// Numbers are stored as 32-bit values; arithmetic on them wraps rather than overflowing.
int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
}  // namespace

// The side that the last border-side keyword selected, in the record named by FCurrentBorderType.
// The border and the side are created on first use, so a new side starts all zero, with colour 0.
// Char and Other border types, and any other type, yield nullptr, so style, width and colour
// keywords after them are dropped.
inline TRVRTFBorderSide* TRVRTFReader::CurrentBorderSide() {
  TRVRTFReaderState& st = *FRTFState;
  switch (st.FCurrentBorderType) {
    case rtf_bt_Para: {
      auto& pp = st.ParaProps();
      return &pp.Border().Sides(pp.FCurBorderSide);
    }
    case rtf_bt_Row: {
      auto& row = st.RowProps();
      return &row.Border().Sides(row.FCurBorderSide);
    }
    case rtf_bt_Cell: {
      auto& cell = st.RowProps().LastCell();
      return &cell.Border().Sides(cell.FCurBorderSide);
    }
    default:
      return nullptr;
  }
}

// The handlers of the frequent records are forced inline into ApplyProperty, their only
// caller: a property keyword then costs one call frame less.
TRVRTFErrorCode TRVRTFReader::ApplyProperty(int32_t code, int32_t value) {
  TRVRTFReaderState& st = *FRTFState;
  // Inside a style-sheet entry, the entry first gets its own keywords (numbers, based-on, flags).
  // Keywords it does not claim fall through, so the entry's formatting fills the state's records
  // the same way text formatting does.
  if (st.rds == rdsStyleSheetEntry && ApplyStyleSheetEntryProperty(code, value)) return rtf_ec_OK;
  // Destinations with records of their own take every property here and return. All the others
  // continue to the keyword switches below.
  switch (st.rds) {
    case rdsSkip:
    case rdsUpr:
      return rtf_ec_OK;
    case rdsColorTable: {
      // Components go to the last colour-table entry, the one being built; with an empty table
      // they are dropped. Red fills the low byte: \red255\green128 gives 0x80FF.
      if ((code == ipRed || code == ipGreen || code == ipBlue) && FColorTable.Count() > 0) {
        TColor& c = FColorTable.Items(FColorTable.Count() - 1);
        // An entry still holding clWindowText is cleared to 0 by its first component, so the
        // components are OR-ed onto black rather than onto that value.
        if (c == clWindowText) c = 0;
        // Components are OR-ed in unmasked: a value above 255 spills into the next one.
        uint32_t v = static_cast<uint32_t>(value);
        // Because no mask is applied, \red300 (0x12C) also sets 1 in the green byte.
        c |= code == ipRed ? v : code == ipGreen ? (v << 8) : (v << 16);
      }
      return rtf_ec_OK;
    }
    case rdsPict:
      ApplyPictureProperty(code, value);
      return rtf_ec_OK;
    case rdsObject:
      ApplyObjectProperty(code, value);
      return rtf_ec_OK;
    case rdsPN:
    case rdsPNSecLvl:
      ApplyPNProperty(code, value);
      return rtf_ec_OK;
    case rdsList:
    case rdsListLevel:
    case rdsLO:
    case rdsLOLevel:
      ApplyListProperty(code, value);
      return rtf_ec_OK;
    default:
      break;
  }

  // Keywords that act the same way whatever the destination is, once the destination switch above
  // has let them through.
  switch (code) {
    case ipResetPara:
    case ipResetChar:
    case ipResetSect:
    case ipResetRow:
      return ResetProperties(code);
    case ipHidden:
      return DoHidden(value);
    case ipHighlight:
      DoHighlight(value);
      return rtf_ec_OK;
    case ipUnicodeChar:
      return PutUnicodeProperty(value);
    case ipPage:
      return DoRequiredPageBreak();
    case ipCellEnd:
      return DoCellEnd();
    case ipRowEnd:
      return DoRowEnd();
    case ipFootnoteChar:
      return NoteCharacter();
    case ipFootnoteAlt:
      // Inside a note it reports the note to OnNote as an end note, with the current Position;
      // elsewhere, or without a handler, it does nothing.
      if (st.FInNote && OnNote) OnNote(*this, rtf_ne_EndNote, Position);
      return rtf_ec_OK;
    case ipPNSecLvl:
      return ChangeDestination(destPNSecLvl, value);
    case ipDefLanguage:
      st.FDefLanguage = static_cast<uint32_t>(value);
      return rtf_ec_OK;
    case ipDefFont:
      // The default font number is taken only in the main text destination; in every other
      // destination the keyword is ignored.
      if (st.rds == rdsNorm) st.DefFontNumber = value;
      return rtf_ec_OK;
    case ipAnsiCodePage:
      // FAnsiCodePageGiven records that the document stated its code page outright.
      FCodePage = static_cast<uint32_t>(value);
      FAnsiCodePageGiven = true;
      return rtf_ec_OK;
    case ipFontFamily:
      // Family and charset belong to the font that the last \f added. Before the first \f the
      // table is empty, and these keywords are dropped.
      if (st.rds == rdsFontTable && FFontTable.Count() > 0)
        FFontTable.Items(FFontTable.Count() - 1).Family = static_cast<TRVRTFFontFamily>(value);
      return rtf_ec_OK;
    case ipCharset:
      if (st.rds == rdsFontTable && FFontTable.Count() > 0)
        FFontTable.Items(FFontTable.Count() - 1).Charset =
            value > 255 ? 77 : static_cast<uint8_t>(value);
      return rtf_ec_OK;
    case ipFont:
      switch (st.rds) {
        case rdsNorm:
        case rdsStyleSheetEntry:
        case rdsBmkStart:
        case rdsFldInst:
        case rdsListLevelText:
          // In destinations that carry text, \f selects the character font through the font table
          // lookup, which also receives the default font number.
          st.CharProps().FFontIndex = FFontTable.GetFontIndex(value, st.DefFontNumber);
          break;
        case rdsFontTable:
          // Each \f in the font table starts a new font. The text gathered so far is first
          // appended to the previous font's name and then cleared. If Add came first, that name
          // would go to the new font. FFontTableVersion counts the additions.
          if (FFontTable.Count() > 0) FFontTable.Items(FFontTable.Count() - 1).Name += ConvertTmpString();
          FFontTable.Add(value);
          ++FFontTableVersion;
          FTmpString.clear();
          break;
        default:
          break;
      }
      return rtf_ec_OK;
    case ipStyleSheetPara:
      // Outside a style-sheet entry, \s and \cs store the position that the style sheet gives for
      // the number.
      st.ParaProps().FStyleSheetIndex = FStyleSheet.GetParaEntry(value);
      return rtf_ec_OK;
    case ipStyleSheetChar:
      st.CharProps().FStyleSheetIndex = FStyleSheet.GetCharEntry(value);
      return rtf_ec_OK;
    default:
      break;
  }
  // Every remaining keyword goes to the record that PropertyRecord names for its code; None drops
  // it.
  switch (PropertyRecord(code)) {
    case TRVRTFPropRecord::Char:
      ApplyCharProperty(code, value);
      break;
    case TRVRTFPropRecord::Para:
      ApplyParaProperty(code, value);
      break;
    case TRVRTFPropRecord::Border:
      ApplyBorderProperty(code, value);
      break;
    case TRVRTFPropRecord::SectionOrDoc:
      ApplySectionOrDocProperty(code, value);
      break;
    case TRVRTFPropRecord::Row:
      ApplyRowProperty(code, value);
      break;
    case TRVRTFPropRecord::None:
      break;
  }
  return rtf_ec_OK;
}

bool TRVRTFReader::ApplyStyleSheetEntryProperty(int32_t code, int32_t value) {
  // With an empty sheet there is no entry to change, so false sends the keyword on to the general
  // handling. Otherwise the entry is always the one added last.
  if (FStyleSheet.Count() == 0) return false;
  auto& entry = FStyleSheet.Items(FStyleSheet.Count() - 1);
  switch (code) {
    case ipStyleSheetPara:
      // Style-number keywords inside an entry switch to the matching entry destination with their
      // number. The result of ChangeDestination is not passed on, so they always report the
      // keyword as handled.
      ChangeDestination(destStyleEntryPara, value);
      return true;
    case ipStyleSheetChar:
      ChangeDestination(destStyleEntryChar, value);
      return true;
    case ipStyleSheetSect:
      ChangeDestination(destStyleEntrySect, value);
      return true;
    case ipStyleSheetTable:
      ChangeDestination(destStyleEntryTable, value);
      return true;
    case ipStyleBasedOn:
      entry.FBasedOnNumber = value;
      return true;
    case ipStyleLink:
      entry.FLinkNumber = value;
      return true;
    case ipStyleNext:
      entry.FNextNumber = value;
      return true;
    case ipStyleAdditive:
      // These flags are only ever set by their keywords, never cleared.
      entry.FAdditive = true;
      return true;
    case ipStyleHidden:
      entry.FHidden = true;
      return true;
    case ipStyleQuickAccess:
      entry.FQuickAccess = true;
      return true;
    default:
      return false;
  }
}

RVRTF_FORCE_INLINE void TRVRTFReader::ApplyCharProperty(int32_t code, int32_t value) {
  TRVRTFCharProperties& cp = FRTFState->CharProps();
  switch (code) {
    case ipBold:
      // On/off keywords treat any nonzero value as on, so \b and \b1 both set bold and only \b0
      // clears it.
      cp.FStyle.Set(fsBold, value != 0);
      break;
    case ipItalic:
      cp.FStyle.Set(fsItalic, value != 0);
      break;
    case ipStrike:
      cp.FStyle.Set(fsStrikeOut, value != 0);
      break;
    case ipUnderline:
      cp.FStyle.Set(fsUnderline, value != 0);
      // A plain underline also resets the type to normal, replacing a type set earlier.
      cp.FUnderlineType = rtf_rvut_Normal;
      break;
    case ipUnderlineType:
      cp.FStyle.Set(fsUnderline, value != 0);
      // A typed underline with value 0 turns underlining off but keeps the stored type.
      if (value > 0) cp.FUnderlineType = static_cast<TRVRTFUnderlineType>(value);
      break;
    case ipUnderlineColor:
      // An index outside the colour table leaves the colour as it was; the same holds for each
      // colour keyword below.
      if (ColorIndexValid(value)) cp.FUnderlineColor = FColorTable.Items(value);
      break;
    case ipCharBiDi:
      cp.FBiDiMode = static_cast<TRVRTFBiDiMode>(value);
      break;
    case ipCharScaleX:
      cp.FCharScaleX = value;
      break;
    case ipCharSpacing:
      cp.FCharSpacingTw = value;
      break;
    case ipCaps:
      cp.FStyleEx.Set(rtf_fs_AllCaps, value != 0);
      break;
    case ipSScript:
      cp.FSScriptType = static_cast<TRVRTFSScriptType>(value);
      break;
    case ipUp:
      cp.FVShiftPt = value;
      break;
    case ipDown:
      // Lowering is stored as a negative shift: \dn6 gives -6.
      cp.FVShiftPt = -value;
      break;
    case ipFontSize:
      // Half-points become whole points, a half going to the even neighbour: \fs25 gives 12 and
      // \fs27 gives 14.
      cp.FSize = HalfPointsToPoints(value);
      break;
    case ipColor:
      if (ColorIndexValid(value)) cp.FColor = FColorTable.Items(value);
      break;
    case ipBackColor:
      // While a highlight is set (FHighlight >= 0) the background keyword is ignored. A background
      // equal to clWindowText becomes clNone even when this keyword did not change it.
      if (cp.FHighlight < 0 && ColorIndexValid(value)) cp.FBackColor = FColorTable.Items(value);
      if (cp.FBackColor == clWindowText) cp.FBackColor = clNone;
      break;
    case ipLanguage:
      cp.FLanguage = static_cast<uint32_t>(value);
      break;
    case ipUnicodeSkip:
      cp.FSkipAnsiCount = value;
      break;
    default:
      break;
  }
}

RVRTF_FORCE_INLINE void TRVRTFReader::ApplyParaProperty(int32_t code, int32_t value) {
  TRVRTFParaProperties& pp = FRTFState->ParaProps();
  switch (code) {
    case ipLeftIndent:
      pp.FLeftIndentTw = value;
      break;
    case ipRightIndent:
      pp.FRightIndentTw = value;
      break;
    case ipFirstIndent:
      pp.FFirstIndentTw = value;
      break;
    case ipSpaceBefore:
      pp.FSpaceBeforeTw = value;
      break;
    case ipSpaceAfter:
      pp.FSpaceAfterTw = value;
      break;
    case ipLineSpacing:
      pp.FLineSpacing = value;
      // An exact spacing clears the multiple flag, so \sl240\slmult1 is needed for "multiple"; the
      // order of the two keywords matters.
      pp.FLineSpacingMulti = false;
      break;
    case ipLineSpacingMulti:
      // Only the low byte of the value is tested, so 256 counts as 0.
      pp.FLineSpacingMulti = static_cast<uint8_t>(value) != 0;
      break;
    case ipParaAlign:
      pp.FAlignment = static_cast<TRVRTFAlignment>(value);
      break;
    case ipParaBiDi:
      pp.FBiDiMode = static_cast<TRVRTFBiDiMode>(value);
      break;
    case ipOutlineLevel:
      // Stored one higher so that 0 can mean body text: \outlinelevel0 gives 1. The sum wraps
      // instead of overflowing.
      pp.FOutlineLevel = Wrap32(int64_t(value) + 1);
      break;
    case ipKeep:
      pp.FKeepLinesTogether = value != 0;
      break;
    case ipKeepNext:
      pp.FKeepWithNext = value != 0;
      break;
    case ipParaColor:
      if (ColorIndexValid(value)) pp.FColor = FColorTable.Items(value);
      // A background equal to clWindowText is stored as no background.
      if (pp.FColor == clWindowText) pp.FColor = clNone;
      break;
    case ipParaForeColor:
      if (ColorIndexValid(value)) pp.ForeColor = FColorTable.Items(value);
      break;
    case ipShading:
      // Shading is kept raw here; Finalize folds it into FColor with ForeColor.
      pp.Shading = value;
      break;
    case ipInTable:
      // "\intbl0" takes the paragraph out of any table (cxref writes it after a table's last
      // row); read as "\intbl", the text that follows went into the next table's first cell.
      if (value != 0) {
        // MarkInTable keeps any nesting level already given and only raises a level of 0 to 1.
        pp.MarkInTable();
      } else {
        pp.FInTable = false;
        // A level of 0 lets a later \intbl restore level 1.
        pp.FNestingLevel = 0;
      }
      break;
    case ipItap:
      // \itap0 sets level 0 but leaves FInTable as it was.
      pp.FNestingLevel = value;
      if (value > 0) pp.FInTable = true;
      break;
    case ipListOverride:
      pp.FListOverrideIndex = FListOverrideTable.FindOverrideIndex(value);
      break;
    case ipListLevel:
      pp.FListLevel = value;
      break;
    case ipNoTableEv:
      // It is only set here; Reset clears it.
      pp.NoTableEv = true;
      break;
    case ipTabPos:
    case ipTabAlign:
    case ipTabLeader:
    case ipListTab: {
      // The list's last tab is always the pending one. Alignment, leader and list-tab keywords
      // fill it, and \tx fixes its position and then opens a new pending tab. For example,
      // \tqr\tx720\tx1440 gives 720 right, 1440 left and one pending tab, which Finalize removes.
      TRVRTFTabList& tabs = pp.Tabs();
      // When a keyword comes before any \tx, the list is empty, so the pending tab is created
      // first.
      if (tabs.Count() == 0) tabs.Add();
      TRVRTFTab& last = tabs.Items(tabs.Count() - 1);
      if (code == ipTabPos) {
        last.FPositionTW = value;
        tabs.Add();
      } else if (code == ipTabAlign) {
        last.FAlign = static_cast<TRVRTFTabAlign>(value);
      } else if (code == ipTabLeader) {
        last.FLeader = static_cast<TRVRTFTabLeader>(value);
      } else {
        // Finalize later moves a list tab's position into MarkerTabTw and removes the tab from the
        // list.
        last.FIsListTab = true;
      }
      break;
    }
    default:
      break;
  }
}

RVRTF_FORCE_INLINE void TRVRTFReader::ApplyBorderProperty(int32_t code, int32_t value) {
  TRVRTFReaderState& st = *FRTFState;
  switch (code) {
    case ipCharBorder:
      // Char and Other have no side in the records, so CurrentBorderSide drops the border keywords
      // that follow them.
      st.FCurrentBorderType = rtf_bt_Char;
      break;
    case ipParaBorderSide:
      st.FCurrentBorderType = rtf_bt_Para;
      // The mask keeps the side within 0 to 3, so the std::array lookup in Sides never throws.
      st.ParaProps().FCurBorderSide = static_cast<TRVRTFSide>(value & 3);
      break;
    case ipRowBorderSide:
      st.FCurrentBorderType = rtf_bt_Row;
      st.RowProps().FCurBorderSide = static_cast<TRVRTFSide>(value & 3);
      break;
    case ipOtherBorder:
      st.FCurrentBorderType = rtf_bt_Other;
      break;
    case ipCellBorderSide:
      st.FCurrentBorderType = rtf_bt_Cell;
      st.RowProps().LastCell().FCurBorderSide = static_cast<TRVRTFSide>(value & 3);
      break;
    case ipBorderType: {
      TRVRTFBorderSide* side = CurrentBorderSide();
      // A side keeps the first style it is given.
      if (side && side->FBorderType == rtf_brdr_None) {
        side->FBorderType = static_cast<TRVRTFBorderType>(value);
        // A nonzero style on a side without a width gets 10 twips; a later \brdrw replaces that,
        // and a width given before the style is kept.
        if (value != 0 && side->FWidthTw == 0) side->FWidthTw = 10;
      }
      break;
    }
    case ipBorderWidth:
      if (TRVRTFBorderSide* side = CurrentBorderSide()) side->FWidthTw = value;
      break;
    case ipBorderColor:
      if (TRVRTFBorderSide* side = CurrentBorderSide(); side && ColorIndexValid(value))
        side->FColor = FColorTable.Items(value);
      break;
    case ipBorderSpace: {
      auto& pp = st.ParaProps();
      // Spacing always goes to the paragraph border, at the paragraph's current side, whatever
      // FCurrentBorderType says, and it creates that border if needed.
      pp.Border().Sides(pp.FCurBorderSide).FSpaceTw = value;
      break;
    }
    default:
      break;
  }
}

void TRVRTFReader::ApplySectionOrDocProperty(int32_t code, int32_t value) {
  TRVRTFSectionProperties& sp = FRTFState->SectProps();
  TRVRTFDocProperties& dp = FDocProps;
  switch (code) {
    case ipColumns: sp.FColumnCount = value; break;
    case ipSectBreak: sp.FSectionBreakType = static_cast<TRVRTFSectionBreakType>(value); break;
    case ipPageNumX: sp.FPageNumberXTw = value; break;
    case ipPageNumY: sp.FPageNumberYTw = value; break;
    case ipPageNumFormat: sp.FPageNumberFormat = static_cast<TRVRTFPageNumberFormat>(value); break;
    case ipHeaderY: sp.FHeaderYTw = value; break;
    case ipFooterY: sp.FFooterYTw = value; break;
    // The title-page flag is only set here, never cleared.
    case ipTitlePage: sp.FHasTitlePage = true; break;
    case ipPaperWidth: dp.FPaperWidthTw = value; break;
    case ipPaperHeight: dp.FPaperHeightTw = value; break;
    case ipMarginLeft: dp.FLeftMarginTw = value; break;
    case ipMarginRight: dp.FRightMarginTw = value; break;
    case ipMarginTop: dp.FTopMarginTw = value; break;
    case ipMarginBottom: dp.FBottomMarginTw = value; break;
    case ipPageNumStart: dp.FPageNumberStart = value; break;
    // As with \slmult, only the low byte of the value decides, so 256 counts as off.
    case ipFacingPages: dp.FFacingPages = static_cast<uint8_t>(value) != 0; break;
    case ipMirrorMargins: dp.FMirrorMargins = static_cast<uint8_t>(value) != 0; break;
    case ipLandscape: dp.FLandscape = static_cast<uint8_t>(value) != 0; break;
    case ipViewScale: dp.FViewScale = value; break;
    case ipViewZoom: dp.FZoomKind = static_cast<TRVRTFZoomKind>(value); break;
    case ipFootnoteRestart: dp.FFootnotePageRestart = value != 0; break;
    case ipFootnoteNumbering: dp.FFootnoteNumbering = static_cast<TRVRTFSeqType>(value); break;
    case ipEndnoteNumbering: dp.FEndnoteNumbering = static_cast<TRVRTFSeqType>(value); break;
    default: break;
  }
}

RVRTF_FORCE_INLINE void TRVRTFReader::ApplyRowProperty(int32_t code, int32_t value) {
  TRVRTFReaderState& st = *FRTFState;
  // Units 2 set InvertWidth and negate the width already stored, and later width keywords are
  // negated too, so \trwWidth5000\trftsWidth2 and the reverse order both give -5000. Units 3 keep
  // the width, and any other units value zeroes it.
  auto widthUnits = [](bool& invert, int32_t& width, int32_t n) {
    if (n == 2) {
      invert = true;
      width = -width;
    } else if (n != 3) {
      width = 0;
    }
  };
  switch (code) {
    case ipLastRow: st.RowProps().FLastRow = true; break;
    case ipRowAlign:
      st.RowProps().FAlignment = static_cast<TRVRTFAlignment>(value);
      st.RowProps().FAlignmentDefined = true;
      break;
    case ipRowGapH: st.RowProps().FGapHTw = value; break;
    case ipRowLeft: st.RowProps().FLeftTw = value; break;
    // Height is stored as its absolute value: -300 gives 300.
    case ipRowHeight: st.RowProps().FHeightTw = value < 0 ? -value : value; break;
    case ipRowHeading: st.RowProps().FHeading = true; break;
    case ipRowPaddingL: st.RowProps().FPaddingTw[rtf_side_Left] = value; break;
    case ipRowPaddingT: st.RowProps().FPaddingTw[rtf_side_Top] = value; break;
    case ipRowPaddingR: st.RowProps().FPaddingTw[rtf_side_Right] = value; break;
    case ipRowPaddingB: st.RowProps().FPaddingTw[rtf_side_Bottom] = value; break;
    // Padding and spacing count only when their units value is 3.
    case ipRowUsePaddingL: st.RowProps().FUsePadding[rtf_side_Left] = value == 3; break;
    case ipRowUsePaddingT: st.RowProps().FUsePadding[rtf_side_Top] = value == 3; break;
    case ipRowUsePaddingR: st.RowProps().FUsePadding[rtf_side_Right] = value == 3; break;
    case ipRowUsePaddingB: st.RowProps().FUsePadding[rtf_side_Bottom] = value == 3; break;
    case ipRowSpacingL: st.RowProps().FSpacingTw[rtf_side_Left] = value; break;
    case ipRowSpacingT: st.RowProps().FSpacingTw[rtf_side_Top] = value; break;
    case ipRowSpacingR: st.RowProps().FSpacingTw[rtf_side_Right] = value; break;
    case ipRowSpacingB: st.RowProps().FSpacingTw[rtf_side_Bottom] = value; break;
    case ipRowUseSpacingL: st.RowProps().FUseSpacing[rtf_side_Left] = value == 3; break;
    case ipRowUseSpacingT: st.RowProps().FUseSpacing[rtf_side_Top] = value == 3; break;
    case ipRowUseSpacingR: st.RowProps().FUseSpacing[rtf_side_Right] = value == 3; break;
    case ipRowUseSpacingB: st.RowProps().FUseSpacing[rtf_side_Bottom] = value == 3; break;
    case ipRowBestWidth: {
      auto& row = st.RowProps();
      row.FBestWidth = row.InvertWidth ? -value : value;
      break;
    }
    case ipRowWidthUnits: {
      auto& row = st.RowProps();
      widthUnits(row.InvertWidth, row.FBestWidth, value);
      break;
    }
    case ipRowKeep: st.RowProps().FKeepTogether = true; break;
    case ipCellVMerge: {
      auto& cell = st.RowProps().LastCell();
      // A cell already marked as the first of a merge keeps that mark.
      if (cell.FVMerge != rtf_cm_First) cell.FVMerge = static_cast<TRVRTFCellMerge>(value);
      break;
    }
    case ipCellHMerge: {
      auto& cell = st.RowProps().LastCell();
      if (cell.FHMerge != rtf_cm_First) cell.FHMerge = static_cast<TRVRTFCellMerge>(value);
      break;
    }
    case ipCellTextFlow: st.RowProps().LastCell().FTextFlow = static_cast<TRVRTFCellTextFlow>(value); break;
    case ipCellBestWidth: {
      auto& cell = st.RowProps().LastCell();
      cell.FBestWidth = cell.InvertWidth ? -value : value;
      break;
    }
    case ipCellWidthUnits: {
      auto& cell = st.RowProps().LastCell();
      widthUnits(cell.InvertWidth, cell.FBestWidth, value);
      break;
    }
    case ipCellColor: {
      auto& cell = st.RowProps().LastCell();
      if (ColorIndexValid(value)) cell.FColor = FColorTable.Items(value);
      if (cell.FColor == clWindowText) cell.FColor = clNone;
      break;
    }
    case ipCellForeColor:
      if (ColorIndexValid(value)) st.RowProps().LastCell().ForeColor = FColorTable.Items(value);
      break;
    case ipCellShading: st.RowProps().LastCell().Shading = value; break;
    case ipCellVAlign: st.RowProps().LastCell().FVAlign = static_cast<TRVRTFVAlign>(value); break;
    case ipCellX: {
      auto& row = st.RowProps();
      // \cellx stores the right boundary of the cell that the preceding cell keywords filled. It
      // then appends a new cell record through AddNew and sets AssumedLastCell.
      row.LastCell().FRightBoundaryTw = value;
      row.CellProps().AddNew();
      row.AssumedLastCell = true;
      break;
    }
    case ipDocViewCellWidth: {
      auto& row = st.RowProps();
      // Values of 1 or more are scaled by 15 with 32-bit wrapping, so 100 gives 1500; 0 and
      // negative values are stored unscaled.
      row.LastCell().FBestWidth = value >= 1 ? Wrap32(int64_t(value) * 15) : value;
      row.DocViewSpecial = true;
      break;
    }
    case ipDocViewCellHeight: {
      auto& row = st.RowProps();
      // The height is always scaled, including 0 and negative values: -2 gives -30.
      row.LastCell().BestHeightTw = Wrap32(int64_t(value) * 15);
      row.DocViewSpecial = true;
      break;
    }
    case ipDocViewTableWidth: {
      auto& row = st.RowProps();
      row.FBestWidth = value >= 1 ? Wrap32(int64_t(value) * 15) : value;
      row.DocViewSpecial = true;
      break;
    }
    case ipDocViewCellWidthTw: {
      auto& row = st.RowProps();
      // The Tw forms store their value unscaled.
      row.LastCell().FBestWidth = value;
      row.DocViewSpecial = true;
      break;
    }
    case ipDocViewCellHeightTw: {
      auto& row = st.RowProps();
      row.LastCell().BestHeightTw = value;
      row.DocViewSpecial = true;
      break;
    }
    case ipDocViewTableWidthTw: {
      auto& row = st.RowProps();
      row.FBestWidth = value;
      row.DocViewSpecial = true;
      break;
    }
    default:
      break;
  }
}
