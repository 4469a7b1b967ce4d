#pragma once

#include <cstdint>
#include <string_view>

#include "descriptor/model/descriptor.hpp"
#include "reader/instance/pre_object.hpp"

namespace quarion {

/// The attributes of a descriptor that a model is asked for, in three arrangements.
struct AttributeSelection {
  AttributeSelection() = default;
  explicit AttributeSelection(const KdDescriptor_t& descriptor)
      : tables(descriptor.getIKeywordTables(kAllDomains)),
        list(tables.Flattened()),
        set(list.begin(), list.end()) {}

  IKeywordTables tables;
  IKeywordList list;
  IKeywordSet set;
};

/// What a writer asks of the model around the keyword that it writes. The model stands on one
/// object at a time, whose values it hands out as a keyword instance.
class WriterModel {
 public:
  /// Of `Fill`: the current object, with a selection made for this one call.
  static constexpr int kFillOnce = -1;

  virtual ~WriterModel() = default;

  // ---- The current object

  /// Saved states nest.
  virtual void SaveState() = 0;
  virtual void RestoreState() = 0;
  virtual int GetCurrentType() const = 0;

  /// Moves to what a reference of the current object names; `element` is -1 outside an array.
  /// False when there is no such object.
  virtual bool MoveTo(std::string_view type_name, const ObjectRef& reference, int element) = 0;

  /// Announces the attributes of the fills to come.
  virtual void Select(const KdDescriptor_t& descriptor, const AttributeSelection& attributes) = 0;
  /// Gives `instance` the values of the current object. A positive `mode` is the model's own.
  virtual void Fill(NOXPreObject& instance, const KdDescriptor_t& descriptor,
                    const AttributeSelection& attributes, int mode) = 0;

  // ---- For ASSIGN cards

  /// Which value of which entity is wanted, and where it is to go.
  struct ValueRequest {
    std::string_view target;
    std::string_view value_name;
    /// The attribute that refers to the entity; when empty, the entity is that of `type`.
    std::string_view reference = {};
    int type = 0;
    int row = -1;
    int column = -1;
  };
  virtual void CopyEntityValue(NOXPreObject& instance, const KdDescriptor_t& descriptor,
                               const ValueRequest& request) = 0;
  virtual int GetTypeCode(std::string_view literal) const = 0;
  virtual std::uint32_t LookUp(int first, int second, std::uint32_t key) const = 0;
  virtual std::uint32_t GetNextFreeId() = 0;
  virtual int GetFormatType() const = 0;
  /// The value of an expression in square brackets.
  virtual double Evaluate(std::string_view expression) = 0;
};

/// The context of a write.
class NOXIModelScanner {
 public:
  virtual ~NOXIModelScanner() = default;

  /// Null when keywords are written on their own, and so without their sub-objects.
  virtual WriterModel* GetModel() const = 0;
};

}  // namespace quarion
