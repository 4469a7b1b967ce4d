#pragma once

#include <boost/unordered/unordered_flat_map.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/instance/parameter.hpp"
#include "reader/parameters/number_evaluator.hpp"
#include "reader/parameters/parameter_store.hpp"
#include "runtime/messages/reader_messages.hpp"

namespace quarion {

/// The parameters of one model, and what the two formats share in evaluating them. What a name
/// means in a scope, and what becomes of an unknown one, is up to the format.
///
/// An expression is evaluated once, in the scope of whoever first needs its value. One that fails,
/// or lies on a cycle, is reported as an error through the host's message hook, with its cause, and
/// is 0 from then on; so is every expression that uses it.
class zwParameterEvalHandler : public ParameterSource {
 public:
  /// The scope from which only global names are seen.
  static constexpr uint32_t kNoScope = 0xFFFFFFFF;

  /// Where the reader stands.
  struct Place {
    uint32_t line_number = 0;
    std::string path{};
    /// The number of includes opened so far.
    uint32_t include_count = 0;
    /// Which copy of the file the reader is in, as `MessagePlace::copy` gives it.
    std::string copy{};
  };

  /// Tells the handler how to learn the place, which the records it makes or declares take as
  /// their own; may be empty.
  void SetPlaceSource(std::function<Place()> source) { place_ = std::move(source); }
  Place CurrentPlace() const { return place_ ? place_() : Place(); }
  /// Gives the record that place for its messages.
  void PlaceRecord(Parameter& record, std::string_view path, uint32_t line,
                   std::string_view copy = {});
  void PlaceRecordAtCurrentLine(Parameter& record);
  /// The record's own place, or the current one if it has none.
  Place PlaceOf(const Parameter& record) const;
  /// Sends a message to the host at the place of the record, if it has one.
  void SendAt(const Parameter& record, MessageLevel level, std::string_view text,
              std::string_view extra_text = {}) const;

  ParameterStore& store() { return store_; }
  const ParameterStore& store() const { return store_; }

  /// Nests a scope in another: a sub-model in a sub-model, an include in an include.
  void SetParentScope(uint32_t scope, uint32_t parent) { parents_[scope] = parent; }

  /// The record that `name` means in `scope`: of that scope, else of the scopes around it, else a
  /// global one. Null when there is none.
  Parameter* FindParameter(std::string_view name, uint32_t scope) const;

  /// The value of a numeric parameter or of the constant "pi". False, with `value` untouched, for
  /// an unknown name or a text; false with 0 when the parameter's expression fails just now.
  bool GetParameterValue(std::string_view name, double& value, uint32_t scope);

  /// Evaluates the record's expression if that is still to do. False when it fails just now.
  bool Evaluate(Parameter& record, uint32_t scope);

  /// The value of a field written "<expression>"; `text` is what follows the '<'. Unless it only
  /// names a parameter, a hidden one is made to carry it. `text` becomes the name of the carrying
  /// parameter, which receives `use` if that names an entity. A failure names the field as `field`
  /// gives it, the deck's name, or else by the attribute of `use`.
  double CreateExpressionParameter(std::string& text, bool integer, const ParameterUse& use,
                                   uint32_t scope, std::string_view field = {});

  /// Names, as the deck writes it, the field whose expression the record carries, for the message
  /// of its failure; the first name given stands.
  void NameFieldOf(const Parameter& record, std::string_view field);

  const Parameter* Resolve(std::string_view name, uint32_t include_id) override;

  /// Says that the whole deck has been seen. Until then `Resolve` leaves alone an expression that
  /// depends on an undeclared name; from then on it evaluates it, with the messages that follow.
  void EndDeclarations() { declarations_ended_ = true; }
  /// Says that more of the deck follows after all, as when a file is imported.
  void ResumeDeclarations() { declarations_ended_ = false; }

  /// After the read: evaluates the remaining expressions, reports the names that were never
  /// declared, carries out the write-backs that uses ask for, and tells the fields whose
  /// expressions failed.
  void FinishRead();

 protected:
  /// Set by a reader while it evaluates a field's expression (`evaluated_consequence`).
  std::string_view evaluated_consequence_;

  explicit zwParameterEvalHandler(ParameterStore::Names names) : store_(names) {}

  /// The record that `name` means in this very scope, or null.
  virtual Parameter* FindParameterInScope(std::string_view name, uint32_t scope) const = 0;
  virtual uint32_t ScopeOfInclude(uint32_t include_id) const = 0;
  /// The scope in which the record's expression is evaluated when no user asks for it.
  virtual uint32_t HomeScope(const Parameter& record) const = 0;
  /// The expression of `user` holds a name that is no parameter and nothing built in.
  virtual void OnUnresolvedName(const std::string& name, const Parameter& user) = 0;
  virtual void RecordParameterUse(const std::string& name, const Parameter& user,
                                  uint32_t scope) = 0;
  /// A record's expression as the engine is to read it: without references' "&", line feeds and
  /// what follows a carriage return, with "^" for "**" and "e" for the letter of a D exponent.
  virtual std::string EngineText(std::string_view expression) const;
  /// The letters that begin an exponent in the engine text of an expression; the engine itself
  /// reads what such a letter ends as the number before it.
  virtual std::string_view ExponentMarks() const { return "eE"; }

  /// The field, as the deck names it, whose expression is being evaluated; empty if the reader
  /// gave none.
  std::string_view evaluated_field() const { return evaluated_field_; }
  /// What becomes of the card of that field if the expression fails, as its message tells it
  /// behind the cause; empty where the reader says nothing of it.
  std::string_view evaluated_consequence() const { return evaluated_consequence_; }

  /// Notes that the expression of `user` names `record`.
  static void AddUseByParameter(Parameter* record, const Parameter& user, uint32_t attribute_id);

 private:
  void ReportCycle(Parameter& record, std::string_view name) const;
  /// The failure of a field's expression, to be told when the read has shown whose field it is.
  struct FieldFailure {
    Parameter* record;
    std::string cause;
    /// The field, if the reader named it.
    std::string field;
    /// What becomes of its card (`evaluated_consequence`).
    std::string_view consequence;
  };

  /// `told`: the cause has a message of its own, and the record only fails.
  void ReportFailure(Parameter& record, std::string_view cause, bool told = false);
  void ReportFieldFailure(const FieldFailure& failure) const;
  /// False, with the cause, when the name has no number to give; `told` when a message of the
  /// name's own tells the cause.
  bool BindReferencedName(const std::string& name, const Parameter& user, uint32_t scope,
                          std::string& cause, bool& told);
  bool StoreResult(Parameter& record, const std::string& expression, std::string& cause);
  bool DependsOnUndeclaredName(Parameter& record, uint32_t scope) const;
  Parameter& AddHiddenParameter(std::string expression, bool integer, uint32_t scope);
  void ReportPlaceholders();

  ParameterStore store_;
  std::function<Place()> place_;
  /// The files that records are placed in, and the copies of them, numbered from 1: a message
  /// told once the read has ended names the copy of a file that the deck reads more than once.
  struct PlacedFile {
    std::string path;
    std::string copy;
  };
  std::vector<PlacedFile> files_;
  boost::unordered_flat_map<uint32_t, uint32_t> parents_;
  NumberEvaluator evaluator_;
  std::vector<FieldFailure> field_failures_;
  /// The field whose expression is being evaluated, if the reader named it.
  std::string evaluated_field_;
  bool declarations_ended_ = false;
  bool read_finished_ = false;
};

}  // namespace quarion
