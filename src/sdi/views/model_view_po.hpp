#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdi/model_view.hpp"
#include "sdi/views/type_mapper.hpp"

namespace quarion {
class CFGKernel;
class KeywordTable;
}  // namespace quarion

namespace quarion::sdi {

class KeywordSchemas;
class TSDIEntityDataPO;

/// The order in which a view serves its entities. Those that tie stay in the order of reading.
enum class OrderMode {
  /// Keyword instances without an id come last.
  kById = 1,
  kByIncludeThenId = 2,
};

/// The part of a model view that is the same for both formats: entity types, descriptors, and the
/// keyword instances. A concrete view sets `types_` and adds the data of its other categories.
class ModelViewPO : public ModelViewRead {
 public:
  /// The table and the kernel must outlive every use of the view; the constructor and destructor
  /// touch neither. A null kernel means the current one. Walks and look-ups of the
  /// `nested_keywords` take in the sub-objects that have them, beside the main instances.
  ModelViewPO(TypeMapping mapping, KeywordTable& table, const CFGKernel* kernel,
              OrderMode order_mode = OrderMode::kById,
              std::span<const std::string_view> nested_keywords = {});
  ~ModelViewPO() override;

  EntityType GetEntityType(std::string_view keyword) const final;
  const std::string& GetKeyword(EntityType type) const final { return mapper_.GetKeyword(type); }
  EntityType GetMaxEntityType() const final { return mapper_.GetMaxType(); }
  uint32_t GetTypeCategory(EntityType type) const final { return mapper_.GetKernelType(type); }
  SDIEntityData* GetEntityData(EntityType type) const final;

  /// The entity of a sub-object keyword goes to the parent that has the id, which must be given.
  bool CreateEntity(HandleEdit& out, std::string_view keyword, std::string_view name = {},
                    uint32_t id = 0) override;
  /// Makes a sub-object of the kind that the parent's attribute refers to, and has the attribute
  /// refer to it. Id 0 means the parent's. Null when the attribute names no kind.
  HandleEdit CreateSubobjectEntity(HandleRead parent, std::string_view attribute,
                                   std::string_view keyword, std::string_view name, uint32_t id);

  const SDITypeMapper& mapper() const { return mapper_; }
  const CFGKernel* kernel() const { return kernel_; }
  OrderMode order_mode() const { return order_mode_; }

  // ---- Descriptors; each is null when there is none.

  const KdDescriptor_t* GetDescriptor(std::string_view kernel_keyword) const;
  const KdDescriptor_t* GetDescriptorOfInputKeyword(std::string_view keyword) const;
  /// An instance that has only an input keyword is given its kernel keyword on the way.
  const KdDescriptor_t* GetPreObjectDescriptor(const NOXPreObject& instance) const;

  struct MappedKeyword {
    std::string kernel_keyword;
    const KdDescriptor_t* descriptor = nullptr;
  };
  /// What the format's reader would make of a keyword; by default nothing. The answer for an
  /// instance's keyword is asked for once and remembered.
  virtual MappedKeyword MapInputKeyword(std::string_view /*keyword*/) const { return {}; }

  /// The keywords of a category that come last, as read, when the order is by include.
  virtual std::span<const std::string_view> GetAdditionalKeywords(uint32_t /*category*/) const {
    return {};
  }

  // ---- Keyword instances

  /// All of one category that have not been removed, in the view's order.
  std::vector<NOXPreObject*> GetInstances(uint32_t category) const;
  /// The first of a category with that id, whatever its keyword; or null.
  NOXPreObject* FindInTable(uint32_t category, uint32_t id) const;
  /// To be called after instances were changed behind the view's back, as an offset pass does.
  void InstancesChanged();

  KeywordSchemas& schemas() const { return *schemas_; }

 protected:
  /// Has `data` serve a category in place of the keyword instances. That of `type_code::kNode`
  /// must be an `SDINodeData`, that of `type_code::kElement` an `SDIElementData`.
  void SetEntityData(uint32_t category, std::unique_ptr<SDIEntityData> data);

 private:
  struct TypeCache;
  struct RecentTypes;

  SDITypeMapper mapper_;
  const CFGKernel* kernel_;
  OrderMode order_mode_;
  std::unique_ptr<TypeCache> type_cache_;
  std::unique_ptr<RecentTypes> recent_types_;
  std::unique_ptr<KeywordSchemas> schemas_;
  std::unique_ptr<TSDIEntityDataPO> instances_;
  /// By category; null where the keyword instances serve.
  std::vector<std::unique_ptr<SDIEntityData>> record_data_;
};

}  // namespace quarion::sdi
