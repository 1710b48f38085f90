#pragma once
#include <stdexcept>
#include <string>

// The one error of the data layer. Thrown when a master table, a stored record or a data rule
// meets data it cannot use; the message names what is wrong and where:
//   tables:  "<file> line <n>, field <f> (<column name>): <problem>", f counting cells from 1
//   records: "stored <type>: Base64: ..." or "stored <type>: XML: <element path>: ..."
// Nothing that throws it has changed the stored progress: a failed load never repairs, resets or
// overwrites the stored value, and a failed save leaves the previous value in place.
class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& message) : std::runtime_error(message) {}
};
