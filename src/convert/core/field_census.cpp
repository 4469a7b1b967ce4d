#include "convert/core/field_census.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>

#include "descriptor/format/attribute.hpp"
#include "descriptor/format/card.hpp"
#include "descriptor/model/descriptor.hpp"
#include "descriptor/model/input_versions.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/instance/attribute_tables.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/host/dyna_numbers.hpp"

namespace quarion::sdiD2Q {

namespace {

/// A field that a pass reads under another name: a read of `read_as` is a read of it.
struct ReadAs {
  std::string_view field;
  std::string_view read_as;
};

/// The axis option of a material is read as the code that its descriptor derives from it; the
/// vent coefficient field of a hybrid airbag as the option that says which of its forms it holds;
/// the history variables of the points of an initial stress, and the flag that says how they are
/// to be taken, as their number, which tells them as not converted.
constexpr ReadAs kReadAs[] = {{"AOPT", "axisOptFlag"},
                              {"LCC23_CARD", "LSD_LCIDOpt"},
                              {"G0_IS_CURVE", "G0_CURVES"},
                              {"GI_IS_CURVE", "GI_CURVES"},
                              {"BETA_IS_CURVE", "BETA_CURVES"},
                              {"hisv", "NHISV"},
                              {"HISV", "NHISV"},
                              {"IVEFLG", "NHISV"}};

/// The flag of each field that holds a number or a reference, with the two attributes between
/// which it chooses: a pass that reads either has taken the flag into account.
std::vector<std::array<int, 3>> ChoiceFlags(const KdDescriptor_t& descriptor) {
  std::vector<std::array<int, 3>> flags;
  const auto in_cell = [&](const auto& self, const Cell& cell) -> void {
    if (cell.kind == CellKind::kScalarOrObject)
      flags.push_back({cell.flag_attribute, cell.scalar_attribute, cell.object_attribute});
    for (const CellBranch& branch : cell.branches) self(self, branch.cell);
  };
  const auto in_cards = [&](const auto& self, const std::vector<Card>& cards) -> void {
    for (const Card& card : cards) {
      for (const Cell& cell : card.cells) in_cell(in_cell, cell);
      self(self, card.cards);
      for (const CardBranch& branch : card.branches) self(self, branch.cards);
    }
  };
  if (const FileFormat* format =
          descriptor.getKeywordFileFormatAtOrBelow(input_version::kLastDyna)) {
    in_cards(in_cards, format->cards);
  }
  return flags;
}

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

/// The laws whose BETA is the angle of their material axes; in others, such as the composite
/// damage law 54, BETA is a parameter of the law.
constexpr std::string_view kAxisAngleLaws[] = {"*MAT_ORTHOTROPIC_ELASTIC",
                                               "*MAT_ANISOTROPIC_ELASTIC",
                                               "*MAT_ANISOTROPIC_ELASTIC_PLASTIC",
                                               "*MAT_ANISOTROPIC_VISCOPLASTIC",
                                               "*MAT_FABRIC",
                                               "*MAT_HILL_3R",
                                               "*MAT_3-PARAMETER_BARLAT"};

/// Whether the material's `field` is the angle of its axes.
bool IsAxisAngle(const Source& material, std::string_view field) {
  const KdDescriptor_t* descriptor = material.GetDescriptor();
  if (!descriptor || descriptor->getIKeyword(std::string(field)) <= 0) return false;
  // The angle of *MAT_ENHANCED_COMPOSITE_DAMAGE, whose BETA is none.
  if (field == "MANGLE") return true;
  const std::string named = DynaNamedMaterialForm(material.base_keyword());
  return std::ranges::find(kAxisAngleLaws, named) != std::end(kAxisAngleLaws);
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

/// Whether the attribute holds sub-objects, whose own fields the census looks at one by one.
bool HoldsSubobjects(const KdDescriptor_t& descriptor, int ikeyword) {
  const Attribute* attribute = descriptor.findAttribute(ikeyword);
  if (!attribute || attribute->value_type != ValueType::kObject) return false;
  return attribute->object_type == type_code::kSubobject ||
         std::ranges::any_of(descriptor.getSubobjectRecords(), [&](const SubobjectRecord& record) {
           return record.attribute == ikeyword;
         });
}

}  // namespace

std::vector<Source> KeywordInstances(const Conversion& conversion) {
  std::vector<Source> instances;
  ForEachKeywordInstance(conversion, [&](const Source& entity) { instances.push_back(entity); });
  return instances;
}

FieldReads::FieldReads(const sdi::ModelViewRead& deck, bool keeps_without_effect)
    : keeps_without_effect_(keeps_without_effect),
      deck_(deck),
      placed_runs_(deck.GetReadOrderCount()),
      layouts_(std::make_unique<Layouts>()) {
  // Passes read about ten names of an instance: room for more spares the copies of growing by
  // doubling, whose old array has left the cache at a model's size that outgrows it. Room never
  // written is never touched.
  read_names_.reserve(16 * size_t{deck.GetReadOrderCount()});
  is_noted_.resize(deck.GetMaxEntityType() + 1);
  for (sdi::EntityType type = 1; type < is_noted_.size(); ++type) {
    is_noted_[type] = deck.GetEntityKind(type) == sdi::EntityKind::kOther;
  }
}

uint32_t FieldReads::NumberOf(std::string_view name) {
  const uint32_t number = names_.NumberOf(name);
  if (number == marks_.size()) marks_.push_back(0);
  return number;
}

void FieldReads::OnRead(sdi::HandleRead entity, std::string_view name) {
  if (entity.type >= is_noted_.size() || !is_noted_[entity.type]) return;
  const uint32_t number = NumberOf(name);
  if (entity.object != last_object_) {
    last_object_ = entity.object;
    last_run_ = &RunOf(entity);
    // The marks of the entity before stand for another run now.
    if (++last_mark_ == 0) {
      std::ranges::fill(marks_, 0);
      last_mark_ = 1;
    }
    for (uint32_t each = 0; each < last_run_->count; ++each)
      marks_[read_names_[last_run_->first + each]] = last_mark_;
  }
  if (marks_[number] == last_mark_) return;
  marks_[number] = last_mark_;
  Append(*last_run_, number);
}

FieldReads::Run& FieldReads::RunOf(sdi::HandleRead entity) {
  const Run empty{.first = static_cast<uint32_t>(read_names_.size())};
  if (const uint32_t place = deck_.GetReadOrder(entity); placed_runs_.Holds(place)) {
    if (Run* placed = placed_runs_.Find(place, entity.object)) return *placed;
    // The instance's first read: the pass has it at hand.
    if (Run* placed = placed_runs_.Take(place, entity.object, empty)) {
      placed->note = NoteInstance(entity);
      return *placed;
    }
  }
  return runs_.try_emplace(entity.object, empty).first->second;
}

const FieldReads::Run* FieldReads::FindRun(sdi::HandleRead entity) const {
  if (entity.type >= is_noted_.size() || !is_noted_[entity.type]) return nullptr;
  if (const Run* placed = placed_runs_.Find(deck_.GetReadOrder(entity), entity.object))
    return placed;
  const auto found = runs_.find(entity.object);
  return found == runs_.end() ? nullptr : &found->second;
}

void FieldReads::Append(Run& run, uint32_t name) {
  if (run.count == run.room && run.first + run.room != read_names_.size()) {
    const uint32_t first = static_cast<uint32_t>(read_names_.size());
    run.room = std::max<uint32_t>(4, 2 * run.count);
    read_names_.resize(first + run.room);
    std::copy_n(read_names_.begin() + run.first, run.count, read_names_.begin() + first);
    run.first = first;
  } else if (run.count == run.room) {
    read_names_.push_back(0);
    ++run.room;
  }
  read_names_[run.first + run.count++] = name;
}

void FieldReads::OnWithoutEffect(sdi::HandleRead entity, std::string_view name) {
  OnRead(entity, name);
  if (keeps_without_effect_ && entity.type < is_noted_.size() && is_noted_[entity.type])
    without_effect_.emplace_back(entity.object, NumberOf(name));
}

FieldsWithoutEffect FieldReads::WithoutEffect() const {
  FieldsWithoutEffect fields;
  fields.noted_ = without_effect_;
  fields.names_ = names_.names();
  return fields;
}

FieldsWithoutEffect FieldReads::TakeWithoutEffect() {
  FieldsWithoutEffect fields;
  fields.noted_ = std::move(without_effect_);
  without_effect_.clear();
  fields.names_ = names_.names();
  return fields;
}

bool FieldsWithoutEffect::Contains(sdi::HandleRead entity, std::string_view field) const {
  return std::ranges::any_of(noted_, [&](const std::pair<const void*, uint32_t>& noted) {
    return noted.first == entity.object && names_[noted.second] == field;
  });
}

bool GivesValue(const Source& entity, std::string_view field) {
  const KdDescriptor_t* descriptor = entity.GetDescriptor();
  sdiValue value;
  if (!descriptor || !entity.GetValue(Maybe(field), value)) return false;
  // A name that the descriptor lacks has no default.
  return IsGiven(value, descriptor->findDefaultValue(field));
}

std::span<const uint32_t> FieldReads::ReadsOf(sdi::HandleRead entity) const {
  const Run* run = FindRun(entity);
  if (!run) return {};
  return {read_names_.data() + run->first, run->count};
}

namespace {

/// The attributes of one descriptor that the names read stand for: a name of its own, or a solver
/// name that may stand for one or more of them. Each name is looked up once per descriptor.
class ReadAttributes {
 public:
  ReadAttributes(const FieldReads& reads) : reads_(reads) {}

