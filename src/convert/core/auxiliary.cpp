#include "convert/core/auxiliary.hpp"

namespace quarion::sdiD2Q {

std::string_view KeywordOfClause(std::string_view kind) {
  constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"NODE", "/NODE"},   {"PART", "/PART"},     {"SET", "/SET"},     {"SETCOL", "/SET"},
      {"SHELL", "/SHELL"}, {"SH3N", "/SH3N"},     {"SOLID", "/BRICK"}, {"BEAM", "/BEAM"},
      {"TRUSS", "/TRUSS"}, {"SPRING", "/SPRING"}, {"QUAD", "/QUAD"},   {"TRIA", "/TRIA"},
      {"BOX", "/BOX"},
  };
  for (const auto& [name, keyword] : kKinds) {
    if (name == kind) return keyword;
  }
  return {};
}

SetBuilder::SetBuilder(Conversion& conversion, std::string_view title) {
  // Sets that are converted later keep their ids, so the view's choice must lie above them all.
  const uint32_t lowest = conversion.GetNewId(IdGroup::kSet);
  set_ = conversion.Create("/SET/GENERAL", title);
  if (set_.id() < lowest) set_.Renumber(lowest);
}

SetBuilder& SetBuilder::Open(std::string_view kind) {
  clause_ = set_.Count("clausesmax");
  set_.SetCount("clausesmax", clause_ + 1).Set(At("KEY_type", clause_), kind);
  return *this;
}

SetBuilder& SetBuilder::Add(std::string_view kind, IdList ids) {
  Open(kind);
  set_.SetCount(At("idsmax", clause_), ids.size());
  if (!ids.empty()) set_.ReferAll(At("ids", clause_), KeywordOfClause(kind), std::move(ids));
  return *this;
}

SetBuilder& SetBuilder::AddSegment(uint32_t n1, uint32_t n2, uint32_t n3, uint32_t n4) {
  Open("SEG");
  set_.Set({{At("segmax", clause_), 1}, {At("segid", clause_), sdiIntList{1}}})
      .ReferAll(At("ids1", clause_), "/NODE", {n1})
      .ReferAll(At("ids2", clause_), "/NODE", {n2})
      .ReferAll(At("ids3", clause_), "/NODE", {n3})
      .ReferAll(At("ids4", clause_), "/NODE", {n4});
  return *this;
}

SetBuilder& SetBuilder::With(const Key& option) {
  set_.Set(At(option, clause_), 1);
  return *this;
}

Target TimeHistory::Create(Conversion& conversion, IdList ids) const {
  if (ids.empty()) return {};
  const Target group = conversion.Create(keyword, title).SetCount("idsmax", ids.size());
  return group.ReferAll(list, members, std::move(ids))
      .SetCount("Number_Of_Variables", variables.size())
      .Set("var", variables);
}

Target CreateTimeSensor(Conversion& conversion, const Source& origin, double delay) {
  if (!(delay > 0)) return {};
  return conversion.Create("/SENSOR/TIME", origin.title()).Set("Tdelay", delay);
}

}  // namespace quarion::sdiD2Q
