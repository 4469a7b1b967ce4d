#pragma once

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "convert/core/conversion.hpp"
#include "convert/driver/dyna_to_qrn.hpp"
#include "sdi/block/block_view.hpp"
#include "sdi/dyna/dyna_view.hpp"
#include "support/scratch_directory.hpp"

namespace quarion::test {

/// An LS-DYNA deck beside a block model. While it lives, any access to an attribute that its
/// descriptor lacks, or has with another type, fails the test unless the key is a `Maybe`.
class Model : sdi::AccessObserver {
 public:
  /// `cards` go between *KEYWORD and *END; `files` are written beside the deck, by name. Without
  /// the text of a block deck, the block model is empty.
  explicit Model(const std::string& cards, const std::map<std::string, std::string>& files = {},
                 const std::string& block_deck = {});

  /// Runs all passes. Fails the test if a reference then dangles, or an id occurs twice.
  Model& Convert();
  /// The same with a further deck, into the same block model.
  Model& ConvertAlso(const std::string& cards);
  /// The mapping report of the last conversion.
  std::string Report();
  /// For trying one operation by itself, or for reading the result.
  sdiD2Q::Conversion& conversion();

  sdiD2Q::Target Find(std::string_view keyword, uint32_t id) { return conversion().FindTarget(keyword, id); }
  std::vector<sdiD2Q::Target> All(std::string_view keyword);
  /// The first entity that the last conversion made from the LS-DYNA one; invalid if none.
  sdiD2Q::Target ConvertedFrom(std::string_view keyword, uint32_t id);
  /// The ids that the starter is given for the element's nodes.
  sdiD2Q::IdList NodesOf(std::string_view keyword, uint32_t id);
  /// Of the conversion, less their base.
  std::vector<uint32_t> MessageNumbers() const;

 private:
  void OnAccessFault(const sdi::AccessFault& fault) override;
  void ReadDeck(const std::string& cards);
  void CheckIdsAndReferences() const;

  ScratchDirectory directory_;
  std::unique_ptr<sdi::SDIModelViewDynakey> deck_;
  std::unique_ptr<sdi::SDIModelViewQuarionblk> model_;
  zwReaderMessageList messages_;
  std::unique_ptr<sdiD2Q::DynaToQrn> converter_;
  std::unique_ptr<sdiD2Q::Conversion> conversion_;
};

/// Matches an entity whose numbers, or the ids in its references, are these to nine digits.
testing::Matcher<const sdiD2Q::Fields&> HasValues(std::map<std::string, double> expected);

}  // namespace quarion::test
