/*
 * Holds the named commands and runs them for the bridge, turning unknown names and thrown errors
 * into rejections. Quick commands are wrapped so they share the callback form. The argument
 * readers check a JSON member's type and throw ArgumentError, which dispatch catches.
 * commandFromPath takes the command name from a request path.
 */
#include "core/commands.h"

#include <algorithm>
#include <cmath>

namespace tavelune {

std::optional<std::string> Request::header(const std::string& name) const {
  std::string lower;
  // The name is lowered in ASCII to match the stored header names, which are kept in lower case.
  for (char c : name) lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  auto it = headers.find(lower);
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

void CommandTable::add(const std::string& name, Command command) {
  commands_[name] = std::move(command);
}

void CommandTable::addQuick(const std::string& name, QuickCommand command) {
  // The wrapper calls respond exactly once with the quick command's return value.
  commands_[name] = [command = std::move(command)](const Request& request, Respond respond) {
    respond(command(request));
  };
}

void CommandTable::dispatch(const Request& request, Respond respond) const {
  auto it = commands_.find(request.command);
  if (it == commands_.end()) {
    respond(Reply::reject("Tavelune has no command called " + request.command + "."));
    return;
  }
  // Only exceptions thrown before the command returns are caught here; a callback that runs later
  // is outside this try.
  try {
    it->second(request, respond);
  } catch (const ArgumentError& e) {
    respond(Reply::reject(e.text));
  } catch (const std::exception& e) {
    // A command never takes the host down; the page gets the failure as text.
    respond(Reply::reject(request.command + " failed: " + e.what()));
  }
}

static const Json* member(const Request& request, const char* name) {
  // With a raw body or non-object arguments, every member counts as missing, so the readers report
  // a wrong argument.
  if (request.rawBody || !request.args.is_object()) return nullptr;
  auto it = request.args.find(name);
  return it == request.args.end() ? nullptr : &*it;
}

static ArgumentError wrongArgument(const Request& request, const char* name, const char* kind) {
  return {request.command + " needs " + kind + " argument called " + name + "."};
}

std::string stringArg(const Request& request, const char* name) {
  const Json* v = member(request, name);
  if (!v || !v->is_string()) throw wrongArgument(request, name, "a text");
  return v->get<std::string>();
}

bool boolArg(const Request& request, const char* name) {
  const Json* v = member(request, name);
  if (!v || !v->is_boolean()) throw wrongArgument(request, name, "a true-or-false");
  return v->get<bool>();
}

std::uint32_t roundArg(const Request& request, const char* name) {
  const Json* v = member(request, name);
  if (v && v->is_number_integer()) {
    // Unsigned values are capped at 2^40 before the signed conversion so none turns negative;
    // 5000000000 is then refused by the range check.
    std::int64_t n = v->is_number_unsigned()
                         ? std::int64_t(std::min<std::uint64_t>(v->get<std::uint64_t>(), 1ull << 40))
                         : v->get<std::int64_t>();
    if (n >= 0 && n <= 0xFFFFFFFFll) return static_cast<std::uint32_t>(n);
  }
  // A whole float is accepted: 3.0 gives 3, while 3.5 and -1.0 fall through to the error.
  if (v && v->is_number_float()) {
    double d = v->get<double>();
    if (d >= 0 && d <= 4294967295.0 && std::floor(d) == d) return static_cast<std::uint32_t>(d);
  }
  throw wrongArgument(request, name, "a whole-number");
}

std::optional<std::string> optionalStringArg(const Request& request, const char* name) {
  const Json* v = member(request, name);
  // A JSON null counts the same as an absent member.
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_string()) throw wrongArgument(request, name, "a text");
  return v->get<std::string>();
}

std::optional<std::string> commandFromPath(const std::string& path) {
  std::string prefix = kInvokePathPrefix;
  // The path must be longer than the prefix, so "/__invoke/" alone gives nothing. Only lower-case
  // letters and underscores pass: "child_dir" does, "Child" and "a/b" do not.
  if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::string name = path.substr(prefix.size());
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || c == '_')) return std::nullopt;
  return name;
}

}  // namespace tavelune
