#pragma once

#include <functional>

#include "writer/written_keyword.hpp"

namespace quarion {

/// Has a model fill keyword instances.
class InstanceFiller {
 public:
  /// Mode 0 announces the descriptor's attributes to the model. `WriterModel::kFillOnce` fills the
  /// instance with all of them, any other mode with those announced last. False when one of the
  /// three is null.
  bool PrepareScanner(WriterModel* model, const KdDescriptor_t* descriptor, NOXPreObject* instance,
                      int mode);

 private:
  AttributeSelection announced_;
};

/// A filled instance of one sub-object, its descriptor and its cards.
using SubobjectVisitor =
    std::function<void(const PreObjectPtr&, const KdDescriptor_t&, const FileFormat&)>;

/// Visits what a SUBOBJECTS card refers to, with the model standing on each in turn. Nothing
/// without a model, or when the card's keyword has no descriptor or no cards for the version.
void ForEachSubobject(const Card& card, const WrittenKeyword& owner, int format_version,
                      const SubobjectVisitor& visit);

}  // namespace quarion
