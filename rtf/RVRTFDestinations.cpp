// Destination changes: a destination control word moves the current group into a new
// destination state; one small function per family of destinations.
#include "RVRTF.h"
#include "RVRTFKeywords.h"

// Moves the current group into the destination `code` names. A family of codes goes to its own
// helper, and any code the switch does not list makes the group skipped.
TRVRTFErrorCode TRVRTFReader::ChangeDestination(TRVRTFDestCode code, int32_t value) {
  TRVRTFReaderState& st = *FRTFState;
  // A skipped group stays skipped whatever destination word it meets, so the groups nested inside
  // it are skipped too.
  if (st.rds == rdsSkip) return rtf_ec_OK;
  if (st.rds == rdsUpr && code != destUd) return rtf_ec_OK;
  switch (code) {
    case destNone:
      return rtf_ec_OK;
    case destSkip:
      st.rds = rdsSkip;
      return rtf_ec_OK;
    case destFontTable:
    case destStyleSheet:
    case destColorTable:
    case destStyleEntryPara:
    case destStyleEntryChar:
    case destStyleEntrySect:
    case destStyleEntryTable:
      ChangeTableDestination(code, value);
      return rtf_ec_OK;
    case destInfo:
    case destAuthor:
    case destTitle:
    case destDocComment:
      ChangeInfoDestination(code);
      return rtf_ec_OK;
    case destBookmarkStart:
    case destField:
    case destFieldInst:
    case destFieldResult:
      return ChangeFieldDestination(code);
    case destNestTableProps:
      st.rds = rdsNorm;
      return rtf_ec_OK;
    case destHeader:
    case destHeaderR:
      return StartHeaderFooter(rtf_hf_Header);
    case destFooter:
    case destFooterR:
      return StartHeaderFooter(rtf_hf_Footer);
    case destHeaderL:
      return StartHeaderFooter(rtf_hf_HeaderL);
    case destFooterL:
      return StartHeaderFooter(rtf_hf_FooterL);
    case destHeaderF:
      return StartHeaderFooter(rtf_hf_HeaderF);
    case destFooterF:
      return StartHeaderFooter(rtf_hf_FooterF);
    case destFootnote:
      return StartNote();
    case destPNTextAfter:
    case destPNTextBefore:
    case destPN:
    case destPNSecLvl:
    case destListTable:
    case destList:
    case destListName:
    case destListLevel:
    case destLevelText:
    case destLevelNumbers:
    case destListOverrideTable:
    case destListOverride:
    case destListOverrideLevel:
      ChangeListDestination(code, value);
      return rtf_ec_OK;
    case destShpPict:
    case destNonShpPict:
    case destPict:
    case destObject:
    case destObjData:
    case destObjResult:
      return ChangePictureDestination(code);
    case destUpr:
    case destUd:
      ChangeUnicodeDestination(code);
      return rtf_ec_OK;
  }
  // Reached only by codes that no case lists. Their contents are passed over.
  st.rds = rdsSkip;
  return rtf_ec_OK;
}

// The font, colour and style-sheet tables, and the entries of the style sheet ("\s", "\cs",
// "\ds", "\ts" inside an entry, whose number is `value`).
void TRVRTFReader::ChangeTableDestination(TRVRTFDestCode code, int32_t value) {
  TRVRTFReaderState& st = *FRTFState;
  switch (code) {
    case destFontTable:
      // Clearing the font table changes FFontTableVersion, so a receiver drops what it cached from
      // the old fonts.
      FFontTable.Clear();
      ++FFontTableVersion;
      st.rds = rdsFontTable;
      return;
    case destStyleSheet:
      FStyleSheet.Clear();
      // The style sheet is read only when OnStyleSheet is set, since only that event uses it.
      // Otherwise the whole group is skipped.
      st.rds = OnStyleSheet ? rdsStyleSheet : rdsSkip;
      return;
    case destColorTable:
      // The table starts with one clWindowText entry, the automatic colour, which the group's
      // components then fill.
      FColorTable.Clear();
      FColorTable.Add();
      st.rds = rdsColorTable;
      return;
    default:
      break;
  }
  // An entry's keyword describes the last entry made. For example, "\s2" gives FNumber 2 and
  // rtf_sst_Par. With no entry made yet, only the destination changes.
  if (FStyleSheet.Count() > 0) {
    auto& entry = FStyleSheet.Items(FStyleSheet.Count() - 1);
    entry.FNumber = value;
    entry.FStyleType = code == destStyleEntryPara   ? rtf_sst_Par
                       : code == destStyleEntryChar ? rtf_sst_Char
                       : code == destStyleEntrySect ? rtf_sst_Sect
                                                    : rtf_sst_Table;
  }
  st.rds = rdsStyleSheetEntry;
  // Emptied so that the entry's text starts without bytes left from earlier destinations.
  FTmpString.clear();
}

