#pragma once

#include <string>
#include <vector>

namespace quarion::test {

/// The cards of an element keyword with one field given another value.
struct ElementChange {
  /// The field's name on the card; "NAME=VALUE" for a further value of a field.
  std::string field;
  std::string cards;
};

/// Element and node keywords are mesh records, which no descriptor describes, so the sensitivity
/// check cannot sample them from their cards: each is given here as a keyword line and its cards,
/// on the part, section and material that it fits. `cards` holds two instances: a first one of
/// the form's first id, and the one under test (id 7, or the node 13). Each change is the same
/// cards with one field of the instance under test given another value.
struct ElementSample {
  std::string keyword;
  /// The name of the setting: the kind of part the elements lie on, and what sets its path apart.
  std::string setting;
  /// The cards that the model gains for the setting: the part, its section and its material.
  std::string around;
  std::string cards;
  std::vector<ElementChange> changes;
};

/// Every sample, each field of each form changed to each of its other values.
std::vector<ElementSample> ElementSamples();

}  // namespace quarion::test
