#pragma once

#include <string>
#include <utility>

#include "convert/core/conversion_log.hpp"
#include "convert/core/field_census.hpp"
#include "convert/core/group_usage_query.hpp"
#include "runtime/messages/reader_messages.hpp"

namespace quarion::sdiD2Q {

/// Converts an LS-DYNA model into a block model, which may hold entities already.
class DynaToQrn {
 public:
  /// Borrows the views and the message list, which may be null. The run is named after `deck_name`.
  DynaToQrn(sdi::ModelViewRead* source, sdi::ModelViewEdit* target, std::string_view deck_name,
            zwReaderMessageList* messages);

  /// Does nothing without a source or a target. Throws `QE_Error_t` when the rule file cannot be
  /// read. It observes the source's selections itself, and leaves the target's current include as
  /// it was.
  void Convert();

  const ConversionLog& GetConversionLog() const { return log_; }
  /// For a caller that makes more of the deck once it is converted, and logs what.
  ConversionLog& GetConversionLog() { return log_; }

  /// Writes ConversionMessage_RUN.txt into the current directory; false when it cannot.
  bool WriteConversionReport(const ConversionLog& log) const;

  bool skip_nodes = false;
  /// The node pass lets the deck's view read its nodes' positions from the target's nodes: with
  /// this, the view takes them back as the conversion ends, so that the target may go first and
  /// the deck be converted again. An entry point that drops the deck while the target lives
  /// leaves it off, which spares the copy (Conversion::gives_positions_back).
  bool gives_positions_back = true;
  /// Keeps the deck's parameters: converts them, and links each value that one gave to it. The
  /// entry points leave it off, and the block model holds the values alone.
  bool convert_parameters = false;
  /// Gives the model a /BEGIN of the deck's units. Off where the model keeps one of its own, as
  /// a block deck that includes the deck does: the caller then puts the values into its units.
  bool makes_begin = true;
  /// The run name that the /RUN cards it makes take, where the model has one of its own, as a
  /// block deck's /BEGIN gives it; empty for the deck's name. The report keeps the deck's name.
  std::string model_run_name;
  /// Gives each sub-model the id offsets of its *INCLUDE_TRANSFORM.
  bool apply_include_offsets = false;
  /// Has the block sets rewritten into groups and surfaces after all other passes. The entry
  /// points leave it off.
  bool convert_sets_to_groups = false;
  /// Consulted by that step; borrowed, and may be null.
  GroupUsageQuery* group_usage = nullptr;
  /// The fields that the last conversion told as not converted at its end: given by the deck on a
  /// converted or used keyword instance, and read by no pass.
  const std::vector<UnreadField>& GetUnreadFields() const { return unread_fields_; }
  /// How many keyword instances the last conversion told as not converted, whole or as made
  /// nothing in the model.
  size_t GetUnconvertedCount() const { return unconverted_count_; }
  /// Keeps, for `IsWithoutEffect`, the fields that the converters find without effect: a few for
  /// each material, which a checker of the converters asks for and the entry points do not.
  bool keeps_fields_without_effect = false;
  /// Whether a converter of the last conversion found the entity's field without effect as the
  /// entity stands: a value that another supersedes, a parameter of a form it does not have.
  /// Always false unless `keeps_fields_without_effect`.
  bool IsWithoutEffect(sdi::HandleRead entity, std::string_view field) const;
  /// The name that the run takes: `model_run_name`, or the deck's file name without its last
  /// extension.
  const std::string& RunName() const { return model_run_name.empty() ? run_name_ : model_run_name; }

 private:
  sdi::ModelViewRead* source_;
  sdi::ModelViewEdit* target_;
  std::string deck_file_;
  std::string run_name_;
  zwReaderMessageList* messages_;
  ConversionLog log_;
  std::vector<UnreadField> unread_fields_;
  size_t unconverted_count_ = 0;
  FieldsWithoutEffect without_effect_;
};

}  // namespace quarion::sdiD2Q
