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
  namesValid_ = false;
  return *items_.back();
}

TRVStyleTemplate* TRVStyleTemplateCollection::FindItemByName(const std::string& name) const {
  if (!namesValid_) {
    names_.clear();
    for (size_t i = 0; i < items_.size(); ++i) names_.emplace(items_[i]->Name, static_cast<int>(i));
    namesValid_ = true;
  }
  const auto it = names_.find(name);
  return it == names_.end() ? nullptr : items_[static_cast<size_t>(it->second)].get();
}

TRVStyleTemplate* TRVStyleTemplateCollection::FindItemById(int id) const {
  // Add hands out ascending Ids, so the templates stand in the order of their Ids and a
  // binary search finds one; an Id changed by hand falls back to a look at every template.
  size_t lo = 0, hi = items_.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (items_[mid]->Id < id)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo < items_.size() && items_[lo]->Id == id) return items_[lo].get();
  for (const auto& t : items_)
    if (t->Id == id) return t.get();
  return nullptr;
}

void TRVStyleTemplateCollection::MergeWith(const TRVStyleTemplateCollection& source,
                                           std::vector<int>& map) {
  map.assign(static_cast<size_t>(source.Count()), -1);
  // Each name here with the position of the last template of that name, which a template of
  // the source with that name maps to.
  std::unordered_map<std::string, int> here;
  for (int j = 0; j < Count(); ++j) here[items_[static_cast<size_t>(j)]->Name] = j;
  std::vector<int> added;
  for (int i = 0; i < source.Count(); ++i) {
    const TRVStyleTemplate& s = source[i];
    if (const auto found = here.find(s.Name); found != here.end()) {
      map[static_cast<size_t>(i)] = found->second;
      continue;
    }
    TRVStyleTemplate& t = Add();
    int id = t.Id;
    t = s;
    t.Id = id;
    map[static_cast<size_t>(i)] = Count() - 1;
    here[s.Name] = Count() - 1;
    added.push_back(i);
  }
  // Parent and next links of the added templates point at source Ids; translate them (the
  // first source template of an Id counts).
  std::unordered_map<int, int> sourceIndex;
  for (int i = 0; i < source.Count(); ++i) sourceIndex.emplace(source[i].Id, i);
  auto translate = [&](int sourceId) {
    const auto it = sourceIndex.find(sourceId);
    return it == sourceIndex.end() ? -1 : items_[static_cast<size_t>(map[static_cast<size_t>(it->second)])]->Id;
  };
  for (int i : added) {
    TRVStyleTemplate& t = (*this)[map[static_cast<size_t>(i)]];
    t.ParentId = source[i].ParentId >= 0 ? translate(source[i].ParentId) : -1;
    t.NextId = source[i].NextId >= 0 ? translate(source[i].NextId) : -1;
  }
}
