#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "descriptor/model/fwd.hpp"
#include "reader/instance/attribute_tables.hpp"
#include "reader/instance/instance_kind.hpp"
#include "reader/instance/instance_slab.hpp"
#include "reader/instance/instance_title.hpp"
#include "reader/instance/lazy.hpp"
#include "reader/instance/parameter_bindings.hpp"
#include "reader/instance/symbol.hpp"

namespace quarion {

/// What a reader's message of a refused field ends with where the field leaves its instance out
/// (HasRefusedField), as every LS-DYNA card but an *INCLUDE's or a *PARAMETER's does; a count of
/// such messages says it in its own words.
inline constexpr std::string_view kLeavesItsInstanceOut =
    "; the instance that holds it is left out";
/// The same where the field is in a card's row for an element, or for a set of elements, of which
/// the card's other rows are read and converted: the element, or the set's elements, keep none of
/// the card's rows (HasRefusedField of the row).
inline constexpr std::string_view kLeavesItsElementOut =
    "; the card's rows for the element are left out: it starts without their state";
inline constexpr std::string_view kLeavesItsSetOut =
    "; the card's rows for the set's elements are left out: they start without their state";
/// The same for a parameter that the deck never declares, which refuses each field that names it.
inline constexpr std::string_view kLeavesEachInstanceOut =
    "; each instance that names it is left out";

class NOXPreObject;

/// Instances are shared because a copy of an instance has the very sub-objects of its source. An
/// instance lives as long as a keyword table or an owner lists it; everyone else borrows.
using PreObjectPtr = std::shared_ptr<NOXPreObject>;

/// One keyword of a deck: a header, attribute values (see `AttributeTables`), the parameters that
/// gave those values, and sub-objects. Models hold hundreds of thousands, so whatever most
/// instances lack is allocated on first use.
class NOXPreObject : public AttributeTables {
 public:
  /// An attribute name and a row, -1 for a scalar.
  using Field = std::pair<std::string, int>;

  NOXPreObject(std::string_view kernel_full_type, std::string_view input_full_type,
               std::string_view title, uint32_t id, uint32_t unit_id);

  // ---- Header

  /// The keyword under which the descriptor kernel knows this kind, such as "/MAT/LAW2".
  const std::string& GetKernelFullType() const { return kind_->kernel_keyword().text(); }
  void SetKernelFullType(std::string_view keyword) {
    kind_ = kind_->WithKernelKeyword(Symbol(keyword));
  }
  /// The keyword as the input format names it; may be empty.
  const std::string& GetInputFullType() const { return kind_->input_keyword().text(); }
  void SetInputFullType(std::string_view keyword);
  /// The view lives until the title is set again. `title` may be a view of the title itself.
  std::string_view GetTitle() const { return title_.view(); }
  /// A title `made_up` is one that a reader or a conversion made for an entity whose deck gives it
  /// none, such as "MAT_ELASTIC_5" of its keyword and id: no deck gave it, and none is written.
  void SetTitle(std::string_view title, bool made_up = false) {
    title_.Assign(title);
    title_made_up_ = made_up;
  }
  bool IsTitleMadeUp() const { return title_made_up_; }
  /// Keeps the title, which was made up.
  void MarkTitleMadeUp() { title_made_up_ = true; }
  uint32_t GetId() const { return id_; }
  void SetId(uint32_t id) { id_ = id; }
  uint32_t GetUnitId() const { return unit_id_; }
  void SetUnitId(uint32_t id) { unit_id_ = id; }

  /// These three are also set on every sub-object.
  uint32_t GetIncludeId() const { return include_id_; }
  void SetIncludeId(uint32_t id);
  uint32_t GetSubmodelId() const { return submodel_id_; }
  void SetSubmodelId(uint32_t id);
  /// The id offset of the instance's include; it orders instances of equal id.
  uint32_t GetSecondaryNumber() const { return secondary_number_; }
  void SetSecondaryNumber(uint32_t number);
  /// The entity type. It is also set on the sub-objects of the kernel type SUBOBJECT.
  int GetTypeCode() const { return type_code_; }
  void SetTypeCode(int code);

