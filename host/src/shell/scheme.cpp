// The app's own origin, tavelune://app: page assets from the compiled-in
// resource bundle, and the command bridge on its reserved path.
#include <memory>

#include "core/assets.h"
#include "core/url.h"
#include "shell/app.h"

namespace tavelune::shell {
namespace {

// Besides the app's own script files, one inline script runs: the preview's
// link script (PREVIEW_SCRIPT in page/render/preview-document.js), allowed by
// its hash in the preview's frame, which inherits this policy.
constexpr const char* kContentSecurityPolicy =
    "script-src 'self' 'sha256-LomDKK2+AjF9sh1dBl660/10aow+AnFB4A2MezOb2xk='; object-src 'none'; base-uri 'none'";

// Copies body into a GBytes, so callers may pass temporaries, and finishes the request with the
// given status, type and a no-store cache header. Each request may be finished only once, so every
// caller returns right after calling this. The local references to stream, bytes and response are
// dropped once the request has its own.
void finish(WebKitURISchemeRequest* request, int status, const std::string& contentType, const std::string& body) {
  GBytes* bytes = g_bytes_new(body.data(), body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  webkit_uri_scheme_response_set_content_type(response, contentType.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // These headers replace the response's own, so the type is named here too.
  soup_message_headers_append(headers, "Content-Type", contentType.c_str());
  soup_message_headers_append(headers, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// Maps a command's reply to HTTP: JSON and bytes get 200, and a rejection gets 400 with its text
// as a plain body, which the page reads as the error message.
void finishReply(WebKitURISchemeRequest* request, const Reply& reply) {
  switch (reply.kind) {
    case Reply::Kind::Json:
      // The replace handler turns invalid UTF-8 in strings into replacement characters instead of
      // throwing in the middle of a reply.
      finish(request, 200, "application/json", reply.value.dump(-1, ' ', false, Json::error_handler_t::replace));
      break;
    case Reply::Kind::Bytes:
      finish(request, 200, "application/octet-stream", reply.data);
      break;
    case Reply::Kind::Rejection:
      finish(request, 400, "text/plain; charset=utf-8", reply.data);
      break;
  }
}

// Serves a file from the compiled-in GResource bundle under TAVELUNE_RESOURCE_PREFIX. The path is
// percent-decoded before assetName judges it, and only names it accepts are looked up.
void serveAsset(WebKitURISchemeRequest* request, const std::string& path) {
  auto name = assetName(percentDecode(path));
  GBytes* bytes = nullptr;
  if (name) {
    std::string resource = std::string(TAVELUNE_RESOURCE_PREFIX) + "/" + *name;
    bytes = g_resources_lookup_data(resource.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  }
  // This covers both a path assetName refuses and an accepted name that has no resource in the
  // bundle.
  if (!bytes) {
    finish(request, 404, "text/html; charset=utf-8",
           "<!doctype html><meta charset=\"utf-8\"><title>Not found</title><p>This page is not part of Tavelune.</p>");
    return;
  }
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  // Only asset responses carry the Content-Security-Policy header, while command replies from
  // finish carry none.
  std::string type = mimeTypeFor(*name);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  // Only the app's own script files run: no inline or injected page script,
  // and none in frames (which inherit this) but the preview's link script.
  soup_message_headers_append(headers, "Content-Security-Policy", kContentSecurityPolicy);
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// True only when the address parses and both its scheme and host match the app's. A null or
// unparsable address gives false.
bool onAppOrigin(const char* address) {
  if (!address) return false;
  UrlResult parsed = parseUrl(address);
  return parsed.url && parsed.url->scheme == kScheme && parsed.url->host == std::string(kAppHost);
}

// A bridge call waiting for its body to be read.
struct PendingCall {
  // The request and its extra reference, taken in invoke, live until the reply finishes it. The
  // sink stays null when the request has no body.
  App* app;
  WebKitURISchemeRequest* request;
  Request call;
  GOutputStream* sink;
};

// A content type beginning with application/json makes the body JSON arguments, with an empty body
// counting as {}. Any other type, or none at all, passes the bytes through raw. For example,
// "application/json; charset=utf-8" is parsed, while "application/octet-stream", as publish_stage
// expects, is not.
void dispatchCall(PendingCall* pending, std::string body) {
  Request& call = pending->call;
  auto contentType = call.header("content-type");
  call.rawBody = !(contentType && contentType->rfind("application/json", 0) == 0);
  WebKitURISchemeRequest* request = pending->request;
  App& app = *pending->app;
  if (call.rawBody) {
    call.body = std::move(body);
  } else {
    // With exceptions off, bad JSON yields a discarded value instead of throwing.
    call.args = Json::parse(body.empty() ? std::string("{}") : body, nullptr, false);
    if (call.args.is_discarded()) {
      finishReply(request, Reply::reject("The command's arguments are not valid JSON."));
      g_object_unref(request);
      return;
    }
  }
  // The command may answer later (dialogs); it must answer once, on the main thread.
  auto answered = std::make_shared<bool>(false);
  // Copies of this callback share the answered flag, so a second reply is ignored. The request is
  // finished, and its reference dropped, only once.
  app.commands.dispatch(call, [request, answered](Reply reply) {
    if (*answered) return;
    *answered = true;
    finishReply(request, reply);
    g_object_unref(request);
  });
}

// Ends the asynchronous body read. A failed read rejects and releases the request here, and a
// successful one hands the collected bytes to dispatchCall, which then owns releasing it. Either
// way the sink and the pending record are freed.
void onBodyRead(GObject* source, GAsyncResult* result, gpointer data) {
  auto* pending = static_cast<PendingCall*>(data);
  GError* error = nullptr;
  g_output_stream_splice_finish(G_OUTPUT_STREAM(source), result, &error);
  if (error) {
    g_error_free(error);
    finishReply(pending->request, Reply::reject("The command's body could not be read."));
    g_object_unref(pending->request);
  } else {
    auto* memory = G_MEMORY_OUTPUT_STREAM(pending->sink);
    std::string body(static_cast<const char*>(g_memory_output_stream_get_data(memory)),
                     g_memory_output_stream_get_data_size(memory));
    dispatchCall(pending, std::move(body));
  }
  g_object_unref(pending->sink);
  delete pending;
}

void invoke(App& app, WebKitURISchemeRequest* request, const std::string& command) {
  // Commands answer only POST requests from the bridge of the app's own
  // top-level pages: a frame's script has the origin but not the token.
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  auto label = app.windowLabels.find(view);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* origin = headers ? soup_message_headers_get_one(headers, "Origin") : nullptr;
  const char* token = headers ? soup_message_headers_get_one(headers, kBridgeTokenHeader) : nullptr;
  // A view without a window label, any method but POST, a view whose current page is off the app
  // origin, an Origin header naming another origin, or a token that is missing or different is
  // refused. An absent Origin header alone is not refused.
  if (label == app.windowLabels.end() || !method || std::string(method) != "POST" ||
      !onAppOrigin(webkit_web_view_get_uri(view)) || (origin && std::string(origin) != kAppOrigin) || !token ||
      app.bridgeToken.empty() || app.bridgeToken != token) {
    finish(request, 403, "text/plain; charset=utf-8", "Only Tavelune's own pages can call Tavelune's commands.");
    return;
  }
  // The pipette window's page calls only the pipette's own commands.
  if (label->second == "picker" && command.rfind("picker_", 0) != 0) {
    finish(request, 403, "text/plain; charset=utf-8", "The pipette window calls only the pipette's commands.");
    return;
  }
  // The extra reference keeps the request alive when the command answers after onRequest has
  // returned.
  auto* pending = new PendingCall{&app, request, {}, nullptr};
  g_object_ref(request);
  pending->call.command = command;
  pending->call.window = label->second;
  if (headers) {
    // Header names are lowercased, so lookups such as "content-type" and "x-name" match whatever
    // case the page sent. A repeated header keeps its last value.
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer data) {
          std::string lower(name);
          for (char& c : lower) c = g_ascii_tolower(c);
          static_cast<Request*>(data)->headers[lower] = value;
        },
        &pending->call);
  }
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  // With no body, the call is dispatched at once and the pending record is freed here, since no
  // read will free it.
  if (!body) {
    dispatchCall(pending, {});
    delete pending;
    return;
  }
  // A resizable memory stream gathers the whole body, and the flags close both streams when the
  // splice is done.
  pending->sink = g_memory_output_stream_new_resizable();
  g_output_stream_splice_async(
      pending->sink, body,
      GOutputStreamSpliceFlags(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE | G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET),
      G_PRIORITY_DEFAULT, nullptr, onBodyRead, pending);
  // Drops the reference the body getter handed over, which this function no longer needs.
  g_object_unref(body);
}

// Requests off the app origin get a bare 404. Paths that commandFromPath recognises go to the
// command bridge, and every other path is treated as an asset.
void onRequest(WebKitURISchemeRequest* request, gpointer data) {
  App& app = *static_cast<App*>(data);
  if (!onAppOrigin(webkit_uri_scheme_request_get_uri(request))) {
    finish(request, 404, "text/plain; charset=utf-8", "Not found");
    return;
  }
  std::string path = webkit_uri_scheme_request_get_path(request);
  if (auto command = commandFromPath(path)) {
    invoke(app, request, *command);
    return;
  }
  serveAsset(request, path);
}

}  // namespace

// The app is passed as user data with no destroy notify, so it must outlive every request the web
// context routes through this scheme.
void registerScheme(App& app) {
  webkit_web_context_register_uri_scheme(app.context, kScheme, onRequest, &app, nullptr);
}

}  // namespace tavelune::shell
