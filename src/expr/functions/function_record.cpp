#include "expr/functions/function_record.hpp"

namespace quarion {

ValuePtr CallFunction(const FunctionRecord& record, FunctionArgs& args) {
  try {
    return record.backend ? record.backend->Call(record, args) : record.function(args);
  } catch (const FunctionFailure& failure) {
    SetFunctionError(failure.what());
    return nullptr;
  }
}

}  // namespace quarion
