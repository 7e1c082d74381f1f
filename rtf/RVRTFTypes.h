// Enumerations and small sets shared by the RTF reader, its records and its tables.
// Every enumeration keeps the ordinals the reader and the import compare and store.
#pragma once
#include <cstdint>

/// A set of up to eight members of an enumeration E, stored as a bit mask (like TFontStyles).
template <typename E>
struct TRVRTFSmallSet {
  uint8_t bits = 0;
  constexpr bool Has(E s) const { return (bits >> s) & 1; }
  constexpr void Include(E s) { bits |= uint8_t(1u << s); }
  constexpr void Exclude(E s) { bits &= uint8_t(~(1u << s)); }
  constexpr void Set(E s, bool on) { on ? Include(s) : Exclude(s); }
  constexpr bool Empty() const { return bits == 0; }
  friend constexpr bool operator==(TRVRTFSmallSet a, TRVRTFSmallSet b) { return a.bits == b.bits; }
};

// ---- reader frame ----

/// Input state: ordinary characters, "\bin" bytes, or the two digits after "\'".
enum TRTFris : uint8_t { risNorm, risBin, risHex };

/// Destination state of a group.
enum TRTFrds : uint8_t {
  rdsNorm,
  rdsSkip,
  rdsFontTable,
  rdsStyleSheet,
  rdsColorTable,
  rdsStyleSheetEntry,
  rdsPict,
  rdsShpPict,
  rdsObject,
  rdsObjData,
  rdsBmkStart,
  rdsInfo,
  rdsAuthor,
  rdsTitle,
  rdsDocComm,
  rdsField,
  rdsFldInst,
  rdsPN,
  rdsPNTextAfter,
  rdsPNTextBefore,
  rdsPNSecLvl,
  rdsListTable,
  rdsList,
  rdsListLevel,
  rdsListName,
  rdsListLevelText,
  rdsListLevelNumbers,
  rdsLOTable,
  rdsLO,
  rdsLOLevel,
  rdsUpr,
};

enum TRVRTFProgressStage : uint8_t { rvprtfprStarting, rvprtfprRunning, rvprtfprEnding };

/// Where a delivered run or item goes relative to the current paragraph.
enum TRVRTFPosition : uint8_t { rtf_ts_ContinuePara, rtf_ts_NewLine, rtf_ts_NewPara };

// ---- keyword table ----

enum TRVRTFKeywordType : uint8_t {
  rtf_kwd_Char,
  rtf_kwd_WideChar,
  rtf_kwd_Dest,
  rtf_kwd_Prop,
  rtf_kwd_Spec,
};

enum TRVRTFKeywordAffect : uint8_t { rtf_af_None, rtf_af_CharProp, rtf_af_ParaProp, rtf_af_BothProp };

// ---- character, paragraph, section and document formatting ----

enum TRVRTFAlignment : uint8_t { rtf_al_Left, rtf_al_Right, rtf_al_Center, rtf_al_Justify };

enum TRVRTFBiDiMode : uint8_t { rtf_bidi_Unspecified, rtf_bidi_LTR, rtf_bidi_RTL };

enum TRVRTFSScriptType : uint8_t { rtf_ss_Normal, rtf_ss_Subscript, rtf_ss_Superscript };

enum TRVRTFFontStyleEx : uint8_t { rtf_fs_AllCaps };
using TRVRTFFontStylesEx = TRVRTFSmallSet<TRVRTFFontStyleEx>;

enum TRVRTFUnderlineType : uint8_t {
  rtf_rvut_Normal,
  rtf_rvut_Thick,
  rtf_rvut_Double,
  rtf_rvut_Dotted,
  rtf_rvut_ThickDotted,
  rtf_rvut_Dashed,
  rtf_rvut_ThickDashed,
  rtf_rvut_LongDashed,
  rtf_rvut_ThickLongDashed,
  rtf_rvut_DashDotted,
  rtf_rvut_ThickDashDotted,
  rtf_rvut_DashDotDotted,
  rtf_rvut_ThickDashDotDotted,
};

enum TRVRTFBorderType : uint8_t {
  rtf_brdr_None,
  rtf_brdr_SingleThickness,
  rtf_brdr_DoubleThickness,
  rtf_brdr_Shadow,
  rtf_brdr_Double,
  rtf_brdr_Dot,
  rtf_brdr_Dash,
  rtf_brdr_Hairline,
  rtf_brdr_DashSmall,
  rtf_brdr_DotDash,
  rtf_brdr_DotDotDash,
  rtf_brdr_Triple,
  rtf_brdr_ThickThinSmall,
  rtf_brdr_ThinThickSmall,
  rtf_brdr_ThinThickThinSmall,
  rtf_brdr_ThickThinMed,
  rtf_brdr_ThinThickMed,
  rtf_brdr_ThinThickThinMed,
  rtf_brdr_ThickThinLarge,
  rtf_brdr_ThinThickLarge,
  rtf_brdr_ThinThickThinLarge,
  rtf_brdr_Wavy,
  rtf_brdr_DoubleWavy,
  rtf_brdr_Striped,
  rtf_brdr_Emboss,
  rtf_brdr_Engrave,
  rtf_brdr_Inset,
  rtf_brdr_Outset,
};

