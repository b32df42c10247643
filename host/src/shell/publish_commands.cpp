// The publishing commands: the page hands over the site's files one by one,
// starts the publish (or a connection test), polls its progress and may
// cancel it. The password arrives only with a start and goes no further than
// the server and, when the person wants it kept, the system's keyring.
#include "core/text.h"
#include "core/url.h"
#include "shell/app.h"

namespace tavelune::shell {
namespace {

Reply stageFile(App& app, const Request& request) {
  if (!request.rawBody) return Reply::reject("publish_stage expects the file's bytes.");
  auto header = request.header("x-name");
  std::string name = header ? percentDecode(*header) : "";
  if (!siteFileName(name) || name == kManifestName) return Reply::reject("Not a file name Tavelune publishes: " + name);
  for (SiteFile& file : app.publishFiles) {
    if (file.name == name) {
      file.data = request.body;
      return Reply::null();
    }
  }
  app.publishFiles.push_back({name, request.body});
  return Reply::null();
}

std::int64_t portArg(const Request& request) {
  auto it = request.args.find("port");
  if (it == request.args.end() || !it->is_number_integer()) throw ArgumentError{"publish_start needs a port."};
  return it->get<std::int64_t>();
}

bool flagArg(const Request& request, const char* name) {
  auto it = request.args.find(name);
  return it != request.args.end() && it->is_boolean() && it->get<bool>();
}

Reply startPublish(App& app, const Request& request) {
  PlaceResult read =
      readPlace(stringArg(request, "kind"), stringArg(request, "server"), portArg(request), stringArg(request, "user"),
                optionalStringArg(request, "folder").value_or(""), optionalStringArg(request, "keyFile").value_or(""));
  if (!read.place) return Reply::reject(read.problem);
  publish::Job job;
  job.place = *read.place;
  job.testOnly = flagArg(request, "test");
  if (!job.testOnly && app.publishFiles.empty()) return Reply::reject("There are no files to publish yet.");
  auto password = optionalStringArg(request, "password");
  job.secret = password.value_or("");
  job.useKeyring = !password;
  job.keepSecret = flagArg(request, "keep");
  job.forgetSecret = flagArg(request, "forget");
  job.trust = optionalStringArg(request, "trust").value_or("");
  job.files = std::make_shared<const std::vector<SiteFile>>(app.publishFiles);
  job.dataFolder = dataFolder();
  job.pace = app.publishPace;
  if (!app.publisher.start(std::move(job))) return Reply::reject("A publish is already running.");
  return Reply::null();
}

Json progressJson(const publish::Progress& p) {
  return {{"state", p.state},
          {"phase", p.phase},
          {"problem", p.problem},
          {"detail", p.detail},
          {"fingerprint", p.fingerprint},
          {"filesDone", p.filesDone},
          {"filesTotal", p.filesTotal},
          {"bytesDone", p.bytesDone},
          {"bytesTotal", p.bytesTotal},
          {"uploaded", p.uploaded},
          {"removed", p.removed},
          {"secretKept", p.secretKept}};
}

// The host's own file dialog for an SFTP key: it starts in ~/.ssh, where keys
// usually are. Only the key's path goes back; the host never reads the key
// here (the upload does, when it logs in).
void pickKeyFile(App& app, const Request& request, Respond respond) {
  std::string keys = std::string(g_get_home_dir()) + "/.ssh";
  chooseFile(app, request, "Choose your key file", keys, [respond](std::optional<std::string> path) {
    respond(path ? Reply::json(pathForPage(*path)) : Reply::null());
  });
}

}  // namespace

void addPublishCommands(App& app) {
  app.commands.add("publish_pick_key", [&app](const Request& r, Respond respond) { pickKeyFile(app, r, respond); });
  app.commands.addQuick("publish_clear", [&app](const Request&) {
    app.publishFiles.clear();
    return Reply::null();
  });
  app.commands.addQuick("publish_stage", [&app](const Request& r) { return stageFile(app, r); });
  app.commands.addQuick("publish_start", [&app](const Request& r) { return startPublish(app, r); });
  app.commands.addQuick("publish_status",
                        [&app](const Request&) { return Reply::json(progressJson(app.publisher.progress())); });
  app.commands.addQuick("publish_cancel", [&app](const Request&) {
    app.publisher.cancel();
    return Reply::null();
  });
}

}  // namespace tavelune::shell
