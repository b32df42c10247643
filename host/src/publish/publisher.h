// Publishing a site to the person's web host over SFTP or FTP with TLS, with
// libcurl, on a thread of its own. One publish (or connection test) runs at a
// time; the page polls its progress and may cancel it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/publish_plan.h"

namespace tavelune::publish {

struct Job {
  PublishPlace place;
  std::string secret;       // password, or the key file's passphrase; may be empty
  bool useKeyring = false;  // no secret given: look for a kept one
  bool keepSecret = false;  // keep the secret in the keyring once the server took it
  bool forgetSecret = false;
  bool testOnly = false;                               // connect, look at the folder and try a write, upload nothing
  std::string trust;                                   // a fingerprint the person accepted for this server
  std::shared_ptr<const std::vector<SiteFile>> files;  // the site, exactly as the export writes it
  std::string dataFolder;                              // remembered host keys, certificates and journals
  std::uint64_t pace = 0;  // bytes per second at most (0: no limit); the test build slows uploads
};

// What the page shows. `problem` names what went wrong, in words of its own
// the page turns into sentences; `fingerprint` goes with the host key and
// certificate problems.
struct Progress {
  std::string state = "idle";  // idle, working, done, failed, cancelled
  std::string phase;           // connecting, comparing, uploading, removing
  std::string problem;
  std::string detail;  // the library's own words, for the curious; never a secret
  std::string fingerprint;
  std::uint64_t filesDone = 0, filesTotal = 0, bytesDone = 0, bytesTotal = 0;
  std::uint64_t uploaded = 0, removed = 0;
  std::string secretKept;  // "", "kept", "forgotten" or "not-kept" (no keyring)
};

class Publisher {
 public:
  ~Publisher();
  // False when a job is still running.
  bool start(Job job);
  void cancel() { cancel_ = true; }
  Progress progress();

  // Internal: the worker's updates.
  void update(const std::function<void(Progress&)>& change);
  bool cancelled() const { return cancel_; }

 private:
  std::mutex mutex_;
  Progress progress_;
  std::thread worker_;
  std::atomic<bool> running_{false};
  std::atomic<bool> cancel_{false};
};

}  // namespace tavelune::publish