  /// The identifiers of the attributes read of the entity, in `read`, sorted. The instances of a
  /// keyword are mostly read alike, so the answer for the names of the one before is kept.
  void Of(sdi::HandleRead entity, const KdDescriptor_t& descriptor, std::vector<int>& read) {
    const std::span<const uint32_t> names = reads_.ReadsOf(entity);
    if (&descriptor == last_descriptor_ && std::ranges::equal(names, last_names_)) {
      read = last_read_;
      return;
    }
    read.clear();
    for (const uint32_t name : names) {
      const auto [found, is_new] = meanings_.try_emplace({&descriptor, name});
      if (is_new) found->second = Meanings(descriptor, reads_.NameOf(name));
      read.insert(read.end(), found->second.begin(), found->second.end());
    }
    std::ranges::sort(read);
    last_descriptor_ = &descriptor;
    last_names_.assign(names.begin(), names.end());
    last_read_ = read;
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
      // One read may stand for several fields: the number of history variables for the
      // variables and for the flag that says how they are taken.
      for (const ReadAs& alias : kReadAs) {
        if (alias.read_as != skeyword) continue;
        if (const int ikeyword = descriptor.getIKeyword(alias.field); ikeyword > 0) {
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
  const KdDescriptor_t* last_descriptor_ = nullptr;
  std::vector<uint32_t> last_names_;
  std::vector<int> last_read_;

  friend std::vector<int> sdiD2Q::AttributesReadAs(const KdDescriptor_t&, const std::string&);
};

}  // namespace

std::vector<int> AttributesReadAs(const KdDescriptor_t& descriptor, const std::string& name) {
  return ReadAttributes::Meanings(descriptor, name);
}

namespace {

/// What the census asks of the entities of one keyword.
struct KeywordFields {
  KeywordFields(std::string_view keyword, const KdDescriptor_t& descriptor)
      : descriptor(&descriptor), has_axis_option(descriptor.getIKeyword("axisOptFlag") > 0) {
    is_candidate.resize(descriptor.getNbIKeywords() + 1);
    for (const Attribute& attribute : descriptor.attributes()) {
      // The length of an array says nothing of its own, nor does the list of the sub-objects,
      // whose fields are read under their own names.
      if (attribute.ikeyword <= 0 || attribute.kind == AttributeKind::kSize ||
          HoldsSubobjects(descriptor, attribute.ikeyword) ||
          HasNoEffect(keyword, attribute.skeyword))
        continue;
      is_candidate[attribute.ikeyword] = true;
    }
    is_choice_flag.resize(is_candidate.size());
    for (const std::array<int, 3>& choice : choices) {
      if (choice[0] > 0 && choice[0] < static_cast<int>(is_choice_flag.size()))
        is_choice_flag[choice[0]] = true;
    }
  }

  /// Whether `ikeyword` is the flag of a field that holds a number or a reference, one of which
  /// is among the attributes `read` (sorted).
  bool IsChoiceRead(int ikeyword, const std::vector<int>& read) const {
    if (!is_choice_flag[ikeyword]) return false;
    return std::ranges::any_of(choices, [&](const std::array<int, 3>& choice) {
      return choice[0] == ikeyword &&
             std::ranges::any_of(std::span(choice).subspan(1), [&](int chosen) {
               return chosen > 0 && std::ranges::binary_search(read, chosen);
             });
    });
  }

  /// The identifier of a name held that the census asks about, as `getIKeyword` gives it; its
  /// negative once the keyword's field of that name is among `told`, those told under any of its
  /// descriptors, whose later instances are only counted. An instance's names are symbols, stored
  /// once, so the address of the text stands for it.
  int IKeywordOf(const std::string& name, const std::vector<std::string>& told) {
    const auto [found, is_new] = ikeywords.try_emplace(&name);
    if (is_new) {
      const int ikeyword = descriptor->getIKeyword(name);
      found->second =
          ikeyword > 0 && std::ranges::find(told, name) != told.end() ? -ikeyword : ikeyword;
    }
    return found->second;
  }
  /// The same for the name at `place` among those that an instance holds, in the order of its
  /// tables: the instances of a keyword mostly hold the same names in the same places.
  int IKeywordAt(size_t place, const std::string& name, const std::vector<std::string>& told) {
    if (place < by_place.size() && by_place[place].first == &name) return by_place[place].second;
    if (place >= by_place.size()) by_place.resize(place + 1);
    by_place[place] = {&name, IKeywordOf(name, told)};
    return by_place[place].second;
  }
  /// The keyword's field `name` is told: later instances that give it are only counted.
  void Told(std::string_view name) {
    for (auto& [held, ikeyword] : ikeywords) {
      if (*held == name) ikeyword = -std::abs(ikeyword);
    }
    for (auto& [held, ikeyword] : by_place) {
      if (held && *held == name) ikeyword = -std::abs(ikeyword);
    }
  }

  const KdDescriptor_t* descriptor;
  boost::unordered_flat_map<const std::string*, int> ikeywords;
  std::vector<std::pair<const std::string*, int>> by_place;
  bool has_axis_option;
  /// The flags of the fields that hold a number or a reference, with the two they choose between.
  std::vector<std::array<int, 3>> choices = ChoiceFlags(*descriptor);
  /// By identifier: whether the attribute may be told, being neither a size nor without effect.
  std::vector<bool> is_candidate;
  /// By identifier: whether it is the first of one of `choices`.
  std::vector<bool> is_choice_flag;
};

}  // namespace

struct FieldReads::Layout {
  const KdDescriptor_t* descriptor = nullptr;
  /// The names that the instance holds, that the census may tell and that its axis option does
  /// not leave aside, in the order of its tables; each the instance's own symbol.
  std::vector<const std::string*> fields;
};

/// What was noted of each instance at its first read, and the layouts met, each once: the
/// instances of a keyword mostly hold the same names.
class FieldReads::Layouts {
 public:
  /// One more than the index of what is noted of the keyword instance `entity` of `deck`; 0 for
  /// an entity that is no instance.
  uint32_t Note(const sdi::ModelViewRead& deck, sdi::HandleRead entity) {
    const Source part({&deck, entity});
    if (!part.GetInstance()) return 0;
    // Read as the end reads it, unnoted: the pass that reads the instance says what it reads.
    sdi::ModelViewRead& view = const_cast<sdi::ModelViewRead&>(deck);
    sdi::ReadObserver* const noted = view.SetReadObserver(nullptr);
    Noted note{.layout = LayoutOf(part), .first = static_cast<uint32_t>(named_.size())};
    named_instances_.Of(part, named_);
    view.SetReadObserver(noted);
    note.count = static_cast<uint32_t>(named_.size()) - note.first;
    notes_.push_back(note);
    return static_cast<uint32_t>(notes_.size());
  }

  /// Of a number that `Note` gave.
  const Layout* LayoutOf(uint32_t note) const {
    const uint32_t layout = notes_[note - 1].layout;
    return layout != 0 ? &layouts_[layout - 1] : nullptr;
  }
  std::span<const NamedInstance> NamedBy(uint32_t note) const {
    return std::span(named_).subspan(notes_[note - 1].first, notes_[note - 1].count);
  }

 private:
  /// One more than the index of the layout of `part`; 0 where the census is to walk the instance
  /// whole.
  uint32_t LayoutOf(const Source& part) {
    const KdDescriptor_t* descriptor = part.GetDescriptor();
    const NOXPreObject* own = part.GetInstance();
    if (!descriptor || !own->GetSubObjects().empty()) return 0;
    KeywordFields& fields = FieldsOf(part, *descriptor);
    const int axis_option = fields.has_axis_option ? part.Int(Maybe("axisOptFlag")) : 0;
    held_.clear();
    const AttributeTables::TableSizes sizes = own->GetTableSizes();
    size_t place = 0;
    size_t table = 0;
    for (const TableKind kind : kTableKinds) {
      for (const TableType type : kTableTypes) {
        // A size is given up to 255.
        const int count = sizes[table] < 255 ? sizes[table] : own->GetNbValues(kind, type);
        ++table;
        for (int position = 0; position < count; ++position) {
          const std::string& name = own->GetValueName(kind, type, position);
          const int ikeyword = fields.IKeywordAt(place++, name, kNoneTold);
          if (ikeyword <= 0 || ikeyword >= static_cast<int>(fields.is_candidate.size()) ||
              !fields.is_candidate[ikeyword] || AxisOptionIgnores(axis_option, name))
            continue;
          held_.push_back(&name);
        }
      }
    }
    return NumberOf(*descriptor);
  }

  const Layout& At(uint32_t number) const { return layouts_[number - 1]; }

  inline static const std::vector<std::string> kNoneTold;

  KeywordFields& FieldsOf(const Source& part, const KdDescriptor_t& descriptor) {
    // The keyword's text is a symbol: the instances of one keyword share it.
    const std::string& whole = part.keyword();
    if (&whole == last_keyword_ && &descriptor == last_descriptor_) return *last_fields_;
    const auto found = fields_.try_emplace({std::string(part.base_keyword()), &descriptor},
                                           part.base_keyword(), descriptor);
    last_keyword_ = &whole;
    last_descriptor_ = &descriptor;
    last_fields_ = &found.first->second;
    return *last_fields_;
  }

  /// The number of the layout of `descriptor` and `held_`, made on first meeting.
  uint32_t NumberOf(const KdDescriptor_t& descriptor) {
    if (last_number_ != 0) {
      const Layout& last = At(last_number_);
      if (last.descriptor == &descriptor && last.fields == held_) return last_number_;
    }
    key_.assign(1, &descriptor);
    key_.insert(key_.end(), held_.begin(), held_.end());
    const auto [found, is_new] = numbers_.try_emplace(key_, 0);
    if (is_new) {
      layouts_.push_back({&descriptor, held_});
      found->second = static_cast<uint32_t>(layouts_.size());
    }
    last_number_ = found->second;
    return last_number_;
  }

  struct KeyHash {
    size_t operator()(const std::vector<const void*>& key) const {
      size_t hash = key.size();
      for (const void* each : key) hash = hash * 31 + std::hash<const void*>()(each);
      return hash;
    }
  };

  struct Noted {
    /// One more than the index of its layout; 0 for none.
    uint32_t layout = 0;
    /// Where what it names lies in `named_`.
    uint32_t first = 0;
    uint32_t count = 0;
  };
  std::vector<Noted> notes_;
  std::vector<NamedInstance> named_;
  NamedInstances named_instances_;
  std::vector<Layout> layouts_;
  /// By the descriptor and the names of a layout.
  boost::unordered_flat_map<std::vector<const void*>, uint32_t, KeyHash> numbers_;
  uint32_t last_number_ = 0;
  std::vector<const std::string*> held_;
  std::vector<const void*> key_;
  /// What the census asks of the instances, by base keyword and descriptor; node-based, so that a
  /// pointer to one stays good.
  std::map<std::pair<std::string, const KdDescriptor_t*>, KeywordFields> fields_;
  const std::string* last_keyword_ = nullptr;
  const KdDescriptor_t* last_descriptor_ = nullptr;
  KeywordFields* last_fields_ = nullptr;
};

FieldReads::~FieldReads() = default;

uint32_t FieldReads::NoteInstance(sdi::HandleRead entity) { return layouts_->Note(deck_, entity); }

const FieldReads::Layout* FieldReads::LayoutOf(sdi::HandleRead entity) const {
  const Run* run = FindRun(entity);
  return run && run->note != 0 ? layouts_->LayoutOf(run->note) : nullptr;
}

bool FieldReads::NamedBy(sdi::HandleRead entity, std::vector<NamedInstance>& named) const {
  const Run* run = FindRun(entity);
  if (!run || run->note == 0) return false;
  const std::span<const NamedInstance> noted = layouts_->NamedBy(run->note);
  named.insert(named.end(), noted.begin(), noted.end());
  return true;
}

namespace {

/// The census of the consumed keyword instances, each with its sub-objects at any depth. The
/// converters read the rows of a sub-object through the instance that holds it, so a read on any
/// holder counts, and a sub-object's field goes under its instance's keyword.
class Census {
 public:
  Census(const FieldReads& reads, double end_time)
      : reads_(reads), read_attributes_(reads), end_time_(end_time) {}

  void Take(const Source& instance, std::span<const std::string> told = {}) {
    holders_.clear();
    told_ = told;
    // The keyword's text is a symbol: the instances of one keyword share it.
    const std::string& whole = instance.keyword();
    if (&whole != last_whole_keyword_) {
      last_whole_keyword_ = &whole;
      last_base_keyword_ = instance.base_keyword();
    }
    if (const FieldReads::Layout* layout = reads_.LayoutOf(instance.GetHandle())) {
      TakeAsLaidOut(instance, last_base_keyword_, *layout);
    } else {
      Walk(instance, last_base_keyword_, instance);
    }
  }

  std::vector<UnreadField> Result() && { return std::move(unread_); }

 private:
  /// The descriptors of a keyword, each with what the census asks of it, and the fields told of
  /// the keyword already.
  struct Keyword {
    std::unordered_map<const KdDescriptor_t*, KeywordFields> by_descriptor;
    std::vector<std::string> listed;
    /// By field of `listed`: its place in `unread_`.
    std::vector<size_t> listed_at;
  };

  /// What `Walk` finds of an instance without sub-objects, from the layout noted at its first read:
  /// the instance itself is read only for the value of a field that no pass read.
  void TakeAsLaidOut(const Source& instance, std::string_view keyword,
                     const FieldReads::Layout& layout) {
    const KdDescriptor_t& descriptor = *layout.descriptor;
    Keyword& entry = EntryOf(keyword);
    KeywordFields& fields = FieldsOf(entry, keyword, descriptor);
    read_attributes_.Of(instance.GetHandle(), descriptor, read_);
    for (const std::string* name : layout.fields) {
      // Negative for a field told of the keyword already.
      const int signed_ikeyword = fields.IKeywordOf(*name, entry.listed);
      const int ikeyword = std::abs(signed_ikeyword);
      if (ikeyword == 0 || std::ranges::binary_search(read_, ikeyword) ||
          fields.IsChoiceRead(ikeyword, read_))
        continue;
      TellIfGiven(entry, keyword, instance, instance, *name, signed_ikeyword, descriptor);
    }
  }

  /// Tells the field `name` of `part` under `keyword` where its value is not its default; counts
  /// the instance into the field's entry where `ikeyword` is negative, told already.
  void TellIfGiven(Keyword& entry, std::string_view keyword, const Source& instance,
                   const Source& part, const std::string& name, int ikeyword,
                   const KdDescriptor_t& descriptor) {
    if (std::ranges::find(told_, name) != told_.end()) return;
    sdiValue value;
    if (!part.GetValue(Maybe(Key(name)), value)) return;
    if (!IsGiven(value, descriptor.findDefaultValue(std::abs(ikeyword)))) return;
    if (IsNeverReached(keyword, name, value, end_time_)) return;
    if (ikeyword < 0) {
      const auto listed = std::ranges::find(entry.listed, name);
      if (listed != entry.listed.end())
        unread_[entry.listed_at[listed - entry.listed.begin()]].Count(instance);
      return;
    }
    entry.listed.push_back(name);
    entry.listed_at.push_back(unread_.size());
    for (auto& [_, each] : entry.by_descriptor) each.Told(name);
    unread_.push_back({std::string(keyword), name, instance});
    unread_.back().Count(instance);
  }

  void Walk(const Source& instance, std::string_view keyword, const Source& part) {
    const KdDescriptor_t* descriptor = part.GetDescriptor();
    const NOXPreObject* own = part.GetInstance();
    if (!descriptor || !own) return;
    Keyword& entry = EntryOf(keyword);
    KeywordFields& fields = FieldsOf(entry, keyword, *descriptor);

    holders_.push_back(part.GetHandle());
    if (holders_.size() == 1) {
      read_attributes_.Of(holders_.front(), *descriptor, read_);
    } else {
      read_.clear();
      for (const sdi::HandleRead holder : holders_) {
        read_attributes_.Of(holder, *descriptor, one_);
        read_.insert(read_.end(), one_.begin(), one_.end());
      }
      // Each holder's are sorted already.
      std::ranges::sort(read_);
    }
    const int axis_option = fields.has_axis_option ? part.Int(Maybe("axisOptFlag")) : 0;
    // What the instance holds, without a key made for each: the sizes of all its tables at once.
    const AttributeTables::TableSizes sizes = own->GetTableSizes();
    size_t place = 0;
    size_t table = 0;
    for (const TableKind kind : kTableKinds) {
      for (const TableType type : kTableTypes) {
        // A size is given up to 255.
        const int count = sizes[table] < 255 ? sizes[table] : own->GetNbValues(kind, type);
        ++table;
        for (int position = 0; position < count; ++position) {
          const std::string& name = own->GetValueName(kind, type, position);
          // Negative for a field told of the keyword already.
          const int signed_ikeyword = fields.IKeywordAt(place++, name, entry.listed);
          const int ikeyword = std::abs(signed_ikeyword);
          if (ikeyword == 0 || ikeyword >= static_cast<int>(fields.is_candidate.size()) ||
              !fields.is_candidate[ikeyword] || std::ranges::binary_search(read_, ikeyword) ||
              fields.IsChoiceRead(ikeyword, read_) || AxisOptionIgnores(axis_option, name))
            continue;
          TellIfGiven(entry, keyword, instance, part, name, signed_ikeyword, *descriptor);
        }
      }
    }
    for (const PreObjectPtr& subobject : own->GetSubObjects()) {
      // A sub-object is found through its instance, and shares its type.
      if (subobject)
        Walk(instance, keyword, Source({part.GetModelView(), {part.GetType(), subobject.get()}}));
    }
    holders_.pop_back();
  }

  /// Instances come keyword by keyword, so the entry of the last one is kept at hand; a new entry
  /// may move the others.
  Keyword& EntryOf(std::string_view keyword) {
    if (last_entry_ && keyword == last_keyword_) return *last_entry_;
    auto found = keywords_.find(keyword);
    if (found == keywords_.end()) found = keywords_.emplace(std::string(keyword), Keyword()).first;
    last_keyword_ = keyword;
    last_entry_ = &found->second;
    last_descriptor_ = nullptr;
    return *last_entry_;
  }
  /// Of the entry that EntryOf gave last.
  KeywordFields& FieldsOf(Keyword& entry, std::string_view keyword,
                          const KdDescriptor_t& descriptor) {
    if (last_descriptor_ == &descriptor) return *last_fields_;
    auto found = entry.by_descriptor.find(&descriptor);
    if (found == entry.by_descriptor.end())
      found = entry.by_descriptor.try_emplace(&descriptor, keyword, descriptor).first;
    last_descriptor_ = &descriptor;
    last_fields_ = &found->second;
    return *last_fields_;
  }

  const FieldReads& reads_;
  ReadAttributes read_attributes_;
  /// The run's end; 0 for none.
  double end_time_ = 0;
  const std::string* last_whole_keyword_ = nullptr;
  std::string_view last_base_keyword_;
  StringMap<Keyword> keywords_;
  std::string last_keyword_;
  Keyword* last_entry_ = nullptr;
  /// Node-based, so a pointer to one stays good.
  const KdDescriptor_t* last_descriptor_ = nullptr;
  KeywordFields* last_fields_ = nullptr;
  std::vector<sdi::HandleRead> holders_;
  /// The fields of the instance being taken that another message tells.
  std::span<const std::string> told_;
  std::vector<int> read_, one_;
  std::vector<UnreadField> unread_;
};

}  // namespace

std::vector<UnreadField> FindUnreadFields(const Conversion& conversion, const FieldReads& reads) {
  return FindUnreadFields(conversion, reads, KeywordInstances(conversion));
}

struct FieldCensus::State {
  State(const FieldReads& reads, double end_time) : census(reads, end_time) {}
  Census census;
};

FieldCensus::FieldCensus(const FieldReads& reads, double end_time)
    : state_(std::make_unique<State>(reads, end_time)) {}
FieldCensus::~FieldCensus() = default;

void FieldCensus::Take(const Source& instance, std::span<const std::string> told) {
  state_->census.Take(instance, told);
}

std::vector<UnreadField> FieldCensus::Result() && { return std::move(state_->census).Result(); }

std::vector<UnreadField> FindUnreadFields(const Conversion& conversion, const FieldReads& reads,
                                          const std::vector<Source>& instances) {
  FieldCensus census(reads, RunEndTime(conversion));
  for (const Source& entity : instances) {
    const ConversionLog::Use use = conversion.log.UseOf(entity.GetHandle());
    if (use.is_used && !use.is_told) census.Take(entity);
  }
  return std::move(census).Result();
}

std::vector<std::string> GivenFields(const Source& entity) {
  std::vector<std::string> given;
  const KdDescriptor_t* descriptor = entity.GetDescriptor();
  if (!descriptor) return given;
  const std::string_view keyword = entity.base_keyword();
  for (const Key& key : entity.GetAttributeKeys()) {
    const int ikeyword = descriptor->getIKeyword(key.name);
    if (ikeyword <= 0 || descriptor->getAttributeKind(ikeyword) == AttributeKind::kSize ||
        HasNoEffect(keyword, key.name))
      continue;
    if (GivesValue(entity, key.name)) given.push_back(key.name);
  }
  return given;
}

void TakeAsWithoutEffect(const Source& entity, std::initializer_list<std::string_view> fields) {
  sdi::ReadObserver* observer =
      entity.GetModelView() ? entity.GetModelView()->read_observer() : nullptr;
  if (!observer) return;
  for (const std::string_view field : fields) observer->OnWithoutEffect(entity.GetHandle(), field);
}

void NoteToldNotConverted(const Source& entity, std::string_view field) {
  sdi::ReadObserver* observer =
      entity.GetModelView() ? entity.GetModelView()->read_observer() : nullptr;
  if (observer) observer->OnToldNotConverted(entity.GetHandle(), field);
}

void TakeUnusedAxesAsWithoutEffect(const Source& material) {
  const KdDescriptor_t* descriptor = material.GetDescriptor();
  sdi::ModelViewRead* view = const_cast<sdi::ModelViewRead*>(material.GetModelView());
  sdi::ReadObserver* observer = view ? view->read_observer() : nullptr;
  if (!descriptor || !observer || descriptor->getIKeyword("axisOptFlag") <= 0) return;
  // The option is looked up unnoted: what the converter reads of it is its own to say.
  view->SetReadObserver(nullptr);
  const int option = material.Int(Maybe("axisOptFlag"));
  view->SetReadObserver(observer);
  // Each field under its own name, then under the one of the solver.
  static constexpr std::string_view kAxisFields[] = {
      "XP", "LSDYNA_XP", "YP", "LSDYNA_YP", "ZP", "LSDYNA_ZP", "A1", "LSDYNA_A1",
      "A2", "LSDYNA_A2", "A3", "LSDYNA_A3", "D1", "LSDYNA_D1", "D2", "LSDYNA_D2",
      "D3", "LSDYNA_D3", "V1", "LSDYNA_V1", "V2", "LSDYNA_V2", "V3", "LSDYNA_V3"};
  for (const std::string_view name : kAxisFields) {
    if (descriptor->getIKeyword(name) > 0 && AxisOptionIgnores(option, name))
      observer->OnWithoutEffect(material.GetHandle(), name);
  }
  // BETA turns the axes that the element gives (AOPT 0) or that v and the normal give (AOPT 3).
  // The axes of a point, of the vectors a and d, of a cylinder or of a coordinate system stand as
  // given.
  if ((option == 2 || option == 3 || option == 5 || option == 6) && IsAxisAngle(material, "BETA"))
    observer->OnWithoutEffect(material.GetHandle(), "BETA");
  // MANGLE turns the axes of AOPT 0 and 3 alone; no property reads it under the vectors a and d.
  if ((option == 2 || option == 3 || option == 5 || option == 6) && IsAxisAngle(material, "MANGLE"))
    observer->OnWithoutEffect(material.GetHandle(), "MANGLE");
}

void TakeAsTold(const Source& entity, std::initializer_list<std::string_view> fields) {
  sdiValue value;
  for (const std::string_view field : fields) entity.GetValue(Maybe(Key(field)), value);
}

}  // namespace quarion::sdiD2Q