// The document information group; its texts are read only inside it.
void TRVRTFReader::ChangeInfoDestination(TRVRTFDestCode code) {
  TRVRTFReaderState& st = *FRTFState;
  if (code == destInfo) {
    st.rds = rdsInfo;
    return;
  }
  // Author, title and comment outside an "\info" group are skipped.
  if (st.rds != rdsInfo) {
    st.rds = rdsSkip;
    return;
  }
  // Any other code reaching here is destDocComment.
  st.rds = code == destAuthor ? rdsAuthor : code == destTitle ? rdsTitle : rdsDocComm;
  FTmpString.clear();
}

// Fields and bookmarks. A field or bookmark start delivers the text before it first.
TRVRTFErrorCode TRVRTFReader::ChangeFieldDestination(TRVRTFDestCode code) {
  TRVRTFReaderState& st = *FRTFState;
  switch (code) {
    case destBookmarkStart: {
      // Pending text is delivered before the bookmark starts, so the bookmark falls after it. On
      // an error the destination is left unchanged.
      const TRVRTFErrorCode ec = OutputChar(0, true, true);
      if (ec != rtf_ec_OK) return ec;
      st.FBmkStartName.clear();
      st.rds = rdsBmkStart;
      FTmpString.clear();
      return rtf_ec_OK;
    }
    case destField: {
      const TRVRTFErrorCode ec = OutputChar(0, true, true);
      if (ec != rtf_ec_OK) return ec;
      st.rds = rdsField;
      return rtf_ec_OK;
    }
    case destFieldInst:
      // Only a field group starts an instruction. Elsewhere the word changes nothing.
      if (st.rds == rdsField) {
        // The per-field flags are cleared so that the previous field's hyperlink, insertion or
        // picture state does not carry over to this one.
        st.FFieldCode.clear();
        st.FInHyperlink = false;
        st.FFieldInserted = false;
        st.FFieldPictureIncluded = false;
        st.FInvalidFieldPicture.reset();
        st.rds = rdsFldInst;
      }
      return rtf_ec_OK;
    default:  // destFieldResult: skipped when the field was inserted in its place
      // The flag is used once. Clearing it means a later result in this state is read normally.
      if (st.FFieldInserted) {
        st.rds = rdsSkip;
        st.FFieldInserted = false;
      } else {
        st.rds = rdsNorm;
      }
      return rtf_ec_OK;
  }
}

