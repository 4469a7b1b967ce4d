/*
 * Walks the references that one card attribute holds in the owner: for each element the model
 * moves to the object named, a fresh instance is filled from it, and the visitor gets the result.
 * The model's current object is shared state, so each pass saves it before moving and restores it
 * afterwards.
 */
#include "writer/subobjects.hpp"

#include "descriptor/kernel/kernel_queries.hpp"
#include "descriptor/model/type_map.hpp"
#include "reader/instance/attribute_functions.hpp"

namespace quarion {
namespace {

class SavedState {
 public:
  explicit SavedState(WriterModel& model) : model_(model) { model_.SaveState(); }
  ~SavedState() { model_.RestoreState(); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  WriterModel& model_;
};

}  // namespace

bool InstanceFiller::PrepareScanner(WriterModel* model, const KdDescriptor_t* descriptor,
                                    NOXPreObject* instance, int mode) {
  if (!model || !descriptor || !instance) return false;
  if (mode == 0) {
    announced_ = AttributeSelection(*descriptor);
    model->Select(*descriptor, announced_);
  } else if (mode == WriterModel::kFillOnce) {
    // A selection made for this call alone leaves `announced_` as it was, so no call with mode 0
    // has to come first.
    model->Fill(*instance, *descriptor, AttributeSelection(*descriptor), mode);
  } else {
    model->Fill(*instance, *descriptor, announced_, mode);
  }
  return true;
}

void ForEachSubobject(const Card& card, const WrittenKeyword& owner, int format_version,
                      const SubobjectVisitor& visit) {
  WriterModel* const model = owner.model();
  const Attribute& attribute = owner[card.subobjects().attribute];
  if (!model || attribute.value_type != ValueType::kObject) return;
  const std::string& keyword = card.subobjects().keyword;
  const KdDescriptor_t* descriptor = GetDescriptorOfKeyword(keyword);
  const FileFormat* format =
      descriptor ? descriptor->getFileFormatOrPrevious(format_version) : nullptr;
  if (!format) return;

  const int type = GetEntityTypeFromKeyword(keyword);
  // Such sub-objects exist only as parts of their owner, so the model need not know them by id.
  const bool is_part_of_owner = type == type_code::kSubobject;
  InstanceFiller source;
  for (int element = 0, count = owner.ElementCount(attribute); element < count; ++element) {
    const StoredValue value = owner.Value(attribute, element);
    const ObjectRef reference = IsSet(value) ? *std::get<const ObjectRef*>(value) : ObjectRef();

    // `MoveTo` resolves a reference of the current object, so the model must be back on the owner
    // before the next element. The destructor sees to that after the visitor has run.
    const SavedState saved(*model);
    const PreObjectPtr instance = CreatePreObject(keyword, keyword);
    instance->SetTypeCode(is_part_of_owner ? model->GetCurrentType() : type);
    const bool is_present = model->MoveTo(kdTypeName(attribute.object_type), reference,
                                          attribute.is_array() ? element : -1);
    // A reference is passed over only when it names a definite object that the model lacks: type 5
    // with id 12 not found is skipped, while the same type with id 0 is still visited.
    if (is_present || is_part_of_owner || type < 1 || reference.id() == 0) {
      source.PrepareScanner(model, descriptor, instance.get(), WriterModel::kFillOnce);
      visit(instance, *descriptor, *format);
    }
  }
}

}  // namespace quarion
