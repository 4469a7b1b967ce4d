/*
 * Completes a read by resolving parameters in its instances and then joining sub-objects to the
 * curves, properties and materials they belong to. References are counted over all lists first,
 * then resolved, and only then are owners indexed by id and sub-model, since resolving can change
 * ids. Each sub-object found an owner is handed over by Adopt, which also sets the option that
 * shows its presence; one without an owner is reported and left unattached. Instances of earlier
 * reads are passed over throughout by their include id.
 */
#include "reader/block/keywords/linking.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "descriptor/model/type_map.hpp"
#include "reader/block/parameters/attribute_parameters.hpp"
#include "reader/block/block_model.hpp"
#include "reader/instance/links_to_come.hpp"
#include "runtime/host/reader_host.hpp"
#include "runtime/text/strings.hpp"

namespace quarion {
namespace {

/// How a material shows that it has an add-on keyword. The first row that matches decides.
struct AddOn {
  std::string_view kernel_keyword_part;
  std::string_view input_keyword_part;
  std::string_view option;
  int value;
  std::string_view link;
};

// Both parts must occur in the instance's types, and an empty part rules nothing out. The /EOS
// rows differ only in the input part: /PUFF sets EOS_Options to 4, while an /EOS keyword with none
// of the listed names gets no row.
constexpr AddOn kAddOns[] = {
    {"HEAT", "", "Heat_Inp_opt", 1, "SUBGRP_HEAT_MAT"},
    {"THERM_STRESS", "", "THERM_STRESS", 1, "SUBGRP_THERM_STRESS"},
    {"ALE_MAT", "", "ALE_Form", 2, "SUBGRP_ALE_MAT"},
    {"EULER", "", "ALE_Form", 3, "SUBGRP_EULER_MAT"},
    {"/VISC", "", "VISC_PRONY_option", 1, "SUBGRP_VISC_PRONY"},
    {"/LEAK", "", "LEAK_MAT_INPUT", 1, "SUBGRP_LEAK_MAT"},
    {"/EOS", "/GRUNEISEN", "EOS_Options", 2, "SUBGRP_EOS"},
    {"/EOS", "/POLYNOMIAL", "EOS_Options", 3, "SUBGRP_EOS"},
    {"/EOS", "/PUFF", "EOS_Options", 4, "SUBGRP_EOS"},
    {"/EOS", "/SESAME", "EOS_Options", 5, "SUBGRP_EOS"},
    {"/EOS", "/TILLOTSON", "EOS_Options", 6, "SUBGRP_EOS"},
    {"/EOS", "/MURNAGHAN", "EOS_Options", 7, "SUBGRP_EOS"},
    {"/EOS", "/OSBORNE", "EOS_Options", 8, "SUBGRP_EOS"},
    {"/EOS", "/LSZK", "EOS_Options", 9, "SUBGRP_EOS"},
    {"/EOS", "/NOBLE-ABEL", "EOS_Options", 10, "SUBGRP_EOS"},
    {"/EOS", "/STIFF-GAS", "EOS_Options", 11, "SUBGRP_EOS"},
    {"/EOS", "/IDEAL-GAS", "EOS_Options", 12, "SUBGRP_EOS"},
    {"/EOS", "/LINEAR", "EOS_Options", 13, "SUBGRP_EOS"},
    {"/EOS", "/COMPACTION", "EOS_Options", 14, "SUBGRP_EOS"},
    {"/EOS", "/NASG", "EOS_Options", 15, "SUBGRP_EOS"},
    {"/EOS", "/TABULATED", "EOS_Options", 16, "SUBGRP_EOS"},
};
// LinkMaterialSubobjects compares the address of the row found with these two, so the heat and
// thermal stress rows must stay at positions 0 and 1 when the table changes.
constexpr const AddOn& kHeat = kAddOns[0];
constexpr const AddOn& kThermalStress = kAddOns[1];

const AddOn* FindAddOn(const NOXPreObject& keyword) {
  const auto found = std::ranges::find_if(kAddOns, [&](const AddOn& add_on) {
    return Contains(keyword.GetKernelFullType(), add_on.kernel_keyword_part) &&
           Contains(keyword.GetInputFullType(), add_on.input_keyword_part);
  });
  return found == std::end(kAddOns) ? nullptr : found;
}

// Makes `subobject` part of `owner` and sets the owner's option to tell of it. The link is written
// with the owner's own id, which serves because the two were matched by equal ids. Without a link
// name only the option is set. The pointer is shared, so one sub-object can be adopted by several
// owners.
void Adopt(NOXPreObject& owner, int owner_type, const PreObjectPtr& subobject,
           std::string_view option, int value, std::string_view link = {}) {
  owner.AddIntValue(option, value);
  if (!link.empty()) {
    owner.AddObjectValueById(link, kdTypeName(type_code::kSubobject), owner.GetId());
  }
  subobject->SetTypeCode(owner_type);
  owner.AddSubObject(subobject);
}

void WarnOfSkipped(std::string_view text, std::string_view keyword) {
  SendHostMessage(MessageLevel::kWarning, text, Printf("Skipping %s info", keyword));
}

class Linker {
 public:
  Linker(BlockModel& model, std::uint32_t first_include_id)
      : model_(model), first_include_id_(first_include_id) {}

