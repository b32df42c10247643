// Publishing passwords in the system's keyring (the Secret Service, through
// libsecret), filed by kind, server, port and user. Nothing else ever holds them.
#pragma once

#include <optional>
#include <string>

#include "core/publish_plan.h"

namespace tavelune::publish {

// The kept password of a place, or nothing (none kept, or no keyring).
std::optional<std::string> keptSecret(const PublishPlace& place);
// True when the keyring took it.
bool keepSecret(const PublishPlace& place, const std::string& secret);
void forgetSecret(const PublishPlace& place);

}  // namespace tavelune::publish
