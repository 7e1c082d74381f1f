// Style template lookups, merging and application to styles.
#include "StyleTemplates.h"

void TRVStyleTemplate::ApplyToTextStyle(TCustomRVFontInfo& style,
                                        const TRVStyleTemplate* paraTemplate) const {
  if (paraTemplate && paraTemplate != this) {
    style.AssignProperties(paraTemplate->TextStyle, paraTemplate->ValidTextProperties);
    style.ParaStyleTemplateId = paraTemplate->Id;
  }
  style.AssignProperties(TextStyle, ValidTextProperties);
  if (Kind == rvstkText) style.StyleTemplateId = Id;
}

void TRVStyleTemplate::ApplyToParaStyle(TCustomRVParaInfo& style) const {
  style.AssignProperties(ParaStyle, ValidParaProperties);
  style.StyleTemplateId = Id;
}

void TRVStyleTemplate::UpdateModifiedTextStyleProperties(
    TCustomRVFontInfo& style, const TRVStyleTemplate* paraTemplate) const {
  const TFontInfo defaults;
  auto strip = [&](const TRVStyleTemplate& t) {
    TRVFontInfoProperties same;
    TRVFontInfoProperties differ = style.DifferentProperties(t.TextStyle);
    for (int p = 0; p <= rvfiParaStyleTemplateId; ++p) {
      auto prop = static_cast<TRVFontInfoProperty>(p);
      if (t.ValidTextProperties.Has(prop) && !differ.Has(prop)) same.Include(prop);
    }
    style.AssignProperties(defaults, same);
  };
  strip(*this);
  if (paraTemplate && paraTemplate != this) strip(*paraTemplate);
}

void TRVStyleTemplate::UpdateModifiedParaStyleProperties(TCustomRVParaInfo& style) const {
  const TParaInfo defaults;
  TRVParaInfoProperties same;
  TRVParaInfoProperties differ = style.DifferentProperties(ParaStyle);
  for (int p = 0; p <= rvpiStyleTemplateId; ++p) {
    auto prop = static_cast<TRVParaInfoProperty>(p);
    if (ValidParaProperties.Has(prop) && !differ.Has(prop)) same.Include(prop);
  }
  style.AssignProperties(defaults, same);
}

TRVStyleTemplate& TRVStyleTemplateCollection::Add() {
  items_.push_back(std::make_unique<TRVStyleTemplate>());
  items_.back()->Id = nextId_++;
  return *items_.back();
}

TRVStyleTemplate* TRVStyleTemplateCollection::FindItemByName(const std::string& name) const {
  for (const auto& t : items_)
    if (t->Name == name) return t.get();
  return nullptr;
}

TRVStyleTemplate* TRVStyleTemplateCollection::FindItemById(int id) const {
  for (const auto& t : items_)
    if (t->Id == id) return t.get();
  return nullptr;
}

void TRVStyleTemplateCollection::MergeWith(const TRVStyleTemplateCollection& source,
                                           std::vector<int>& map) {
  map.assign(static_cast<size_t>(source.Count()), -1);
  std::vector<int> added;
  for (int i = 0; i < source.Count(); ++i) {
    const TRVStyleTemplate& s = source[i];
    for (int j = 0; j < Count(); ++j)
      if ((*this)[j].Name == s.Name) map[static_cast<size_t>(i)] = j;
    if (map[static_cast<size_t>(i)] >= 0) continue;
    TRVStyleTemplate& t = Add();
    int id = t.Id;
    t = s;
    t.Id = id;
    map[static_cast<size_t>(i)] = Count() - 1;
    added.push_back(i);
  }
  // Parent and next links of the added templates point at source Ids; translate them.
  auto translate = [&](int sourceId) {
    for (int i = 0; i < source.Count(); ++i)
      if (source[i].Id == sourceId) return (*this)[map[static_cast<size_t>(i)]].Id;
    return -1;
  };
  for (int i : added) {
    TRVStyleTemplate& t = (*this)[map[static_cast<size_t>(i)]];
    t.ParentId = source[i].ParentId >= 0 ? translate(source[i].ParentId) : -1;
    t.NextId = source[i].NextId >= 0 ? translate(source[i].NextId) : -1;
  }
}
