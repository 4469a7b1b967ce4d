/*
 * Moves the ids and references in sub-models by their resolved offsets, or moves them back. A pass
 * first gives each include whose sub-model takes part a shifter, filed by include number. It then
 * goes through the sub-models, the mesh, the parameters and the keyword instances, and looks up
 * the shifter of the include each one came from. Include numbers themselves do not change, so the
 * lookups stay valid while ids move.
 */
#include "reader/block/includes/submodel_offsets.hpp"

#include <set>
#include <vector>

#include "descriptor/model/type_map.hpp"
#include "reader/block/block_model.hpp"
#include "reader/instance/attribute_functions.hpp"

namespace quarion {
namespace {

/// The offsets of one sub-model, on their way in or out.
class Shifter {
 public:
  Shifter(const IdOffsets& offsets, OffsetMode mode)
      : offsets_(offsets), mode_(mode), mesh_shift_(offsets, mode) {}

  const IdShift& mesh_shift() const { return mesh_shift_; }

  /// 0 stands for no id, and stays.
  std::uint32_t Shifted(std::uint32_t id, int entity_type = type_code::kUnknown) const {
    // With a general offset of 1000 and no node offset, node 12 becomes 1012 when applying and 12
    // again when removing. An unknown type takes the general offset.
    ShiftReference(id, IdShift::Signed(SubmodelOffsetForType(offsets_, entity_type), mode_));
    return id;
  }

 private:
  IdOffsets offsets_;
  OffsetMode mode_;
  IdShift mesh_shift_;
};

/// What a reference points to. One that can point to several types has a companion that says which.
int ReferencedType(const NOXPreObject& instance, const std::string& attribute, int row,
                   const ObjectRef& reference) {
  const int type = GetEntityTypeFromKeyword(reference.type());
  if (type != type_code::kMultiObject) return type;
  const std::string companion = attribute + "_type";
  // Row -1 marks a scalar reference. It reads the scalar companion, as does a row beyond the end
  // of the companion array.
  const std::vector<std::string>& by_row = instance.GetArray<std::string>(companion);
  return GetEntityTypeFromKeyword(row >= 0 && row < std::ssize(by_row)
                                      ? by_row[row]
                                      : instance.Get<std::string>(companion));
}

void OffsetReferences(NOXPreObject& instance, const Shifter& shifter) {
  for (int i = 0; i < instance.GetNbValues(TableKind::kScalar, TableType::kObject); ++i) {
    const std::string& name = instance.GetValueName(TableKind::kScalar, TableType::kObject, i);
    // This is a copy, so the changed reference has to be written back.
    ObjectRef reference = instance.GetAt<ObjectRef>(i);
    reference.SetId(shifter.Shifted(reference.id(), ReferencedType(instance, name, -1, reference)));
    instance.SetAt<ObjectRef>(i, std::move(reference));
  }
  for (int i = 0; i < instance.GetNbValues(TableKind::kArray, TableType::kObject); ++i) {
    const std::string& name = instance.GetValueName(TableKind::kArray, TableType::kObject, i);
    int row = 0;
    for (ObjectRef& reference : instance.EditArray<ObjectRef>(name)) {
      // The row advances for unset entries too, to stay in step with the companion array.
      const int type = ReferencedType(instance, name, row++, reference);
      // The unset marker must stay as it is; shifted, it would pass for a real id.
      if (reference.id() != kUnsetUIntElement) reference.SetId(shifter.Shifted(reference.id(), type));
    }
  }
}

class OffsetPass {
 public:
  OffsetPass(BlockModel& model, OffsetMode mode, std::uint32_t root_include_id) : model_(model) {
    const IncludeTree& tree = model.include_tree;
    // One slot for each include number. Slot 0, the main deck, stays empty, so what stands there
    // does not move.
    shifters_.resize(tree.last_include_id() + 1);
    for (std::uint32_t id = 1; id < shifters_.size(); ++id) {
      const SubmodelRecord* owner = tree.OwningSubmodel(id);
      // The test is on the owner's body, not on the include itself. If the root lies inside a
      // sub-model, files below it that belong to that outer sub-model stay put, and only
      // sub-models starting at or below the root move.
      if (owner != nullptr && tree.IsWithin(owner->include_id, root_include_id)) {
        shifters_[id].emplace(owner->resolved_offsets, mode);
      }
    }
  }

  void OffsetSubmodels() {
    for (SubmodelRecord& submodel : model_.include_tree.submodels) {
      // A sub-model's own id is moved by the sub-model around it, not by its own offsets, so an
      // outermost one keeps its id.
      if (const Shifter* shifter = ShifterOf(submodel.parent_include_id)) {
        submodel.id = shifter->Shifted(submodel.id, type_code::kSolverSubmodel);
        submodel.unit_id = shifter->Shifted(submodel.unit_id);
      }
    }
  }

