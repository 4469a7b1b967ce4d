#include "convert/core/field_census.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "descriptor/format/attribute.hpp"
#include "descriptor/model/descriptor.hpp"
#include "reader/instance/attribute_tables.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion::sdiD2Q {
namespace {

/// A field that has no effect on the block model, on keywords that begin with `keyword` (any
/// keyword when it is empty).
struct NoEffect {
  std::string_view keyword;
  std::string_view field;
  std::string_view reason;
};

/// A field that ends in "*" stands for every field that begins so.
constexpr NoEffect kNoEffect[] = {
    {"", "LSD_TitleOpt", "whether the keyword has a title; its name tells"},
    {"", "HAS_*", "whether the deck gave an optional card or option; its values are read as such"},
    {"", "SSID_type", "the kind of the side's reference, which follows its type code SSTYP"},
    {"", "MSID_type", "the kind of the side's reference, which follows its type code MSTYP"},
    {"", "SID_type", "the kind of the reference, which follows its type code"},
    {"", "SD1_type", "the kind of the reference, which follows its type code"},
    {"", "SD2_type", "the kind of the reference, which follows its type code"},
    {"", "SID3_type", "the kind of the reference, which follows its type code"},
    {"", "CARD_MPP_EXISTS", "whether the deck gave the optional card; its values are read as such"},
    {"", "ECHANGE_OPTION", "the option word of the keyword, which its name tells"},
    {"", "axisOptFlag", "which axis fields the cards hold; the fields are read as such"},
    {"*CONTROL_PARALLEL", "NCPU", "the number of processors is the run's, not the model's"},
    {"*DAMPING_GLOBAL", "VALDAMP", "with a curve, the damping follows the curve alone"},
    {"*CONSTRAINED_JOINT", "RAID", "the body whose axes the joint's force output follows"},
    {"*CONSTRAINED_JOINT", "LST", "whether RAID names a rigid body or an accelerometer"},
    {"*CONTACT", "BCKT", "how often a parallel run sorts its contact buckets, not what it models"},
    {"*CONTACT", "MPP2", "whether the deck gave the second card of parallel options"},
    {"*RIGIDWALL_PLANAR_FORCES", "N1", "a node of the segment that shows the wall's force"},
    {"*RIGIDWALL_PLANAR_FORCES", "N2", "a node of the segment that shows the wall's force"},
    {"*RIGIDWALL_PLANAR_FORCES", "N3", "a node of the segment that shows the wall's force"},
    {"*RIGIDWALL_PLANAR_FORCES", "N4", "a node of the segment that shows the wall's force"},
    {"*RIGIDWALL_GEOMETRIC_DISPLAY", "PID", "the part that shows the wall, which is drawn only"},
    {"*DATABASE_BINARY_D3DUMP", "LSD_NR", "beside the cycles, how many restart dumps a run keeps"},
    {"*DATABASE_", "BINARY", "whether an output file is written as text or binary"},
    {"*DATABASE_", "IOOPT", "how the output interval follows its curve LCUR, which is told itself"},
    {"*DATABASE_EXTENT_BINARY", "IEVERP", "whether each plot state goes to a file of its own"},
    {"*DATABASE_EXTENT_BINARY", "IALEMAT", "which materials of fluid elements the plots show"},
    {"*DATABASE_EXTENT_BINARY", "MAXINT", "how many points of each shell the plot files hold"},
    {"*DATABASE_EXTENT_BINARY", "NINTSLD", "how many points of each solid the plot files hold"},
    {"*CONTROL_OUTPUT", "NEECHO", "what the echo of the input prints"},
    {"*SECTION_SHELL", "PROPT", "which resultants the printed output holds"},
    {"*SECTION_TSHELL", "PROPT", "which resultants the printed output holds"},
};

bool HasNoEffect(std::string_view keyword, std::string_view field) {
  return std::ranges::any_of(kNoEffect, [&](const NoEffect& row) {
    const bool matches = row.field.ends_with('*')
                             ? field.starts_with(row.field.substr(0, row.field.size() - 1))
                             : field == row.field;
    return matches && keyword.starts_with(row.keyword);
  });
}

/// A field that a pass reads under another name: a read of `read_as` is a read of it.
struct ReadAs {
  std::string_view field;
  std::string_view read_as;
};

/// The axis option of a material is read as the code that its descriptor derives from it.
constexpr ReadAs kReadAs[] = {{"AOPT", "axisOptFlag"}};

/// Which of the point (XP, YP, ZP) and the vectors a, d and v of a material's axes its axis option
/// (`axisOptFlag`: AOPT plus 1, 6 for a system) takes: the others change nothing.
bool AxisOptionIgnores(int option, std::string_view field) {
  if (field.starts_with("LSDYNA_")) field.remove_prefix(7);
  if (field.size() != 2) return false;
  const auto is = [&](char stem) {
    return stem == 'P' ? field[1] == 'P' && field[0] >= 'X' && field[0] <= 'Z'
                       : field[0] == stem && field[1] >= '1' && field[1] <= '3';
  };
  const bool point = is('P'), a = is('A'), d = is('D'), v = is('V');
  if (!point && !a && !d && !v) return false;
  switch (option) {
    case 1:  // the element's own axes
    case 6:  // a coordinate system
      return true;
    case 2:  // by a point
      return !point;
    case 3:  // by the vectors a and d
      return !a && !d;
    case 4:  // by the vector v and the normal
      return !v;
    case 5:  // by a point and the axis v of a cylinder
      return !point && !v;
    default:
      return false;
  }
}

/// The descriptor's default of the attribute as a number; 0 when it has none.
double NumberDefault(const DefaultValue* fallback) {
  if (!fallback) return 0;
  return std::visit(
      [](const auto& value) -> double {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_arithmetic_v<T>) {
          return static_cast<double>(value);
        } else {
          return 0;
        }
      },
      *fallback);
}

