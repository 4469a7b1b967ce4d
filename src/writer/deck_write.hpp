#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "descriptor/model/fwd.hpp"
#include "reader/instance/object_ref.hpp"
#include "reader/instance/parameter.hpp"
#include "reader/instance/pre_object.hpp"
#include "runtime/messages/instance_roll.hpp"
#include "runtime/messages/reader_messages.hpp"

namespace quarion {

/// The input units of a /BEGIN written into a deck; a deck has one.
struct BeginUnits {
  std::string text;
  /// In kilograms, metres and seconds; 0 for a unit that the units system does not know.
  std::array<double, 3> factors{};
};

/// The units of a /BEGIN from its mass, length and time units, each a unit's name or a factor.
BeginUnits BeginUnitsOf(const std::array<std::string_view, 3>& units);

/// Same text, or the same known factors.
bool AreSameUnits(const BeginUnits& first, const BeginUnits& second);

/// A deck of one file declares each parameter name once, where the model may declare it in several
/// sub-models. The first parameter of a name in the walk is written; there the name means that
/// one, so a field or an expression that means another parameter of the name is written as its
/// value. It points at the parameters it was given, which must outlive it.
class SharedParameterNames {
 public:
  /// In the order of the walk. A parameter that is not defined, or that a negation made, is none.
  void Add(const Parameter& parameter);

  /// The parameter written under the name of `parameter`, when that is another one; else null.
  const Parameter* WrittenInsteadOf(const Parameter& parameter) const;

  /// Whether the name, read in that sub-model of the written deck, may mean another parameter
  /// than the one that gave the value there.
  bool IsAmbiguous(std::string_view name, std::uint32_t scope) const;

  /// Whether the expression names a parameter that is ambiguous in that sub-model.
  bool NamesAmbiguous(std::string_view expression, std::uint32_t scope) const;

 private:
  std::map<std::string, const Parameter*, std::less<>> first_;
  std::set<std::string, std::less<>> shared_;
};

/// The parameter as the written deck gives it: an expression that would be read with another
/// parameter of a name it uses becomes its value.
Parameter WrittenParameter(const Parameter& parameter, const SharedParameterNames& names);

/// The instance as the written deck gives it: a field whose parameter the written deck would read
/// as another one holds its value. Null when the instance is written as it is.
PreObjectPtr WithoutAmbiguousParameters(const NOXPreObject& instance,
                                        const SharedParameterNames& names);

/// Where a card of the written model stands: its file, as messages name it, and its line; line 0
/// where there is no card.
struct ModelCard {
  std::string file;
  std::uint32_t line = 0;
};

/// An include of the written model: its id and name, and its card where the model holds it.
struct WrittenInclude {
  std::uint32_t id = 0;
  std::string name;
  std::optional<ModelCard> card;
  /// The include cards of the files that hold `card`'s, innermost first.
  std::vector<ModelCard> outer = {};
};

/// The entity that a deck is asked to write, and the model around it, as the caller reads them.
/// The write asks for each only when it needs it.
class WrittenEntity {
 public:
  virtual ~WrittenEntity() = default;

  /// The entity's keyword, as the context of its messages.
  virtual std::string Keyword() const = 0;
  /// How a message names it: its keyword, and its id where it has one.
  virtual std::string MessageName() const = 0;
  /// Its card, which its messages are told at.
  virtual ModelCard Card() const = 0;
  /// Of a /BEGIN: the units of the values that follow it.
  virtual BeginUnits InputUnits() const = 0;
  /// The include that holds the entity.
  virtual WrittenInclude Include() const = 0;

  /// Tells the models written into one deck apart: a host may read another deck while the file
  /// is open.
  virtual std::uint64_t ModelSerial() const = 0;
  /// The parameters of the model, in the order of the walk of the whole deck. Those given to it
  /// must outlive the model.
  virtual SharedParameterNames ParameterNames() const = 0;
  /// The keyword instance of what a written instance refers to outside itself; null for nodes,
  /// elements and the other records that are no keyword instances.
  virtual const NOXPreObject* FindEntity(std::string_view type_name,
                                         const ObjectRef& reference) const = 0;
  /// The ids of the nodes that the sub-model of that id holds, those of the sub-models within it
  /// included, as the deck writes them; none when the model has no such sub-model.
  virtual std::optional<std::vector<std::uint32_t>> NodesOfSubmodel(std::uint32_t id) const = 0;
  /// The names of the entities of the sub-model of that id, or of those within it, that stand
  /// where their coordinates put them, not where nodes do: skews and frames that are fixed, and
  /// boxes. A transformation of the sub-model moves them, one of its nodes does not.
  virtual std::vector<std::string> PlacedByCoordinatesIn(std::uint32_t /*id*/) const { return {}; }
  /// The transformations that move the entity with the sub-models that hold it and that move them
  /// without a group of nodes of their own (see `SubmodelMovedAlone`), in the order in which they
  /// apply: those of the innermost sub-model first, each sub-model's in the order of the deck.
  virtual std::vector<const NOXPreObject*> TransformsMovingIt() const { return {}; }
  /// An id above those of every group and set of the model.
  virtual std::uint32_t FreeGroupId() const = 0;
  /// The kind of the entity, the type code of its category: a deck gives its keywords kind by
  /// kind, in the order of these codes.
  virtual int Category() const = 0;
  /// The sub-models that the model's transformations move without a group of nodes of their own
  /// (see `SubmodelMovedAlone`), each once, in the order of the deck.
  virtual std::vector<std::uint32_t> SubmodelsMovedAlone() const = 0;
};

/// The sub-model that the instance moves, or otherwise refers to, where it names no group of nodes
/// in the same keyword; 0 when it names none.
std::uint32_t SubmodelMovedAlone(const NOXPreObject& instance, const KdDescriptor_t& descriptor);

struct FieldLoss;

/// One written deck, from its opening to its closing: the units of its /BEGIN and the parameter
/// names of the model it is written from, and the messages of what it cannot hold, told into the
/// list that each write is given (numbers below the list's id base).
class DeckWrite {
 public:
  /// Appends the keyword instance of the entity as the deck gives it, sub-objects included, and
  /// tells of each value that the deck cannot hold, and of each sub-model that the instance names,
  /// since the deck holds none. A transformation of a sub-model moves a group of the sub-model's
  /// nodes in its place, written before it, one group for each sub-model: the deck's nodes are
  /// where their sub-model's are, so that it moves them all the same. A deck has one /BEGIN, the
  /// first written:
  /// another is not written, and is told when its units differ, since the values that follow it
  /// are then not the model's.
  void WriteKeyword(std::FILE* file, NOXPreObject& instance, const KdDescriptor_t& descriptor,
                    const WrittenEntity& entity, zwReaderMessageList& messages);

