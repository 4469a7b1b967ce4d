/*
 * Serves the includes, parameters and assemblies of an LS-DYNA model straight from the pools that
 * hold them. A common base selects the records and reads their ids, and each kind adds its names,
 * its include and its attributes. Reading goes through the pools, while creating goes through the
 * model, which files the record under the view's current include. The functions at the end bind
 * each class to its pool.
 */
#include "descriptor/model/type_map.hpp"
#include "reader/dyna/dyna_model.hpp"
#include "sdi/dyna/record_data.hpp"
#include "sdi/views/record_selection.hpp"

namespace quarion::sdi {
namespace {

/// Serves the records of a pool in the order of reading.
template <class Record>
class ListData : public SDIEntityData {
 public:
  // Model and pool are held by reference, so records added later are seen without any update here,
  // and both must outlive this object.
  ListData(SDIModelViewDynakey& view, const ChunkedPool<Record>& records)
      : SDIEntityData(view), model_(view.model()), records_(records) {}

  std::unique_ptr<SDISelectionData> Select(EntityType type, std::string_view,
                                           const Filter*) const override {
    return SelectRecords<Record>(type, records_);
  }
  uint32_t GetId(HandleRead entity) const override { return Of(entity).id; }

 protected:
  // Dereferences without a test: the handle must have an object, and it must be a record of this
  // kind.
  static Record& Of(HandleRead entity) { return *entity.As<Record>(); }

  DynaModel& model_;
  const ChunkedPool<Record>& records_;
};

/// An include's id is its place in the model, which everything read from it carries.
class IncludeData final : public ListData<SubModel> {
 public:
  using ListData::ListData;

  HandleRead FindById(EntityType type, uint32_t id) const override {
    // Ids count from 1, so id 3 is records_[2]. Neither 0 nor an id past the end has an object,
    // but 0, the main deck, keeps the type while the other gets type 0, which lets callers tell
    // them apart.
    if (id == 0 || id > records_.size()) return {id == 0 ? type : 0, nullptr};
    return {type, &records_[id - 1]};
  }
  // The id asked for is ignored, because an include's id follows from its place. The new include
  // becomes a child of the current one.
  HandleRead Create(EntityType type, std::string_view, std::string_view name, uint32_t) override {
    SubModel& include = model_.AddInclude(view().GetCurrentIncludeId());
    include.file_name = name;
    return {type, &include};
  }

  const std::string& GetKeyword(HandleRead entity) const override {
    // Static, since a reference to it is returned.
    static const std::string kTransform = "*INCLUDE_TRANSFORM";
    return Of(entity).IsTransform() ? kTransform : ListData::GetKeyword(entity);
  }
  /// A file is named as the messages name it, from the main deck's folder, so that two files of
  /// the same base name are told apart.
  std::string_view ViewName(HandleRead entity, std::string&) const override {
    const SubModel& include = Of(entity);
    return include.deck_name.empty() ? include.file_name : include.deck_name;
  }
  uint32_t GetIncludeId(HandleRead entity) const override { return Of(entity).parent_id; }
  uint32_t GetLine(HandleRead entity) const override { return Of(entity).line; }
  uint32_t GetFieldLine(HandleRead entity, std::string_view attribute) const override {
    return Of(entity).LineOfField(attribute);
  }

  bool GetValue(HandleRead entity, const AttributeKey& key, sdiValue& value) const override {
    const SubModel& include = Of(entity);
    const std::string_view name = key.name;
    for (const DynaIdOffsetField& field : kDynaIdOffsetFields) {
      // The table pairs each solver name with a member of the offsets, so a further offset field
      // needs a row there and no new branch here.
      if (name == field.solver_name) return Give(value, include.offsets.*field.member);
    }
    if (name == "TRANID") {
      // The reference is given with the parent's offset already added, so it can differ from the
      // number on the card.
      return Give(value, sdiValueEntity(type_code::kPosition, TransformationOf(include)));
    }
    if (name == "FILENAME") return Give(value, include.file_name);
    // Not a field of the card: whether the file was read, for it was found and not skipped.
    if (name == "is_read") return Give(value, include.path.empty() ? 0 : 1);
    if (name == "FCTMAS") return Give(value, include.mass_factor);
    if (name == "FCTTIM") return Give(value, include.time_factor);
    if (name == "FCTLEN") return Give(value, include.length_factor);
    // Any name not handled above ends here with false, and `value` is left untouched.
    return name == "FCTTEM" && Give(value, include.temperature_unit);
  }

 private:
  /// TRANID stands in the including file, and so follows that file's offsets.
  uint32_t TransformationOf(const SubModel& include) const {
    // Zero names no transformation and must stay zero, or adding an offset would turn it into a
    // reference. A parent of 0 is the main deck, which has no record to take an offset from.
    if (include.transformation_id == 0 || include.parent_id == 0) return include.transformation_id;
    // TRANID 5 in a file whose effective offset for positions is 1000 gives 1005. The parent's id
    // is its place from 1, hence the - 1.
    return include.transformation_id +
           records_[include.parent_id - 1].effective_offsets.ForType(type_code::kPosition);
  }
};

class ParameterData final : public ListData<Parameter> {
 public:
  using ListData::ListData;