/// Whether the value, or any element of it, is other than the attribute's default.
bool IsGiven(const sdiValue& value, const DefaultValue* fallback) {
  const uint32_t rows = value.IsArray() ? value.GetArrayLength() : 1;
  for (uint32_t row = 0; row < rows; ++row) {
    const sdiValue element = value.IsArray() ? sdiValue(value, row) : value;
    if (element.empty()) continue;
    if (element.IsReference()) {
      sdiValueEntity reference;
      if (element.GetValue(reference) && reference.id != 0) return true;
    } else if (const auto* text = element.GetValuePtr<std::string>()) {
      const auto* default_text = fallback ? std::get_if<std::string>(fallback) : nullptr;
      if (!text->empty() && (!default_text || *text != *default_text)) return true;
    } else if (const auto* real = element.GetValuePtr<double>();
               real && *real == 0 && NumberDefault(fallback) != 0) {
      // A real field of LS-DYNA that has a default other than 0 takes it for a 0: decks that
      // write every field give 0.0 for a scale factor of 1.
      continue;
    } else if (CoerceValueToDouble(element) != NumberDefault(fallback)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<Source> KeywordInstances(const Conversion& conversion) {
  const sdi::ModelViewRead& deck = conversion.source_view();
  std::vector<Source> instances;
  for (sdi::EntityType type = 1; type <= deck.GetMaxEntityType(); ++type) {
    const std::string& keyword = deck.GetKeyword(type);
    if (keyword.empty() || deck.GetEntityKind(type) != sdi::EntityKind::kOther) continue;
    for (const sdi::EntityRead& entity : sdi::SelectionRead(&deck, keyword)) {
      if (entity.GetType() == type && entity.GetInstance()) instances.emplace_back(entity);
    }
  }
  return instances;
}

FieldReads::FieldReads(const sdi::ModelViewRead& deck) {
  is_noted_.resize(deck.GetMaxEntityType() + 1);
  for (sdi::EntityType type = 1; type < is_noted_.size(); ++type) {
    is_noted_[type] = deck.GetEntityKind(type) == sdi::EntityKind::kOther;
  }
}

void FieldReads::OnRead(sdi::HandleRead entity, std::string_view name) {
  if (entity.type >= is_noted_.size() || !is_noted_[entity.type]) return;
  auto found = numbers_.find(name);
  if (found == numbers_.end()) {
    found = numbers_.emplace(name, static_cast<uint32_t>(names_.size())).first;
    names_.emplace_back(name);
  }
  // A pass reads one entity field by field.
  if (entity.object != last_object_) {
    last_object_ = entity.object;
    last_reads_ = &reads_[entity.object];
  }
  if (std::ranges::find(*last_reads_, found->second) == last_reads_->end())
    last_reads_->push_back(found->second);
}

std::span<const uint32_t> FieldReads::ReadsOf(sdi::HandleRead entity) const {
  const auto found = reads_.find(entity.object);
  if (found == reads_.end()) return {};
  return {found->second.data(), found->second.size()};
}

namespace {

/// The attributes of one descriptor that the names read stand for: a name of its own, or a solver
/// name that may stand for one or more of them. Each name is looked up once per descriptor.
class ReadAttributes {
 public:
  ReadAttributes(const FieldReads& reads) : reads_(reads) {}

  /// The identifiers of the attributes read of the entity, in `read`, sorted.
  void Of(sdi::HandleRead entity, const KdDescriptor_t& descriptor, std::vector<int>& read) {
    read.clear();
    for (const uint32_t name : reads_.ReadsOf(entity)) {
      const auto [found, is_new] = meanings_.try_emplace({&descriptor, name});
      if (is_new) found->second = Meanings(descriptor, reads_.NameOf(name));
      read.insert(read.end(), found->second.begin(), found->second.end());
    }
    std::ranges::sort(read);
  }

 private:
  struct PairHash {
    size_t operator()(const std::pair<const KdDescriptor_t*, uint32_t>& key) const {
      return std::hash<const void*>()(key.first) * 31 + key.second;
    }
  };

  static std::vector<int> Meanings(const KdDescriptor_t& descriptor, const std::string& name) {
    std::vector<int> meanings;
    const auto add = [&](std::string_view skeyword) {
      if (const int ikeyword = descriptor.getIKeyword(skeyword); ikeyword > 0) {
        meanings.push_back(ikeyword);
      }
      const auto alias = std::ranges::find(kReadAs, skeyword, &ReadAs::read_as);
      if (alias != std::end(kReadAs)) {
        if (const int ikeyword = descriptor.getIKeyword(alias->field); ikeyword > 0) {
          meanings.push_back(ikeyword);
        }
      }
    };
    add(name);
    if (const std::string& skeyword = descriptor.getSKeywordOfSolverName(name); !skeyword.empty())
      add(skeyword);
    for (const auto& alternative : descriptor.getSolverNameAlternatives(name)) {
      add(alternative.skeyword);
    }
    return meanings;
  }

  const FieldReads& reads_;
  boost::unordered_flat_map<std::pair<const KdDescriptor_t*, uint32_t>, std::vector<int>, PairHash>
      meanings_;
};

}  // namespace

namespace {

/// What the census asks of the entities of one keyword.
struct KeywordFields {
  KeywordFields(std::string_view keyword, const KdDescriptor_t& descriptor)
      : descriptor(&descriptor), has_axis_option(descriptor.getIKeyword("axisOptFlag") > 0) {
    is_candidate.resize(descriptor.getNbIKeywords() + 1);
    for (const Attribute& attribute : descriptor.attributes()) {
      // The length of an array says nothing of its own.
      if (attribute.ikeyword <= 0 || attribute.kind == AttributeKind::kSize ||
          HasNoEffect(keyword, attribute.skeyword))
        continue;
      is_candidate[attribute.ikeyword] = true;
    }
  }

  const KdDescriptor_t* descriptor;
  bool has_axis_option;
  /// By identifier: whether the attribute may be told, being neither a size nor without effect.
  std::vector<bool> is_candidate;
  /// The names of those told already, of any descriptor of the keyword.
  std::vector<std::string> listed;
};

}  // namespace

std::vector<UnreadField> FindUnreadFields(const Conversion& conversion, const FieldReads& reads) {
  return FindUnreadFields(conversion, reads, KeywordInstances(conversion));
}

std::vector<UnreadField> FindUnreadFields(const Conversion& conversion, const FieldReads& reads,
                                          const std::vector<Source>& instances) {
  std::vector<UnreadField> unread;
  StringMap<KeywordFields> by_keyword;
  ReadAttributes read_attributes(reads);
  std::vector<int> read;
  for (const Source& entity : instances) {
    const sdi::HandleRead handle = entity.GetHandle();
    if (!conversion.log.IsUsed(handle) || conversion.log.IsTold(handle)) continue;
    const KdDescriptor_t* descriptor = entity.GetDescriptor();
    const NOXPreObject* instance = entity.GetInstance();
    if (!descriptor || !instance) continue;
    const std::string_view keyword = entity.base_keyword();
    auto found = by_keyword.find(keyword);
    if (found == by_keyword.end()) {
      found = by_keyword.emplace(std::string(keyword), KeywordFields(keyword, *descriptor)).first;
    }
    // Variants of a keyword share their descriptor; one that has another is asked by itself.
    std::optional<KeywordFields> own;
    std::vector<std::string>& listed = found->second.listed;
    const KeywordFields& fields =
        found->second.descriptor == descriptor ? found->second : own.emplace(keyword, *descriptor);
    read_attributes.Of(handle, *descriptor, read);
    const int axis_option = fields.has_axis_option ? entity.Int(Maybe("axisOptFlag")) : 0;
    // What the instance holds, without a key made for each.
    for (const TableKind kind : kTableKinds) {
      for (const TableType type : kTableTypes) {
        for (int position = 0; position < instance->GetNbValues(kind, type); ++position) {
          const std::string& name = instance->GetValueName(kind, type, position);
          const int ikeyword = descriptor->getIKeyword(name);
          if (ikeyword <= 0 || ikeyword >= static_cast<int>(fields.is_candidate.size()) ||
              !fields.is_candidate[ikeyword] || std::ranges::binary_search(read, ikeyword) ||
              std::ranges::find(listed, name) != listed.end() ||
              AxisOptionIgnores(axis_option, name))
            continue;
          sdiValue value;
          if (!entity.GetValue(Maybe(Key(name)), value)) continue;
          if (!IsGiven(value, descriptor->findDefaultValue(ikeyword))) continue;
          listed.push_back(name);
          unread.push_back({std::string(keyword), name, entity});
        }
      }
    }
  }
  return unread;
}

}  // namespace quarion::sdiD2Q
