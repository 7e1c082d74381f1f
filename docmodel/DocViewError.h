// The exception the document model and the import raise for misuse of a view or document.
#pragma once
#include <stdexcept>

class EDocViewError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
