#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdi/views/instance_list.hpp"
#include "sdi/views/model_view_po.hpp"

namespace quarion::sdi {

/// Serves the keyword instances of all categories of a view.
class TSDIEntityDataPO final : public SDIEntityData {
 public:
  /// Walks and look-ups of the `nested_types` take in sub-objects.
  TSDIEntityDataPO(ModelViewPO& view, KeywordTable& table, std::set<EntityType> nested_types);
  ~TSDIEntityDataPO() override;

  std::unique_ptr<SDISelectionData> Select(EntityType type, std::string_view keyword,
                                           const Filter* filter) const override;
  HandleRead FindById(EntityType type, uint32_t id) const override;
  HandleRead FindByName(EntityType type, std::string_view name, bool ignore_case) const override;
  bool IsIdFree(EntityType type, uint32_t id) const override;
  /// Known for a type whose walks meet no sub-objects, from the index by id of its category.
  bool BearsEachIdOnce(EntityType type) const override;
  HandleRead Create(EntityType type, std::string_view keyword, std::string_view name,
                    uint32_t id) override;
  void Remove(HandleRead entity) override;

  const std::string& GetKeyword(HandleRead entity) const override;
  uint32_t GetId(HandleRead entity) const override;
  bool SetId(HandleRead entity, uint32_t id) override;
  /// The title, else the attribute "TITLE", else "titlestr", which a frame's card writes in place
  /// of its title, else "displayname".
  std::string_view ViewName(HandleRead entity, std::string& scratch) const override;
  bool SetName(HandleRead entity, std::string_view name) override;
  uint32_t GetIncludeId(HandleRead entity) const override;
  bool SetInclude(HandleRead entity, HandleRead include) override;

  bool GetValue(HandleRead entity, const AttributeKey& key, sdiValue& value) const override;
  bool SetValue(HandleRead entity, const AttributeKey& key, const sdiValue& value) override;
  bool Declares(HandleRead entity, const AttributeKey& key, ValueType type) const override;
  std::vector<AttributeKey> GetAttributeKeys(HandleRead entity) const override;
  ParameterLink GetParameter(HandleRead entity, const AttributeKey& key) const override;
  bool SetParameter(HandleRead entity, const AttributeKey& key, const ParameterLink& link) override;

  NOXPreObject* GetInstance(HandleRead entity) const override { return entity.As<NOXPreObject>(); }
  const KdDescriptor_t* GetDescriptor(HandleRead entity) const override;

  /// `category` must be a kernel type.
  InstanceList& ListOf(uint32_t category) const;
  /// Files a sub-object of an instance of `parent_category` in a list of its own as well.
  void FileSubobject(uint32_t category, PreObjectPtr subobject, uint32_t parent_category);
  void ForgetIndexes();

 private:
  struct Category;
  struct Findings;

  Category& CategoryOf(uint32_t category) const;
  Findings& FindingsOf(EntityType type) const;
  HandleRead FindInWalk(EntityType type, uint32_t id) const;
  bool IsSubobjectType(EntityType type) const;
  /// Calls `visit` with each list from which the entity can be reached.
  template <typename Visitor>
  void ForEachListOf(HandleRead entity, Visitor visit);

  ModelViewPO& view_;
  KeywordTable& table_;
  std::set<EntityType> nested_types_;
  /// By kernel type; each is made on first use.
  mutable std::vector<std::unique_ptr<Category>> categories_;
  /// What the view creates of one keyword: a new instance reserves the table sizes that the last
  /// reached, and lies next to the others in the slab.
  struct Created {
    std::weak_ptr<NOXPreObject> last;
    InstanceSlab slab;
  };
  /// By the keyword's symbol.
  boost::unordered_flat_map<const std::string*, Created> created_;
};

}  // namespace quarion::sdi
