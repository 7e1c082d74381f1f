// Shared item behaviour and the simple item kinds.
#include "Items.h"

void TCustomRVItemInfo::Assign(const TCustomRVItemInfo& s) {
  StyleNo = s.StyleNo;
  ParaNo = s.ParaNo;
  ItemOptions = s.ItemOptions;
  // Tag and hint go through SetTag and SetHint, so an empty tag or hint does not make this item
  // allocate its extras.
  SetTag(s.Tag());
  SetHint(s.Hint());
}

bool TCustomRVItemInfo::GetBoolValue(TRVItemBoolProperty prop) const {
  // Returns true only for rvbpCanSaveUnicode, and only on text items (StyleNo >= 0); every other
  // question answers false.
  return prop == rvbpCanSaveUnicode && StyleNo >= 0;
}

void TCustomRVItemInfo::SetExtraStrProperty(TRVExtraItemStrProperty prop,
                                            const TRVUnicodeString& value) {
  // Only the hint is known at this level; any other property is ignored.
  if (prop == rvespHint) SetHint(value);
}

void TRVTabItemInfo::Assign(const TCustomRVItemInfo& s) {
  TCustomRVItemInfo::Assign(s);
  // AssociatedTextStyleNo is copied only from another tab item.
  if (auto* t = dynamic_cast<const TRVTabItemInfo*>(&s)) AssociatedTextStyleNo = t->AssociatedTextStyleNo;
}

bool TRVBreakItemInfo::GetBoolValue(TRVItemBoolProperty prop) const {
  // A break always answers true for full width; other questions go to the base class.
  return prop == rvbpFullWidth || TCustomRVItemInfo::GetBoolValue(prop);
}