  void OffsetMesh() {
    model_.mesh.ForEachPool([this]<class Record>(MeshPool<Record>& pool) {
      // Parts and ids kept by runs move a stretch of records of one shift at a time. A record of
      // id 0, a deleted one, keeps it.
      struct Steps {
        std::uint32_t part = 0;
        std::uint32_t id = 0;
        bool operator==(const Steps&) const = default;
      };
      std::size_t stretch_first = 0;
      Steps stretch_steps;
      // Closes the stretch before `end` once the steps change. If records 3 to 5 have a part step
      // of 1000 and the others none, the call at 6 shifts the range from 3 up to 6.
      const auto shift_up_to = [&](std::size_t end, Steps next_steps) {
        if (next_steps == stretch_steps) return;
        if constexpr (PartApart<Record>) pool.ShiftParts(stretch_first, end, stretch_steps.part);
        if constexpr (IdApart<Record>) pool.ShiftIds(stretch_first, end, stretch_steps.id);
        stretch_first = end;
        stretch_steps = next_steps;
      };
      for (std::size_t position = 0; position < pool.size(); ++position) {
        const Shifter* shifter = ShifterOf(pool.IncludeAt(position));
        // The id is read before the stretch holding this record is shifted, so the test for 0 sees
        // the old id.
        const bool shifts = shifter != nullptr && pool.IdAt(position) != 0;
        if (shifts) OffsetRecordIds(pool, position, shifter->mesh_shift());
        shift_up_to(position, shifts ? Steps{.part = shifter->mesh_shift().component,
                                             .id = IdStepOf<Record>(shifter->mesh_shift())}
                                     : Steps());
      }
      // Closes the last stretch; if its steps are zero, there is nothing left to shift.
      shift_up_to(pool.size(), Steps());
      pool.KeysChanged();
    });
  }

  void OffsetParameters() {
    for (Parameter& parameter : model_.parameters.store().records()) {
      if (const Shifter* shifter = ShifterOf(parameter.include_id)) {
        parameter.id = shifter->Shifted(parameter.id);
      }
      // Each use goes by its own include, not the parameter's: a parameter of the main deck keeps
      // its id while its uses inside a sub-model move.
      for (ParameterUse& use : parameter.uses) {
        if (const Shifter* shifter = ShifterOf(use.include_id)) {
          use.entity_id = shifter->Shifted(use.entity_id, static_cast<int>(use.entity_type));
        }
      }
    }
  }

  void OffsetInstances() {
    for (int type = 0; type < type_code::kEntityMax; ++type) {
      for (const PreObjectPtr& instance : model_.keywords.Instances(type)) {
        if (const Shifter* shifter = ShifterOf(instance->GetIncludeId())) {
          OffsetInstanceIds(*instance, type, *shifter);
        }
      }
    }
    // Ids have changed, so indexes built from the old ones no longer hold.
    model_.keywords.ForgetIndexes();
  }

 private:
  /// Null for an include that does not move.
  const Shifter* ShifterOf(std::uint32_t include_id) const {
    // The pointer stays valid for the whole pass, as the vector is not resized after construction.
    return include_id < shifters_.size() && shifters_[include_id] ? &*shifters_[include_id] : nullptr;
  }

  void OffsetInstanceIds(NOXPreObject& instance, int type, const Shifter& shifter) {
    // The collected sets of one id make up one set across all sub-models.
    const bool keeps_id = type == type_code::kSets && instance.GetInputFullType() == "/SET/COLLECT";
    if (!keeps_id) instance.SetId(shifter.Shifted(instance.GetId(), type));
    instance.SetUnitId(shifter.Shifted(instance.GetUnitId()));
    OffsetReferences(instance, shifter);

    for (const PreObjectPtr& subobject : instance.GetSubObjects()) {
      // Without this, a sub-object with two owners and an offset of 1000 would go from 5 to 2005
      // instead of 1005. The loop takes the pointer by reference because a copy would raise the
      // count. Objects with a single owner stay out of the set.
      if (subobject.use_count() > 1 && !shared_done_.insert(subobject.get()).second) continue;
      // A sub-object moves with the shifter of its owner, but the offset is chosen by its own
      // type.
      OffsetInstanceIds(*subobject, GetEntityTypeFromKeyword(subobject->GetKernelFullType()),
                        shifter);
    }
  }

  BlockModel& model_;
  /// By include number.
  std::vector<std::optional<Shifter>> shifters_;
  /// A sub-object with several owners moves only once.
  std::set<const NOXPreObject*> shared_done_;
};

}  // namespace

// The mesh takes its steps from IdShift instead, so the two have to agree on nodes, elements and
// components.
std::int32_t SubmodelOffsetForType(const IdOffsets& offsets, int entity_type) {
  switch (entity_type) {
    case type_code::kNode:
      return offsets.OrGeneral(offsets.node);
    case type_code::kElement:
      return offsets.OrGeneral(offsets.element);
    case type_code::kComponent:
      return offsets.OrGeneral(offsets.component);
    case type_code::kProperty:
      return offsets.OrGeneral(offsets.property);
    case type_code::kMaterial:
      return offsets.OrGeneral(offsets.material);
    case type_code::kSolverSubmodel:
      return offsets.OrGeneral(offsets.submodel);
    default:
      // Types without a field of their own on the card take the general offset.
      return offsets.general;
  }
}

void OffsetSubmodelEntities(BlockModel& model, OffsetMode mode, std::uint32_t root_include_id) {
  if (model.include_tree.submodels.empty()) return;
  // Has to come before the pass is built, because its shifters copy the resolved offsets.
  // Resolving again also takes in edits made since the deck was read.
  model.include_tree.ResolveSubmodelOffsets();
  OffsetPass pass(model, mode, root_include_id);
  pass.OffsetSubmodels();
  pass.OffsetMesh();
  pass.OffsetParameters();
  pass.OffsetInstances();
}

}  // namespace quarion
