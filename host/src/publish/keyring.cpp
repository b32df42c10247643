/*
 * Stores, looks up and clears publishing secrets in the Secret Service through libsecret's
 * blocking calls, all under one schema of five string attributes taken from a PublishPlace. Every
 * call passes the same attribute list through PLACE_ATTRIBUTES, so a lookup or clear finds what a
 * store for the same place filed. Errors are freed and never passed on: a failed lookup gives
 * nothing, a failed store gives false, and a failed clear is silent.
 */
#include "publish/keyring.h"

#include <libsecret/secret.h>

namespace tavelune::publish {
namespace {

// A function-local static, so one schema object lives for the whole program; the entry with a null
// name ends the attribute list, and the trailing zeros and nulls fill the struct's remaining
// fields.
const SecretSchema* schema() {
  static const SecretSchema value = {"org.tavelune.Tavelune.Publish",
                                     SECRET_SCHEMA_NONE,
                                     {{"kind", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      {"port", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                     0,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};
  return &value;
}

}  // namespace

// The key file takes part in the filing: a key's passphrase and a password
// of the same account are different secrets.
#define PLACE_ATTRIBUTES(place)                                                                                 \
  "kind", (place).kind.c_str(), "server", (place).server.c_str(), "port", std::to_string((place).port).c_str(), \
      "user", (place).user.c_str(), "key", (place).keyFile.c_str()

// Any error, such as no keyring running, is dropped, so it reads the same as no match. The string
// is copied out before libsecret's buffer is released with its own free call.
std::optional<std::string> keptSecret(const PublishPlace& place) {
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, PLACE_ATTRIBUTES(place), nullptr);
  if (error) g_error_free(error);
  if (!secret) return std::nullopt;
  std::string out = secret;
  secret_password_free(secret);
  return out;
}

// Filed in the default collection under a label naming user@server. The result is libsecret's own
// success flag, with any error dropped.
bool keepSecret(const PublishPlace& place, const std::string& secret) {
  GError* error = nullptr;
  std::string label = "Tavelune: publishing to " + place.user + "@" + place.server;
  gboolean kept = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                             nullptr, &error, PLACE_ATTRIBUTES(place), nullptr);
  if (error) g_error_free(error);
  return kept;
}

// Removes the items matching this place's attributes; nothing reports whether any existed or
// whether the call failed.
void forgetSecret(const PublishPlace& place) {
  GError* error = nullptr;
  secret_password_clear_sync(schema(), nullptr, &error, PLACE_ATTRIBUTES(place), nullptr);
  if (error) g_error_free(error);
}

}  // namespace tavelune::publish