  /// The keyword line as read, from which HEADER cards take their cells.
  const std::string& GetAuxString() const {
    return aux_is_input_type_ ? GetInputFullType() : *aux_string_;
  }
  void SetAuxString(std::string_view text);
  /// The place of the instance in the order in which its model got it: as read, for readers that
  /// keep it, or as made, for a conversion that numbers what it makes; else 0.
  uint32_t GetReadOrder() const { return read_order_; }
  void SetReadOrder(uint32_t order) { read_order_ = order; }
  /// The line of its keyword in its file, for readers that keep it; else 0.
  uint32_t GetLine() const { return line_; }
  void SetLine(uint32_t line) { line_ = line; }
  /// Whether the reader refused a field of its cards, which it told: the field holds its default
  /// or what the reader kept of it, neither of which the deck means, so the instance is to make
  /// nothing. Never set by a reader that keeps no such mark.
  bool HasRefusedField() const { return has_refused_field_; }
  void MarkRefusedField() { has_refused_field_ = true; }
  /// The text of an enciphered keyword, never interpreted; none for every other instance.
  const std::optional<std::string>& GetCryptedContent() const { return extras_->crypted_content; }
  void SetCryptedContent(std::optional<std::string_view> text);

  /// The comment lines that stood before the keyword.
  const std::vector<std::string>& GetNoteLines() const { return extras_->note_lines; }
  void AddNoteLine(std::string_view line) { extras_.Edit().note_lines.emplace_back(line); }
  void ClearNoteLines();

  // ---- Through the descriptor

  /// Takes the descriptor's code, configuration type (the number) and id pool (the short).
  void ReserveFromDescriptor(const KdDescriptor_t& descriptor);
  int GetDescriptorCode() const { return kind_->descriptor_code(); }
  void SetDescriptorCode(int code) { kind_ = kind_->WithDescriptorCode(code); }
  uint32_t GetDescriptorNumber() const { return kind_->descriptor_number(); }
  void SetDescriptorNumber(uint32_t number) { kind_ = kind_->WithDescriptorNumber(number); }
  uint16_t GetDescriptorShort() const { return kind_->descriptor_short(); }
  void SetDescriptorShort(uint16_t number) { kind_ = kind_->WithDescriptorShort(number); }
  /// Notes the value of the unsigned attribute that the descriptor defines as "_TQTYPE".
  void ReadTypeAttribute(const KdDescriptor_t& descriptor);
  uint32_t GetTypeAttributeValue() const { return extras_->type_attribute_value; }

  /// Whether a condition of the descriptor holds at `row` (-1 outside arrays). An attribute that
  /// the instance lacks has its default; a reference compares as set or not set.
  ///
  /// With `known`, a comparison is decided only when it sets a known attribute against a constant;
  /// any other counts as true. `referenced` then collects the attributes that were met.
  bool EvaluateCondition(const KdExpression_t& condition, const KdDescriptor_t& descriptor,
                         int row = -1, const std::set<int>* known = nullptr,
                         std::set<int>* referenced = nullptr) const;
  /// The same for a bare record, as the branches of cards and cells keep them.
  bool EvaluateConditionRecord(const ExpressionRecord& condition, const KdDescriptor_t& descriptor,
                               int row = -1) const;
  /// Writes a number (its default when absent) to `number`, a string to `text`, and a reference to
  /// both; leaves the other output, and both for a bool, alone. `row` counts only for arrays.
  void GetValueByIKeyword(const KdDescriptor_t& descriptor, int ikeyword, int row, double& number,
                          std::string& text) const;
  double GetFloatByIKeyword(const KdDescriptor_t& descriptor, int ikeyword, int row = -1) const;

  // ---- Parameter references

  /// Records that a field took its value from `parameter`. The first parameter and the first sign
  /// given for a field stay; an empty name records only the sign. `line` is that of the field's
  /// card, 0 when unknown.
  void SetAttributeParameter(std::string_view parameter, std::string_view attribute, int row,
                             bool negated = false, uint64_t companion = 0, uint32_t line = 0,
                             uint16_t definition = ParameterBindings::kLatestDefinition);
  /// For edits: replaces what was recorded for the field; an empty name only removes it.
  void ReplaceAttributeParameter(std::string_view parameter, std::string_view attribute, int row,
                                 bool negated = false);
  void SetAttributeParameterNegated(std::string_view attribute, int row, bool negated);
  /// The name of the field's parameter; empty when it has none.
  std::string_view GetAttributeParameter(std::string_view attribute, int row,
                                         bool* negated = nullptr) const;
  bool IsAttributeParameterized(std::string_view attribute, int row) const;
  bool IsAttributeParameterNegated(std::string_view attribute, int row) const;
  const ParameterBindings& GetAttributeParameters() const { return extras_->bindings; }