  /// Counts the parameter references of the new instances of a list, before any is resolved.
  void CountReferences(const KeywordTable::List& instances) {
    for (const PreObjectPtr& instance : instances) {
      if (IsNew(*instance)) links_to_come_.Count(*instance);
    }
  }

  /// Takes out of the list the instances whose id a parameter fails to give. They stay alive, as
  /// the links of the read may point at them.
  void ResolveParameters(KeywordTable::List& instances) {
    // Refusals are only marked here and the list is split afterwards, so positions stay valid
    // while parameters are being resolved. Instances of earlier reads are never marked and keep
    // their place.
    std::vector<bool> is_refused(instances.size());
    for (std::size_t position = 0; position < instances.size(); ++position) {
      NOXPreObject& instance = *instances[position];
      bool id_refused = false;
      if (IsNew(instance)) {
        ResolveAttributeParameters(model_, instance, ParameterLinks::kKeep, &id_refused,
                                   &links_to_come_);
      }
      is_refused[position] = id_refused;
    }
    // With nothing refused, the list is left untouched.
    if (std::ranges::find(is_refused, true) == is_refused.end()) return;
    KeywordTable::List kept;
    for (std::size_t position = 0; position < instances.size(); ++position) {
      (is_refused[position] ? model_.left_out_keywords : kept)
          .push_back(std::move(instances[position]));
    }
    instances = std::move(kept);
  }

  void LinkMoveFunctions(const KeywordTable::List& moves) {
    const Owners curves = IndexOwners(type_code::kCurve, moves);
    for (const PreObjectPtr& move : moves) {
      const std::uint32_t id = move->GetId();
      if (const auto found = curves.find(KeyOf(*move)); found != curves.end()) {
        // If several curves have the same id, only the first takes the function. The curves were
        // sorted stably by id, so that is the one that stood first in the list.
        Adopt(*found->second.front(), type_code::kCurve, move, "Function_scale_and_shift", 1,
              "SUBGRP_MOVE_FUNCT");
      } else {
        WarnOfSkipped(Printf("/MOVE_FUNCT/%u defined without defining /FUNCT/%u", id, id),
                      "/MOVE_FUNCT");
      }
    }
  }

  void LinkAleClose(const KeywordTable::List& closures) {
    Owners properties = IndexOwners(type_code::kProperty, closures);
    for (const PreObjectPtr& closure : closures) {
      // Unlike a curve's function, a closure goes to every property with its key. The lookup adds
      // an empty entry for an unknown key, which then leads to the warning below.
      const std::vector<NOXPreObject*>& owners = properties[KeyOf(*closure)];
      for (NOXPreObject* property : owners) {
        Adopt(*property, type_code::kProperty, closure, "Element_closure_opt", 1);
      }
      if (owners.empty()) {
        WarnOfSkipped(Printf("/ALE/CLOSE/%u not found", closure->GetId()), "/ALE/CLOSE");
      }
    }
  }

