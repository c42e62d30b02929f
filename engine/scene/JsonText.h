#pragma once
// Every JSON document the game reads (content, saved lists, input scripts) goes through here:
// nesting is bounded so hostile text cannot overflow the stack later (copies, dumps and the
// object builder recurse), and every failure the JSON library can raise comes back as one
// reason with its line and column instead of an exception.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Arrays and objects nested deeper than this are refused. Built-in content nests 17 levels.
constexpr int kJsonMaxDepth = 256;

struct JsonTextError {
  std::size_t line = 0, column = 0;  // from 1; 0 when the text was never reached
  std::string reason;
  std::string Where() const;  // "line L, column C"
};

// Parses `text`. Comments (// and /* */) are accepted when `comments` is set. Never throws.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, bool comments,
                                            JsonTextError& error, int maxDepth = kJsonMaxDepth);
std::optional<nlohmann::ordered_json> ParseOrderedJsonText(std::string_view text, bool comments,
                                                           JsonTextError& error,
                                                           int maxDepth = kJsonMaxDepth);

// Line and column (from 1) of a byte offset into `text`.
void LineColumnOf(std::string_view text, std::size_t byte, std::size_t& line, std::size_t& column);

// The JSON library's message without its "[json.exception.xxx.NNN]" prefix.
std::string JsonLibraryReason(const std::exception& e);

}  // namespace eng