enum TRVRTFSide : uint8_t { rtf_side_Left, rtf_side_Top, rtf_side_Right, rtf_side_Bottom };

/// Which border the border keywords address.
enum TRVRTFCurrentBorderType : uint8_t { rtf_bt_Char, rtf_bt_Para, rtf_bt_Row, rtf_bt_Cell, rtf_bt_Other };

enum TRVRTFTabAlign : uint8_t { rtf_tab_Left, rtf_tab_Right, rtf_tab_Center, rtf_tab_Decimal };

enum TRVRTFTabLeader : uint8_t {
  rtf_tl_None,
  rtf_tl_Dot,
  rtf_tl_MiddleDot,
  rtf_tl_Hyphen,
  rtf_tl_Underline,
  rtf_tl_EqualSign,
};

enum TRVRTFSectionBreakType : uint8_t { rtf_sbk_None, rtf_sbk_Column, rtf_sbk_Even, rtf_sbk_Odd, rtf_sbk_Page };

enum TRVRTFPageNumberFormat : uint8_t {
  rtf_pg_Decimal,
  rtf_pg_UpperRoman,
  rtf_pg_LowerRoman,
  rtf_pg_UpperLetter,
  rtf_pg_LowerLetter,
};

enum TRVRTFZoomKind : uint8_t { rtf_zk_None, rtf_zk_FullPage, rtf_zk_BestFit };

enum TRVRTFHighlightConvert : uint8_t { rtf_hl_Ignore, rtf_hl_FixedColors, rtf_hl_ColorTable };

// ---- font table and style sheet ----

enum TRVRTFFontFamily : uint8_t {
  rtf_ff_Default,
  rtf_ff_Roman,
  rtf_ff_Swiss,
  rtf_ff_Modern,
  rtf_ff_Script,
  rtf_ff_Decorative,
  rtf_ff_Symbol,
  rtf_ff_BiDi,
};

enum TRVRTFStyleSheetType : uint8_t { rtf_sst_Char, rtf_sst_Par, rtf_sst_Sect, rtf_sst_Table };

// ---- tables ----

enum TRVRTFTableEventKind : uint8_t {
  rvf_tbl_TableStart,
  rvf_tbl_TableEnd,
  rvf_tbl_TableForcedEnd,
  rvf_tbl_RowEnd,
  rvf_tbl_CellEnd,
};

enum TRVRTFCellMerge : uint8_t { rtf_cm_None, rtf_cm_First, rtf_cm_Merged };

enum TRVRTFCellTextFlow : uint8_t { rtf_ctf_Normal, rtf_ctf_TopDown, rtf_ctf_BottomUp };

enum TRVRTFVAlign : uint8_t { rtf_val_Top, rtf_val_Bottom, rtf_val_Center };

// ---- lists and numbering ----

enum TRVRTFParaListType : uint8_t {
  rtf_pn_Default,
  rtf_pn_Decimal,
  rtf_pn_LowerLetter,
  rtf_pn_UpperLetter,
  rtf_pn_LowerRoman,
  rtf_pn_UpperRoman,
  rtf_pn_Bullet,
};

/// Marker properties given explicitly, which therefore do not follow the paragraph's text.
enum TRVRTFMarkerProp : uint8_t {
  rtfmp_FontIndex,
  rtfmp_Size,
  rtfmp_Color,
  rtfmp_Bold,
  rtfmp_Italic,
  rtfmp_Underline,
  rtfmp_StrikeOut,
};
using TRVRTFMarkerProps = TRVRTFSmallSet<TRVRTFMarkerProp>;

enum TRVRTFLevelFollow97 : uint8_t { rtf_lf_Tab, rtf_lf_Space, rtf_lf_None };

// ---- fields, notes, headers and footers ----

enum TRVRTFHeaderFooterType : uint8_t {
  rtf_hf_MainText,
  rtf_hf_Header,
  rtf_hf_Footer,
  rtf_hf_HeaderL,
  rtf_hf_FooterL,
  rtf_hf_HeaderF,
  rtf_hf_FooterF,
};

enum TRVRTFNoteEventType : uint8_t { rtf_ne_Character, rtf_ne_Start, rtf_ne_EndNote, rtf_ne_End };

enum TRVRTFSeqType : uint8_t {
  rtf_seqDecimal,
  rtf_seqLowerAlpha,
  rtf_seqUpperAlpha,
  rtf_seqLowerRoman,
  rtf_seqUpperRoman,
};

// ---- pictures and objects ----

enum TRVRTFPictureType : uint8_t {
  rtf_pict_EMF,
  rtf_pict_PNG,
  rtf_pict_JPEG,
  rtf_pict_MacPict,
  rtf_pict_PmMetafile,
  rtf_pict_WMF,
  rtf_pict_DIB,
  rtf_pict_DDB,
};

enum TRVRTFObjectType : uint8_t {
  rtf_obj_Emb,
  rtf_obj_Link,
  rtf_obj_AutLink,
  rtf_obj_Sub,
  rtf_obj_Pub,
  rtf_obj_ICEmb,
  rtf_obj_HTML,
  rtf_obj_OCX,
};