  /// Names the parameter that gives the id, without surrounding blanks, and the line of the card
  /// that names it in the keyword's file (0 when unknown). An empty text is ignored.
  void SetIdParameterName(std::string_view name, uint32_t line = 0);
  const std::string& GetIdParameterName() const { return extras_->id_parameter; }
  bool HasIdParameter() const { return !GetIdParameterName().empty(); }
  /// The line of the card whose field names the id's parameter; 0 when unknown.
  uint32_t GetIdParameterLine() const { return extras_->id_parameter_line; }

  // ---- Sub-objects

  /// Appends a sub-object, which must not be null, and returns it.
  NOXPreObject& AddSubObject(PreObjectPtr sub_object);
  const std::vector<PreObjectPtr>& GetSubObjects() const { return *sub_objects_; }
  std::vector<PreObjectPtr>& EditSubObjects() { return sub_objects_.Edit(); }
  /// The first sub-object of that id, or null.
  NOXPreObject* FindSubObjectById(uint32_t id) const;

  // ---- The whole instance

  /// Takes the id, title, attributes and parameter references of `other` and appends its
  /// sub-objects, shared. Attributes that `other` lacks and the rest of the header stay.
  void CopyFrom(const NOXPreObject& other);
  /// Drops the values (with `keep_names`, zeroes them), parameter references and sub-objects.
  void ClearValues(bool keep_names);
  /// The instance and its sub-objects as text for people, annotated when there is a descriptor.
  /// `describe`, normally `GetDescriptorOfKeyword`, gives the descriptors of the sub-objects.
  using DescriptorLookup = const KdDescriptor_t* (*)(std::string_view kernel_keyword);
  std::string Print(const KdDescriptor_t* descriptor, DescriptorLookup describe) const;

 private:
  struct Extras {
    ParameterBindings bindings;
    std::string id_parameter;
    std::optional<std::string> crypted_content;
    std::vector<std::string> note_lines;
    // In the room that the allocator rounds the extras up to: they cost no more for it.
    uint32_t id_parameter_line = 0;
    /// Few descriptors define the attribute, so few instances have a value.
    uint32_t type_attribute_value = 0;
  };

  // In the order of use: a walk over a model's instances reads the header that finds one (its
  // keyword, id and include) next to the tables, and tables kept by instance index by the read
  // order as the tables are read; a walk that names each instance to people finds its line in
  // the header too, and its title next to it; destruction reads the title and the lazy parts;
  // the rest, the type code among it (which the reader alone reads), is read more rarely. Models
  // outgrow the caches, so each line an instance spans costs a miss.
  //
  // The keywords and what the descriptor gives are shared by the instances of a keyword: one
  // pointer each, to a kind that the caches keep, as they are few.
  const InstanceKind* kind_;
  uint32_t id_;
  uint32_t include_id_ = 0;
  uint32_t read_order_ = 0;
  uint32_t line_ = 0;
  InstanceTitle title_;
  /// Unset while `aux_is_input_type_`: an LS-DYNA keyword line is its keyword, which the symbol
  /// of the input type already keeps. Most instances made by a conversion have no line at all.
  Lazy<std::string> aux_string_;
  Lazy<std::vector<PreObjectPtr>> sub_objects_;
  Lazy<Extras> extras_;
  int type_code_ = 0;
  uint32_t unit_id_;
  uint32_t submodel_id_ = 0;
  uint32_t secondary_number_ = 0;
  bool aux_is_input_type_ = false;
  bool title_made_up_ = false;
  bool has_refused_field_ = false;
};

PreObjectPtr CreatePreObject(std::string_view kernel_full_type,
                             std::string_view input_full_type = {}, std::string_view title = {},
                             uint32_t id = 0, uint32_t unit_id = 0);
/// The same with room reserved in each table for as many attributes as `sizes` gives it, as
/// `ReserveTables` does. The scalar tables that most instances use then lie behind the instance, in
/// its own allocation, so that making, reading and destroying it touch one block.
PreObjectPtr CreatePreObjectWithRoom(const AttributeTables::TableSizes& sizes,
                                     std::string_view kernel_full_type,
                                     std::string_view input_full_type, std::string_view title = {},
                                     uint32_t id = 0, uint32_t unit_id = 0);
/// The same in `slab`, next to the instances made there before. Readers and views make each
/// keyword's instances in a slab of its own (see `InstanceSlab`).
PreObjectPtr CreatePreObjectIn(InstanceSlab& slab, const AttributeTables::TableSizes& sizes,
                               std::string_view kernel_full_type, std::string_view input_full_type,
                               std::string_view title = {}, uint32_t id = 0, uint32_t unit_id = 0);

/// Orders by id, then by secondary number taken as signed.
bool ComparePreObjectsById(const PreObjectPtr& a, const PreObjectPtr& b);

}  // namespace quarion
