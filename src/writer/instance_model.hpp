#pragma once

#include <vector>

#include "writer/writer_model.hpp"

namespace quarion {

/// A model of one written keyword instance: it stands on the instance, and moves to the
/// sub-objects that the instance holds, whose values are their own. The instance is borrowed and
/// must not change while the model lives.
///
/// A reference that names no sub-object of the current object is looked up by `FindEntity`, which
/// a model over a whole view overrides. The block format asks for nothing further, so the
/// questions of ASSIGN cards get the neutral answers that a write without a model gives.
class InstanceModel : public WriterModel {
 public:
  explicit InstanceModel(const NOXPreObject& instance) : current_(&instance) {}

  void SaveState() override { saved_.push_back(current_); }
  void RestoreState() override;
  /// 0 when the model stands on nothing.
  int GetCurrentType() const override;
  /// On failure the model stands on nothing, and fills give no values.
  bool MoveTo(std::string_view type_name, const ObjectRef& reference, int element) override;
  void Select(const KdDescriptor_t&, const AttributeSelection&) override {}
  /// All the values of the current object, its title and id, its parameter references and its
  /// own sub-objects.
  void Fill(NOXPreObject& instance, const KdDescriptor_t& descriptor,
            const AttributeSelection& attributes, int mode) override;

  void CopyEntityValue(NOXPreObject&, const KdDescriptor_t&, const ValueRequest&) override {}
  int GetTypeCode(std::string_view literal) const override;
  std::uint32_t LookUp(int, int, std::uint32_t) const override { return 0; }
  std::uint32_t GetNextFreeId() override { return 0; }
  int GetFormatType() const override { return 0; }
  double Evaluate(std::string_view) override { return 0; }

 protected:
  /// An entity outside the current object; null when there is none.
  virtual const NOXPreObject* FindEntity(std::string_view /*type_name*/,
                                         const ObjectRef& /*reference*/) const {
    return nullptr;
  }

 private:
  const NOXPreObject* current_;
  std::vector<const NOXPreObject*> saved_;
};

}  // namespace quarion
