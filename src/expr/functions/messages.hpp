#pragma once

// Texts for the user from functions, templates, script bridges and result readers.

#include <string>

#include "quarion/math_function.hpp"

namespace quarion {

enum class ReportLevel { kError = 0, kWarning = 1, kMessage = 2, kAnnotation = 3 };

// These go to the host's message callback, or without one to standard error.
void ReportError(const std::string& text);
void ReportWarning(const std::string& text);
void ReportMessage(const std::string& text);
void ReportAnnotation(const std::string& text);

bool HasMessageCallback();

/// Goes to the host's message callback only. False when there is none.
bool NotifyHost(ReportLevel level, const std::string& text);

/// Whether QA_TEST_MODE or STARTTIME is in the environment.
bool IsTestMode();

/// NotifyHost, but once for each text in the life of the process, and never in test mode.
void ReportMessageOnce(ReportLevel level, const std::string& text);

}  // namespace quarion