// Old-style paragraph numbering ("\pn" and its texts) and the Word 97 list and list override
// tables. A nested destination is read only inside its parent, else skipped.
void TRVRTFReader::ChangeListDestination(TRVRTFDestCode code, int32_t value) {
  TRVRTFReaderState& st = *FRTFState;
  // addRecord runs only inside the parent destination, so a misplaced group adds no record to the
  // tables; it is skipped instead.
  auto nested = [&st](bool inParent, TRTFrds child, auto&& addRecord) {
    if (inParent) {
      addRecord();
      st.rds = child;
    } else {
      st.rds = rdsSkip;
    }
  };
  auto none = [] {};
  switch (code) {
    case destPNTextAfter:
    case destPNTextBefore:
      nested(st.rds == rdsPN, code == destPNTextAfter ? rdsPNTextAfter : rdsPNTextBefore, none);
      return;
    case destPN:
      st.rds = rdsPN;
      // Each "\pn" group replaces the marker properties with a fresh record.
      FMarkerProps = std::make_unique<TRVRTFMarkerProperties>();
      return;
    case destPNSecLvl:
      FCurPNSecLvl = value;
      st.rds = rdsPNSecLvl;
      return;
    case destListTable:
      FListTable.Clear();
      st.rds = rdsListTable;
      return;
    case destList:
      nested(st.rds == rdsListTable, rdsList, [this] { FListTable.AddNew(); });
      return;
    case destListName:
      if (st.rds == rdsList) st.rds = rdsListName;
      return;
    case destListLevel:
      // A list level inside a list override level is read only when BeginOverrideFormatLevel
      // accepts it.
      if (st.rds == rdsLOLevel) {
        nested(BeginOverrideFormatLevel(), rdsListLevel, none);
        return;
      }
      // At least one list must exist, so that Items(Count() - 1) is in range.
      nested(st.rds == rdsList && FListTable.Count() > 0, rdsListLevel,
             [this] { FListTable.Items(FListTable.Count() - 1).AddNew(); });
      return;
    case destLevelText:
    case destLevelNumbers:
      nested(st.rds == rdsListLevel,
             code == destLevelText ? rdsListLevelText : rdsListLevelNumbers, none);
      return;
    case destListOverrideTable:
      FListOverrideTable.Clear();
      st.rds = rdsLOTable;
      return;
    case destListOverride:
      nested(st.rds == rdsLOTable, rdsLO, [this] { FListOverrideTable.AddNew(); });
      return;
    default:  // destListOverrideLevel
      // At least one override must exist for the level to be added to it.
      nested(st.rds == rdsLO && FListOverrideTable.Count() > 0, rdsLOLevel,
             [this] { FListOverrideTable.Items(FListOverrideTable.Count() - 1).AddNew(); });
      return;
  }
}

// Pictures (with the "\shppict" / "\nonshppict" alternatives) and objects.
TRVRTFErrorCode TRVRTFReader::ChangePictureDestination(TRVRTFDestCode code) {
  TRVRTFReaderState& st = *FRTFState;
  switch (code) {
    case destShpPict:
      st.rds = rdsShpPict;
      break;
    case destNonShpPict:
      // "\nonshppict" is the alternative to "\shppict". It is skipped only when the "\shppict"
      // picture was inserted.
      st.rds = ShpPictInserted ? rdsSkip : rdsNorm;
      break;
    case destPict:
      // A second "\pict" while a picture record is still pending fails the read.
      if (FPicture) return rtf_ec_InvalidPicture;
      // Without OnNewPicture no record is made, yet the group is still read as picture data.
      if (OnNewPicture) {
        FPicture = std::make_unique<TRVRTFPicture>();
        // Records whether the picture came from inside "\shppict".
        FPicture->FShpPict = st.rds == rdsShpPict;
      }
      st.rds = rdsPict;
      // The hex state is restarted for the data of this picture.
      PicHexStrt = true;
      PicHexVal = 0;
      break;
    case destObject:
      if (OnNewObject) {
        // An object is read only when OnNewObject can take it. Otherwise its group is read as
        // ordinary text.
        st.rds = rdsObject;
        FObject = std::make_unique<TRVRTFObject>();
      } else {
        st.rds = rdsNorm;
      }
      break;
    case destObjData:
      if (st.rds == rdsObject) {
        st.rds = rdsObjData;
        // Cleared here so that the "\result" that follows reflects whether this object's data was
        // inserted.
        ObjectInserted = false;
        PicHexStrt = true;
        PicHexVal = 0;
      } else {
        st.rds = rdsSkip;
      }
      break;
    default:  // destObjResult: skipped when the object was inserted
      st.rds = ObjectInserted ? rdsSkip : rdsNorm;
      break;
  }
  return rtf_ec_OK;
}

// "\upr" holds an 8-bit text and, in its "\ud" group, the Unicode alternative, which is read
// in the destination around "\upr".
void TRVRTFReader::ChangeUnicodeDestination(TRVRTFDestCode code) {
  TRVRTFReaderState& st = *FRTFState;
  if (code == destUpr) {
    st.rds = rdsUpr;
    return;
  }
  if (st.rds != rdsUpr) {
    st.rds = rdsSkip;
    return;
  }
  for (size_t k = 0; k < SaveCount; ++k) {
    TRVRTFReaderState* saved = SaveList[SaveCount - 1 - k].get();
    if (saved->rds != rdsUpr) {
      st.rds = saved->rds;
      return;
    }
  }
}
