#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "convert/core/auxiliary.hpp"
#include "convert/core/missing_references.hpp"
#include "convert/mesh/element_converter.hpp"

namespace quarion::sdiD2Q::element_pass {
namespace {

/// The keyword and id of the first element that names the part, and the part's id.
constexpr Message kElementPartMissing{62, MessageLevel::kError};
/// The same, and how many parts that the deck lacks the elements of the keyword name.
constexpr Message kElementPartsMissing{13, MessageLevel::kError};
/// The same, and the keyword of the deck's part of that id, a form that no pass converts.
constexpr Message kElementPartNotConverted{10, MessageLevel::kError};
/// The same, and how many parts of such forms the elements of the keyword name.
constexpr Message kElementPartsNotConverted{19, MessageLevel::kError};
/// As those two, for parts whose card holds a field that the reader refused.
constexpr Message kElementPartRefused{250, MessageLevel::kError};
constexpr Message kElementPartsRefused{251, MessageLevel::kError};
/// The keyword and id of the first element that names a nodal rigid body as its part, the body's
/// id, the field, the body and its line, and what the elements lose.
constexpr Message kElementPartIsNodalBody{260, MessageLevel::kError};

/// What the form of a part says of one whose card holds a field that the reader refused, after
/// the line of that card.
constexpr std::string_view kWithAFieldRefused = " holds a field that the read refused";

}  // namespace

ElementConverter::FirstElement ElementConverter::FirstOf(const sdi::ElementRead& element,
                                                         const sdi::ElementFields& fields) const {
  const Source source(element);
  return {source, fields.id, std::string(element.GetKeyword()),
          conversion_.PlaceOf(source, conversion_.FieldLine(source, ""))};
}

bool ElementConverter::IsEarlier(const FirstElement& one, const FirstElement& other) {
  return one.place.file == other.place.file
             ? one.place.line < other.place.line
             : Conversion::IsEarlierInDeck(one.element, other.element);
}

std::string_view ElementConverter::PartTellingFamily(uint32_t part, std::string_view family) const {
  return NodalRigidBodyNamed(conversion_, part) ? family : std::string_view();
}

void ElementConverter::TellPartMissing(const sdi::ElementRead& element,
                                       const sdi::ElementFields& fields, std::string_view family) {
  if (!unconverted_parts_) {
    unconverted_parts_.emplace();
    for (const std::string_view form : kUnconvertedPartForms) {
      for (const Source& source : conversion_.SourcesOfFamily(form)) {
        // Their descriptors may hold the id as a plain number.
        const uint32_t id =
            source.id() != 0 ? source.id() : static_cast<uint32_t>(source.Int(Maybe("PID")));
        unconverted_parts_->try_emplace(id, source.base_keyword());
      }
    }
    // A part whose card holds a field that the reader refused, and told, is converted neither.
    for (const sdi::HandleRead refused : conversion_.RefusedInstances()) {
      const Source part({&conversion_.source_view(), refused});
      if (part.keyword().starts_with("*PART") && part.id() != 0) {
        std::string place = conversion_.AtLineOf(part);
        const bool is_new = unconverted_parts_
                                ->try_emplace(part.id(), std::string(part.base_keyword())
                                                             .append(" whose card ")
                                                             .append(place)
                                                             .append(kWithAFieldRefused))
                                .second;
        if (is_new) refused_part_places_.try_emplace(part.id(), std::move(place));
      }
    }
  }
  // LS-DYNA numbers a nodal rigid body among the parts: it is told as what it is, where an
  // element takes a part of elements, in one message at the deck's first element on it that
  // names the first of each family.
  if (NodalRigidBodyNamed(conversion_, fields.part_id)) {
    NodalLack& lack = nodal_part_lacks_[fields.part_id];
    lack.part = fields.part_id;
    lack.firsts.emplace_back(family, FirstOf(element, fields));
    return;
  }
  const Source source(element);
  absent_parts_[fields.part_id] = {source, fields.id,
                                   conversion_.PlaceOf(source, conversion_.FieldLine(source, ""))};
}

void ElementConverter::MoveToEarlierElement(const sdi::ElementRead& element,
                                            const sdi::ElementFields& fields,
                                            std::string_view family) {
  if (const auto nodal = nodal_part_lacks_.find(fields.part_id); nodal != nodal_part_lacks_.end()) {
    for (auto& [its_family, first] : nodal->second.firsts) {
      if (its_family != family) continue;
      if (FirstElement other = FirstOf(element, fields); IsEarlier(other, first))
        first = std::move(other);
    }
    return;
  }
  const auto noted = absent_parts_.find(fields.part_id);
  if (noted == absent_parts_.end()) return;
  AbsentPart& first = noted->second;
  if (!Conversion::IsEarlierInDeck(element, first.element)) return;
  const Source source(element);
  first = {source, fields.id, conversion_.PlaceOf(source, conversion_.FieldLine(source, ""))};
}

void ElementConverter::NoteLeftOut(uint32_t part, uint32_t element) {
  LeftOut& left_out = left_out_[part];
  ++left_out.count;
  left_out.ids.push_back(element);
  // The least ids are named, whatever the number left out.
  if (left_out.ids.size() >= 4 * InstanceRoll::kNamed) {
    std::ranges::nth_element(left_out.ids, left_out.ids.begin() + InstanceRoll::kNamed);
    left_out.ids.resize(InstanceRoll::kNamed);
  }
}

std::string ElementConverter::LeftOutOf(std::span<const uint32_t> parts,
                                        std::string_view of_what) const {
  size_t count = 0;
  std::vector<uint32_t> ids;
  for (const uint32_t part : parts) {
    const auto found = left_out_.find(part);
    if (found == left_out_.end()) continue;
    count += found->second.count;
    ids.insert(ids.end(), found->second.ids.begin(), found->second.ids.end());
  }
  if (count <= 1) return "it is";
  std::ranges::sort(ids);
  const size_t named = std::min(ids.size(), InstanceRoll::kNamed);
  std::string text =
      Printf("the %zu elements of %.*s (", count, static_cast<int>(of_what.size()), of_what.data());
  for (size_t at = 0; at < named; ++at) {
    if (at != 0) text += at + 1 == named && count == named ? " and " : ", ";
    text += std::to_string(ids[at]);
  }
  if (count > named) text += Printf(" and %zu more", count - named);
  return text + ") are";
}

void ElementConverter::CountAbsentParts() {
  std::vector<std::pair<uint32_t, const AbsentPart*>> parts;
  for (const auto& [part, first] : absent_parts_) parts.emplace_back(part, &first);
  // The roll names them in the deck's order.
  std::ranges::sort(parts, [](const auto& one, const auto& other) {
    const CardPlace &a = one.second->place, &b = other.second->place;
    return a.file == b.file ? a.line < b.line : one.first < other.first;
  });
  for (const auto& [part, first] : parts) {
    const auto found = unconverted_parts_->find(part);
    const bool is_unconverted = found != unconverted_parts_->end();
    const Source& element = first->element;
    PartLack& lack =
        (is_unconverted ? unconverted_part_lacks_ : part_lacks_)[std::string(element.keyword())];
    if (lack.count++ == 0 || Conversion::IsEarlierInDeck(element, lack.first)) {
      lack.first = element, lack.first_id = first->id, lack.part = part;
      lack.form = is_unconverted ? found->second : std::string();
    }
    lack.parts.push_back(part);
    // A refused part's own card is where the analyst mends it.
    const auto refused = refused_part_places_.find(part);
    conversion_.AddToRoll(lack.roll, element,
                          refused == refused_part_places_.end()
                              ? Printf("part %u", part)
                              : Printf("part %u, whose card is %s", part, refused->second.c_str()));
  }
}

void ElementConverter::TellAbsentNodes(const std::string& keyword, const Element& element) {
  // Each node lacking once, by every field that names it, in the order of the card's fields; a
  // node whose card the read refused, or whose keyword is not converted, by that card, where the
  // analyst mends it.
  const bool is_solid = keyword.starts_with("*ELEMENT_SOLID");
  std::vector<uint32_t> nodes;
  std::vector<std::string> fields;
  for (size_t at = 0; at < element.nodes.size(); ++at) {
    const uint32_t node = element.nodes[is_solid ? SolidSlotsInCardOrder(element.nodes)[at] : at];
    if (node == 0 || node_ids_.Has(node)) continue;
    std::string field =
        keyword.starts_with("*ELEMENT_SPH") ? std::string("NID") : Printf("N%zu", at + 1);
    if (conversion_.FindRefusedCard("node", node)) [[unlikely]] {
      conversion_.missing_cards.NoteFieldNotConverted(conversion_, element.source, "node", node,
                                                      field);
      continue;
    }
    if (std::ranges::find(nodes, node) == nodes.end()) nodes.push_back(node);
    fields.push_back(std::move(field));
  }
  absent_nodes_.NoteElement(conversion_, element.source, keyword, element.id, "node", nodes,
                            fields);
}

void ElementConverter::TellMissingNodes() {
  CountAbsentParts();
  for (const auto& [keyword, lack] : unconverted_part_lacks_) {
    const auto part = static_cast<int32_t>(lack.part);
    const bool is_refused = lack.form.ends_with(kWithAFieldRefused);
    if (lack.count == 1) {
      conversion_.ReportOn(lack.first, is_refused ? kElementPartRefused : kElementPartNotConverted,
                           keyword, lack.first_id, part, lack.form,
                           LeftOutOf(lack.parts, "that part"));
    } else {
      conversion_.ReportCountedOn(lack.roll, lack.first,
                                  is_refused ? kElementPartsRefused : kElementPartsNotConverted,
                                  keyword, lack.first_id, part, lack.form, lack.count,
                                  LeftOutOf(lack.parts, "those parts"));
    }
  }
  // Each body at the deck's first element on it, in the deck's order of those, with the first
  // of each keyword in the deck's order.
  std::vector<NodalLack*> nodal_lacks;
  for (auto& [part, lack] : nodal_part_lacks_) {
    std::ranges::stable_sort(lack.firsts, [](const auto& one, const auto& other) {
      return IsEarlier(one.second, other.second);
    });
    nodal_lacks.push_back(&lack);
  }
  std::ranges::sort(nodal_lacks, [](const NodalLack* one, const NodalLack* other) {
    return IsEarlier(one->firsts.front().second, other->firsts.front().second);
  });
  for (const NodalLack* lack : nodal_lacks) {
    const Source nodal = NodalRigidBodyNamed(conversion_, lack->part);
    const size_t count = lack->firsts.size();
    const uint32_t parts[] = {lack->part};
    const std::string converted =
        LeftOutOf(parts, count == 1 ? std::string("that part")
                                    : Printf("that part in %zu keywords", count)) +
        " left out of the model";
    InstanceRoll roll;
    roll.SetLead(" The first of each keyword are");
    for (size_t at = 0; at < count && count > 1; ++at) {
      const FirstElement& each = lack->firsts[at].second;
      roll.AddAt(at, each.id, each.place.file, each.place.line, each.keyword, each.place.copy);
    }
    const FirstElement& lead = lack->firsts.front().second;
    conversion_.ReportCountedOn(roll, lead.element, kElementPartIsNodalBody,
                                EntityName(lead.keyword, lead.id), static_cast<int32_t>(lack->part),
                                "PID", EntityName(nodal), conversion_.AtLineOf(nodal), converted);
  }
  for (const auto& [keyword, lack] : part_lacks_) {
    const auto part = static_cast<int32_t>(lack.part);
    if (lack.count == 1) {
      conversion_.ReportOn(lack.first, kElementPartMissing, keyword, lack.first_id, part,
                           LeftOutOf(lack.parts, "that part"));
    } else {
      conversion_.ReportCountedOn(lack.roll, lack.first, kElementPartsMissing, keyword,
                                  lack.first_id, part, lack.count,
                                  LeftOutOf(lack.parts, "those parts"));
    }
  }
  absent_nodes_.Tell(conversion_);
  for (const auto& [keyword, lack] : node_lacks_) {
    conversion_.ReportCountedOn(
        lack.roll, lack.first, kElementNodeMissing, keyword, lack.first_id,
        static_cast<int>(lack.node),
        CountedSubject("elements of the keyword that lack a node", lack.count));
  }
  for (const auto& [keyword, lone] : lone_nodes_) {
    conversion_.ReportCountedOn(lone.roll, lone.first, kElementOnOneNode, keyword, lone.first_id,
                                static_cast<int>(lone.node),
                                CountedSubject("elements of the keyword on one node", lone.count));
  }
}

void ElementConverter::TellRepeatedIds() {
  for (const auto& [keyword, repeat] : id_repeats_) {
    conversion_.ReportCountedOn(
        repeat.roll, repeat.first, kElementIdRepeated, keyword, repeat.first_id,
        taken_ids_.KeywordOf(repeat.type),
        CountedSubject("elements of the keyword that repeat an id", repeat.count));
  }
}

}  // namespace quarion::sdiD2Q::element_pass
