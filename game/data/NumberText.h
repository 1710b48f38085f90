#pragma once
#include <optional>
#include <string>
#include <string_view>

// Number texts of the master tables and of the stored record. Readers trim surrounding white
// space and take an optional sign; they answer none for anything else, out-of-range values and
// non-finite decimals included. Writers give invariant text that the readers read back exactly.
namespace NumberText {

std::optional<int> ParseWhole(std::string_view text);
std::optional<float> ParseDecimal(std::string_view text);
bool ParseBool(std::string_view text, bool* value);  // "true", "false", "1", "0"

// Shortest text that reads back to the same float: 2.5f gives "2.5", 2.0f gives "2".
std::string FormatDecimal(float value);
std::string FormatWhole(int value);

std::string_view Trim(std::string_view text);

}  // namespace NumberText
