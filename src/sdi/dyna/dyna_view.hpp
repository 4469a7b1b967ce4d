#pragma once

#include <memory>
#include <string>

#include "sdi/views/model_view_fi.hpp"

namespace quarion {
struct DynaModel;
class RefusedRecords;
}

namespace quarion::sdi {

/// The entity types of the LS-DYNA elements.
namespace dyna_element {
inline constexpr EntityType kDiscrete = 381;
inline constexpr EntityType kBeam = 382;
inline constexpr EntityType kSeatbelt = 383;
inline constexpr EntityType kShell = 385;
inline constexpr EntityType kSolid = 390;
inline constexpr EntityType kThickShell = 391;
inline constexpr EntityType kPlotel = 395;
inline constexpr EntityType kSph = 396;
}  // namespace dyna_element

/// The view of an LS-DYNA model, which it owns. Ids are as the read left them, and entities are
/// served by id.
///
/// The record behind a handle is a `DynaNODE`, a `GeneralElement`, a `SubModel` ("*INCLUDE"), a
/// `Parameter`, a `TQAssembly` ("TQASSEM") or a keyword instance; a bulk path may read it directly.
class SDIModelViewDynakey final : public ModelViewFI {
 public:
  explicit SDIModelViewDynakey(std::unique_ptr<DynaModel> model);
  ~SDIModelViewDynakey() override;

  DynaModel& model() const { return *model_; }

  /// As the reader filed them: a keyword instance's place among all filed, from 1.
  uint32_t GetReadOrder(HandleRead entity) const override;
  /// One more than the count of the instances filed: the places of all of them as read.
  uint32_t GetReadOrderCount() const override;
  bool HasKeywordAfter(uint32_t place) const override;
  bool HoldsRefusedFields() const override;
  const RefusedRecords* GetRefusedRecords() const override;
  uint32_t GetFieldLine(HandleRead entity, std::string_view attribute, int row,
                        int column) const override;
  bool IsFieldLeftOut(HandleRead entity, std::string_view attribute) const override;
  int GetFieldPlace(HandleRead entity, std::string_view attribute, int row) const override;

 private:
  std::unique_ptr<DynaModel> model_;
};

/// Never null: after a read that failed, the view has what was read until then and its model is
/// not complete. The messages are added to GetDynaReaderMessages.
std::unique_ptr<SDIModelViewDynakey> BuildDynaModelView(const std::string& deck_path);

}  // namespace quarion::sdi
