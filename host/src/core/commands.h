// The command table: named host commands called by the page through the bridge.
// A command receives its caller's window label and either JSON arguments or a
// raw byte body with request headers, and answers JSON, raw bytes or a
// rejection text. Commands may answer later (dialogs), so they get a callback.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tavelune {

using Json = nlohmann::ordered_json;

struct Request {
  std::string command;
  std::string window;    // label of the calling window ("main")
  bool rawBody = false;  // true: `body` holds bytes; false: `args` holds JSON
  Json args = Json::object();
  std::string body;
  std::map<std::string, std::string> headers;  // names in lower case

  std::optional<std::string> header(const std::string& name) const;
};

struct Reply {
  enum class Kind { Json, Bytes, Rejection };
  Kind kind = Kind::Json;
  Json value;        // Kind::Json
  std::string data;  // Kind::Bytes: the bytes; Kind::Rejection: the text

  static Reply json(Json v) { return {Kind::Json, std::move(v), {}}; }
  static Reply null() { return {Kind::Json, nullptr, {}}; }
  static Reply bytes(std::string b) { return {Kind::Bytes, nullptr, std::move(b)}; }
  static Reply reject(std::string text) { return {Kind::Rejection, nullptr, std::move(text)}; }
};

using Respond = std::function<void(Reply)>;
using Command = std::function<void(const Request&, Respond)>;
// Most commands answer at once; they are written as plain functions.
using QuickCommand = std::function<Reply(const Request&)>;

class CommandTable {
 public:
  void add(const std::string& name, Command command);
  void addQuick(const std::string& name, QuickCommand command);
  bool has(const std::string& name) const { return commands_.count(name) != 0; }
  // Runs the named command; an unknown name is rejected.
  void dispatch(const Request& request, Respond respond) const;

 private:
  std::map<std::string, Command> commands_;
};

// Argument readers. They throw ArgumentError with a plain sentence when an
// argument is missing or of the wrong type; dispatch turns that into a rejection.
struct ArgumentError {
  std::string text;
};
std::string stringArg(const Request& request, const char* name);
bool boolArg(const Request& request, const char* name);
std::uint32_t roundArg(const Request& request, const char* name);
std::optional<std::string> optionalStringArg(const Request& request, const char* name);

// The reserved path of the app's origin through which the bridge calls commands:
// "/__invoke/<command>". Returns the command name, or nothing for other paths.
std::optional<std::string> commandFromPath(const std::string& path);
inline constexpr const char* kInvokePathPrefix = "/__invoke/";

}  // namespace tavelune