  void LinkMaterialSubobjects(const KeywordTable::List& add_ons) {
    Owners materials = IndexOwners(type_code::kMaterial, add_ons);
    std::set<Key> heated;
    std::vector<Key> stressed;
    for (const PreObjectPtr& keyword : add_ons) {
      const Key key = KeyOf(*keyword);
      const AddOn* add_on = FindAddOn(*keyword);
      // A keyword of no known kind gets the same warning as one without a material. Skipping it
      // here also keeps it out of the heat check below.
      if (add_on == nullptr || materials[key].empty()) {
        const std::string& name = keyword->GetInputFullType();
        WarnOfSkipped(Printf("%s/%u belongs to no material", name, key.id), name);
        continue;
      }
      for (NOXPreObject* material : materials[key]) {
        Adopt(*material, type_code::kMaterial, keyword, add_on->option, add_on->value, add_on->link);
      }
      if (add_on == &kHeat) heated.insert(key);
      if (add_on == &kThermalStress) stressed.push_back(key);
    }
    // This waits until all add-ons have been seen, because a heat keyword may come after the
    // thermal stress keyword of the same id. Only heat keywords that found a material count.
    for (const Key& key : stressed) {
      if (heated.contains(key)) continue;
      WarnOfSkipped(
          Printf("THERM_STRESS/MAT/%u defined without defining /HEAT/MAT/%u", key.id, key.id),
          "/HEAT/MAT");
    }
  }

 private:
  // Id and sub-model together identify an owner: id 7 in two sub-models gives two keys, so neither
  // takes the other's sub-objects. Instances from different includes match if those includes have
  // the same owner.
  struct Key {
    std::uint32_t id;
    std::uint32_t submodel_body;
    auto operator<=>(const Key&) const = default;
  };
  using Owners = std::map<Key, std::vector<NOXPreObject*>>;

  bool IsNew(const NOXPreObject& instance) const {
    return instance.GetIncludeId() >= first_include_id_;
  }

  Key KeyOf(const NOXPreObject& instance) const {
    return {instance.GetId(), model_.include_tree.GetIncludeOwner(instance.GetIncludeId())};
  }

  Owners IndexOwners(int type, const KeywordTable::List& subobjects) const {
    Owners owners;
    // Without sub-objects nobody will look up an owner, so the instances need not be gone through.
    if (subobjects.empty()) return owners;
    for (const PreObjectPtr& instance : model_.keywords.Instances(type)) {
      if (IsNew(*instance)) owners[KeyOf(*instance)].push_back(instance.get());
    }
    return owners;
  }

  BlockModel& model_;
  std::uint32_t first_include_id_;
  LinksToCome links_to_come_;
};

}  // namespace

void LinkBlockKeywords(BlockModel& model, SubobjectKeywords subobjects,
                       std::uint32_t first_include_id) {
  // Parameters go first, since they may give the ids by which keywords find each other.
  Linker linker(model, first_include_id);
  const auto sub_object_lists = {&subobjects.ale_closures, &subobjects.function_moves,
                                 &subobjects.material_add_ons};
  // This must be finished for the table and the three sub-object lists before the first parameter
  // is resolved, as resolving any instance draws on the counts of all of them.
  for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
    linker.CountReferences(model.keywords.Instances(type));
  }
  for (const KeywordTable::List* list : sub_object_lists) linker.CountReferences(*list);
  for (int type = 0; type < KeywordTable::kTypeCount; ++type) {
    linker.ResolveParameters(model.keywords.Edit(type));
  }
  // The sub-objects are not in the model's table, so they are resolved separately. Sorting
  // follows, since a parameter may have changed an id; being stable, it keeps equal ids in their
  // earlier order.
  for (KeywordTable::List* list : sub_object_lists) {
    linker.ResolveParameters(*list);
    std::ranges::stable_sort(*list, ComparePreObjectsById);
  }
  std::ranges::stable_sort(model.keywords.Edit(type_code::kCurve), ComparePreObjectsById);
  // Ids and positions have changed by now, so indexes made from the old ones must be gone before
  // owners are looked for.
  model.keywords.ForgetIndexes();

  linker.LinkAleClose(subobjects.ale_closures);
  linker.LinkMoveFunctions(subobjects.function_moves);
  linker.LinkMaterialSubobjects(subobjects.material_add_ons);
}

}  // namespace quarion
