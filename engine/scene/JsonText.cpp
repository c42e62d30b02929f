/*
 * Parses JSON text with a nesting limit and reports failures as a reason with line and column. The
 * library's SAX parser drives BoundedDom, which counts open containers and forwards the events to
 * the library's DOM builder. When the limit stops the parse, the text is scanned again to find the
 * place, because the start events carry no position. Both public parsers share one template and
 * differ in the JSON type they build.
 */
#include "engine/scene/JsonText.h"

namespace eng {

namespace {

// Builds the document like the library's own parser, and stops at the first container past
// the depth limit.
template <class J>
class BoundedDom {
 public:
  using number_integer_t = typename J::number_integer_t;
  using number_unsigned_t = typename J::number_unsigned_t;
  using number_float_t = typename J::number_float_t;
  using string_t = typename J::string_t;
  using binary_t = typename J::binary_t;

  BoundedDom(J& result, int maxDepth) : dom_(result, false), maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) { return dom_.number_float(v, s); }
  bool string(string_t& v) { return dom_.string(v); }
  bool binary(binary_t& v) { return dom_.binary(v); }
  bool key(string_t& v) { return dom_.key(v); }
  // Enter runs first, so the container past the limit is not created; returning false makes the
  // parser stop.
  bool start_object(std::size_t n) { return Enter() && dom_.start_object(n); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return Enter() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  // Stores the position and reason for Parse to read after sax_parse has returned false.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    errorByte = position;
    reason = JsonLibraryReason(e);
    return false;
  }

  bool tooDeep = false;
  std::size_t errorByte = 0;
  std::string reason;

 private:
  bool Enter() {
    // With a limit of 2, the third bracket of "[[[" raises the count to 3 and is refused.
    if (++depth_ <= maxDepth_) return true;
    tooDeep = true;
    return false;
  }
  nlohmann::detail::json_sax_dom_parser<J> dom_;
  int depth_ = 0;
  int maxDepth_;
};

// Where the nesting first passes the limit: brackets outside strings and comments.
std::size_t FirstTooDeep(std::string_view text, bool comments, int maxDepth) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // A backslash skips the character after it, so an escaped quote does not end the string and
      // brackets inside strings are not counted.
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (comments && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (comments && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      // Lands on the closing slash, and the loop's own increment steps past it. An unclosed
      // comment ends the scan.
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

template <class J>
std::optional<J> Parse(std::string_view text, bool comments, JsonTextError& error, int maxDepth) {
  J result;
  BoundedDom<J> handler(result, maxDepth);
  bool ok = false;
  try {
    // The first flag makes the parse strict: text left over after the value is an error.
    ok = J::sax_parse(text.begin(), text.end(), &handler, nlohmann::json::input_format_t::json,
                      true, comments);
  } catch (const std::exception& e) {  // the library's own checks (e.g. sizes) and bad_alloc
    error = {0, 0, JsonLibraryReason(e)};
    return std::nullopt;
  }
  if (ok) return result;
  std::size_t byte = handler.errorByte;
  if (handler.tooDeep) {
    // FirstTooDeep counts from 0; the added 1 matches the library's positions, which the
    // conversion below lowers by one.
    byte = FirstTooDeep(text, comments, maxDepth) + 1;
    handler.reason = "nested more than " + std::to_string(maxDepth) + " levels deep";
  }
  error.reason = handler.reason.empty() ? "not JSON" : handler.reason;
  // The library counts positions from 1 past the offending byte.
  LineColumnOf(text, byte == 0 ? 0 : byte - 1, error.line, error.column);
  return std::nullopt;
}

}  // namespace

std::string JsonTextError::Where() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

void LineColumnOf(std::string_view text, std::size_t byte, std::size_t& line, std::size_t& column) {
  line = 1;
  column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

std::string JsonLibraryReason(const std::exception& e) {
  std::string why = e.what();
  if (why.rfind("[json.exception.", 0) == 0)
    if (auto close = why.find("] "); close != std::string::npos) why = why.substr(close + 2);
  // "parse error at line 1, column 5: syntax error while parsing value - invalid literal; ..."
  if (why.rfind("parse error", 0) == 0)
    if (auto colon = why.find(": "); colon != std::string::npos) why = why.substr(colon + 2);
  return why;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, bool comments,
                                            JsonTextError& error, int maxDepth) {
  return Parse<nlohmann::json>(text, comments, error, maxDepth);
}

std::optional<nlohmann::ordered_json> ParseOrderedJsonText(std::string_view text, bool comments,
                                                           JsonTextError& error, int maxDepth) {
  return Parse<nlohmann::ordered_json>(text, comments, error, maxDepth);
}

}  // namespace eng