  /// Appends the parameter as a /PARAMETER keyword. One whose name a parameter written before it
  /// took is not written, and is told.
  void WriteParameter(std::FILE* file, const Parameter& parameter, const WrittenEntity& entity,
                      zwReaderMessageList& messages);

  /// Null when these units are taken, the first; else the units of the deck.
  const BeginUnits* TakeBegin(BeginUnits units);

 private:
  /// False when the /BEGIN is not written.
  bool TakeBeginOf(const WrittenEntity& begin, zwReaderMessageList& messages);
  /// Tells that the title `loss` gives of the entity, written as `name` and `id`, is not written:
  /// once for the entities of the keyword whose cards hold no title, at the first, whose message
  /// names the others as they follow, each by its id and the copy of its file.
  void TellTitleNotWritten(const FieldLoss& loss, const WrittenEntity& entity,
                           const std::string& name, std::uint32_t id,
                           zwReaderMessageList& messages);
  /// The names of the entity's model, made once for each model that is written.
  const SharedParameterNames& NamesOf(const WrittenEntity& entity);
  /// The instance moving the group of its sub-model's nodes in place of the sub-model, which it
  /// then names no more; null when it names no sub-model, or names nodes of its own as well.
  PreObjectPtr MovingNodeGroup(std::FILE* file, const NOXPreObject& instance,
                               const KdDescriptor_t& descriptor, const WrittenEntity& entity);
  /// Writes the groups of the nodes of every sub-model that the model's transformations move, once
  /// for each model: with the groups of the model, so that the deck read back writes them where
  /// they stand, behind every group that the model holds.
  void WriteNodeGroups(std::FILE* file, const WrittenEntity& entity);
  /// The instance of a fixed skew or frame or a box of a transformed sub-model, placed where the
  /// sub-model's transformations put it, since the group of nodes that moves in the sub-model's
  /// place does not move it; null where none moves it, or where it cannot be moved (its name is
  /// then left out of `moved_`, and told with the transformation).
  PreObjectPtr MovedByItsSubmodel(const NOXPreObject& instance, const WrittenEntity& entity);
  /// Tells, once for each sub-model, the entities placed by coordinates that the transformation of
  /// the sub-model's group of nodes leaves where they stand, since the write could not move them.
  void TellPlacedByCoordinates(const NOXPreObject& instance, const KdDescriptor_t& descriptor,
                               const WrittenEntity& entity, zwReaderMessageList& messages);
  /// Starts the groups of another model.
  void TakeGroupsOf(const WrittenEntity& entity);
  /// The id of the group of the sub-model's nodes, which is written at the first call; 0 when
  /// the model has no such sub-model.
  std::uint32_t NodeGroupOf(std::FILE* file, std::uint32_t submodel_id,
                            const WrittenEntity& entity);

  std::optional<BeginUnits> units_;
  std::optional<SharedParameterNames> names_;
  /// The model whose parameters `names_` points at.
  std::uint64_t names_model_ = 0;
  /// By sub-model id, the groups of nodes written for the model `groups_model_`.
  std::map<std::uint32_t, std::uint32_t> node_groups_;
  /// The sub-models whose entities placed by coordinates were told, for the model `groups_model_`.
  std::set<std::uint32_t> placed_told_;
  /// The names of the entities placed by coordinates that the write moved with their sub-models,
  /// for the model `groups_model_`.
  std::set<std::string> moved_;
  /// Why the write left each of the others where it stands, by name.
  std::map<std::string, std::string> unmoved_;
  /// The message of the titles that no card of a keyword holds, by that keyword: the list and
  /// record that hold it, its own text and the text it shows, its title and the roll of those
  /// that follow it.
  struct UnwrittenTitles {
    const zwReaderMessageList* list = nullptr;
    std::size_t record = 0;
    std::string text;
    std::string shown;
    std::string title;
    InstanceRoll roll;
  };
  std::map<std::string, UnwrittenTitles, std::less<>> unwritten_titles_;
  std::uint32_t next_group_id_ = 0;
  std::uint64_t groups_model_ = 0;
  bool groups_written_ = false;
};

}  // namespace quarion
