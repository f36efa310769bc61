/*
 * Builds the what() text from file, offset and problem, and keeps each part separately.
 */
#include "tables/CfgError.h"

namespace cfgs {

// The base is initialised first, so the message copies file before the move.
CfgError::CfgError(std::string file, size_t offset, const std::string& problem)
    : std::runtime_error(file + ": byte " + std::to_string(offset) + ": " + problem),
      _file(std::move(file)),
      _offset(offset),
      _problem(problem) {}

}  // namespace cfgs