  // Takes the id as passed and does not test here whether it is in use. The current include
  // becomes both the owner of the record and the scope in which its name is filed.
  HandleRead Create(EntityType type, std::string_view, std::string_view name,
                    uint32_t id) override {
    const uint32_t include_id = view().GetCurrentIncludeId();
    Parameter record{.id = id, .include_id = include_id, .scope = include_id};
    record.name = name;
    return {type,
            &model_.parameters.store().Add(std::move(record), ParameterStore::Filing::kInScope)};
  }

  const std::string& GetKeyword(HandleRead entity) const override {
    static const std::string kKeywords[2][2] = {
        {"*PARAMETER", "*PARAMETER_LOCAL"},
        {"*PARAMETER_EXPRESSION", "*PARAMETER_EXPRESSION_LOCAL"},
    };
    const Parameter& parameter = Of(entity);
    const bool is_expression = parameter.type == ParameterType::kRealExpression ||
                               parameter.type == ParameterType::kIntegerExpression;
    // The two flags serve as indices: a local expression is [1][1], a plain parameter [0][0].
    return kKeywords[is_expression][parameter.local];
  }
  std::string_view ViewName(HandleRead entity, std::string&) const override {
    return Of(entity).name;
  }
  uint32_t GetIncludeId(HandleRead entity) const override { return Of(entity).include_id; }

  /// The data entries ("idsmax", "datanames", "rows", "columns") are the parameter's uses.
  bool GetValue(HandleRead entity, const AttributeKey& key, sdiValue& value) const override {
    const Parameter& parameter = Of(entity);
    const std::string_view name = key.name;
    // The names that concern the parameter itself are handled before the row is looked at, so they
    // answer for a parameter without uses too.
    if (name == "valueint" || name == "valuedouble" || name == "valuestring" || name == "VAL") {
      return GetValueOfKind(parameter, name, value);
    }
    if (name == "valueexpression" || name == "EXPRESSION") return Give(value, parameter.expression);
    if (name == "type") return Give(value, static_cast<uint32_t>(parameter.type));
    if (name == "idsmax") return Give(value, static_cast<int>(parameter.uses.size()));
    // From here on the row picks a use. With three uses, "idsmax" gives 3, rows 0 to 2 have
    // entries and row 3 gives false.
    if (key.row >= parameter.uses.size()) return false;
    const ParameterUse& use = parameter.uses[key.row];
    if (name == "datanames") return Give(value, use.attribute_name.text());
    if (name == "rows") return Give(value, static_cast<uint32_t>(use.index));
    return name == "columns" && Give(value, static_cast<uint32_t>(use.index2));
  }

 private:
  /// The value as the parameter's kind holds it, whichever of the value names asks; the answer
  /// is false when the name asks for another kind.
  static bool GetValueOfKind(const Parameter& parameter, std::string_view name, sdiValue& value) {
    // The value is stored before the name is compared. Asking a real parameter of 2.5 for
    // "valueint" thus returns false but leaves 2.5 in `value`, and a caller can still convert it.
    if (parameter.IsReal()) {
      value = parameter.GetRealValue();
      return name == "valuedouble" || name == "VAL";
    }
    if (parameter.IsInteger()) {
      value = parameter.GetIntValue();
      return name == "valueint" || name == "VAL";
    }
    // A kind that is neither a number nor a text leaves `value` as it was.
    if (parameter.type != ParameterType::kText) return false;
    value = parameter.text;
    return name == "valuestring" || name == "VAL";
  }
};

class AssemblyData final : public ListData<TQAssembly> {
 public:
  using ListData::ListData;

  std::string_view ViewName(HandleRead entity, std::string&) const override {
    return Of(entity).name;
  }
  uint32_t GetIncludeId(HandleRead entity) const override { return Of(entity).include_id; }

  bool GetValue(HandleRead entity, const AttributeKey& key, sdiValue& value) const override {
    const TQAssembly& assembly = Of(entity);
    // Members are given as lists of references, each with the type that its ids belong to;
    // components and nested assemblies are therefore separate attributes.
    if (key.name == "components") {
      return Give(value, sdiValueEntityList(type_code::kComponent, assembly.components));
    }
    if (key.name == "assemblies") {
      return Give(value, sdiValueEntityList(type_code::kAssembly, assembly.assemblies));
    }
    return key.name == "color" && Give(value, assembly.color);
  }
};

}  // namespace

std::unique_ptr<SDIEntityData> MakeDynaIncludeData(SDIModelViewDynakey& view) {
  return std::make_unique<IncludeData>(view, view.model().includes);
}

std::unique_ptr<SDIEntityData> MakeDynaParameterData(SDIModelViewDynakey& view) {
  // The store's pool is bound once, here, so it must remain the same object for as long as the
  // view serves parameters.
  return std::make_unique<ParameterData>(view, view.model().parameters.store().records());
}

std::unique_ptr<SDIEntityData> MakeDynaAssemblyData(SDIModelViewDynakey& view) {
  return std::make_unique<AssemblyData>(view, view.model().assemblies);
}

}  // namespace quarion::sdi
