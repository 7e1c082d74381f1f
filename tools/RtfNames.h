// Names of the reader's enumeration members without their prefixes, for the dump tools.
#pragma once
#include "RVRTFTypes.h"
#include "Color.h"
#include <string>

const char* PositionName(TRVRTFPosition v);
const char* AlignmentName(TRVRTFAlignment v);
const char* UnderlineName(TRVRTFUnderlineType v);
const char* SScriptName(TRVRTFSScriptType v);
const char* BorderTypeName(TRVRTFBorderType v);
const char* TabAlignName(TRVRTFTabAlign v);
const char* TabLeaderName(TRVRTFTabLeader v);
const char* TableEventName(TRVRTFTableEventKind v);
const char* CellMergeName(TRVRTFCellMerge v);
const char* VAlignName(TRVRTFVAlign v);
const char* TextFlowName(TRVRTFCellTextFlow v);
const char* ListTypeName(TRVRTFParaListType v);
const char* MarkerPropName(TRVRTFMarkerProp v);
const char* NoteEventName(TRVRTFNoteEventType v);
const char* HeaderFooterName(TRVRTFHeaderFooterType v);
const char* SeqTypeName(TRVRTFSeqType v);
const char* PictureTypeName(TRVRTFPictureType v);
const char* ObjectTypeName(TRVRTFObjectType v);
const char* StyleSheetTypeName(TRVRTFStyleSheetType v);
const char* FontFamilyName(TRVRTFFontFamily v);
const char* LevelFollowName(TRVRTFLevelFollow97 v);
/// "#rrggbb" of a plain colour's red, green and blue bytes.
std::string HexColor(TColor c);
/// "#rrggbb", "auto" for the automatic colour, "none" for no colour.
std::string ColorName(TColor c);
