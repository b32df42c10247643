/* A screenshot backend for the desktop portal, standing in for a desktop's own
   (GNOME's or KDE's need their compositor): the real xdg-desktop-portal serves
   the program and asks this backend to let the person pick a colour. The
   portal offers screenshots only beside an access-dialog backend, so this one
   has that too; it refuses every question. What the
   "person" does is read at each request from the file named on the command
   line: "colour <red> <green> <blue>" (fractions), "cancel", "fail", or "wait"
   (no answer until the request is closed). The backend prints "pick" for each
   request and "closed" for each closed one.
   Usage: portal_backend <bus name> <answer file>. */
#include <gio/gio.h>
#include <stdio.h>
#include <string.h>

/* main and onBus use node->interfaces by position, so the interface order matters: 0 is
   Screenshot, 1 is Request and 2 is Access. */
static const char* introspection =
    "<node>"
    " <interface name='org.freedesktop.impl.portal.Screenshot'>"
    "  <method name='Screenshot'>"
    "   <arg type='o' name='handle' direction='in'/><arg type='s' name='app_id' direction='in'/>"
    "   <arg type='s' name='parent_window' direction='in'/><arg type='a{sv}' name='options' direction='in'/>"
    "   <arg type='u' name='response' direction='out'/><arg type='a{sv}' name='results' direction='out'/>"
    "  </method>"
    "  <method name='PickColor'>"
    "   <arg type='o' name='handle' direction='in'/><arg type='s' name='app_id' direction='in'/>"
    "   <arg type='s' name='parent_window' direction='in'/><arg type='a{sv}' name='options' direction='in'/>"
    "   <arg type='u' name='response' direction='out'/><arg type='a{sv}' name='results' direction='out'/>"
    "  </method>"
    "  <property name='version' type='u' access='read'/>"
    " </interface>"
    " <interface name='org.freedesktop.impl.portal.Request'>"
    "  <method name='Close'/>"
    " </interface>"
    " <interface name='org.freedesktop.impl.portal.Access'>"
    "  <method name='AccessDialog'>"
    "   <arg type='o' name='handle' direction='in'/><arg type='s' name='app_id' direction='in'/>"
    "   <arg type='s' name='parent_window' direction='in'/><arg type='s' name='title' direction='in'/>"
    "   <arg type='s' name='subtitle' direction='in'/><arg type='s' name='body' direction='in'/>"
    "   <arg type='a{sv}' name='options' direction='in'/>"
    "   <arg type='u' name='response' direction='out'/><arg type='a{sv}' name='results' direction='out'/>"
    "  </method>"
    " </interface>"
    "</node>";

/* Parsed once in main and kept for the life of the process. */
static GDBusNodeInfo* node;
static const char* answerFile;

/* Flushes after each line, so a test reading the pipe sees every word as soon as it is said. */
static void say(const char* text) {
  printf("%s\n", text);
  fflush(stdout);
}

/* A request waiting for its answer: its object and the pending method call. */
typedef struct {
  GDBusConnection* bus;
  /* The registration id of the Request object placed at the request's handle. */
  guint object;
  /* The unanswered PickColor call; NULL once it has been answered. */
  GDBusMethodInvocation* invocation;
} Waiting;

/* Handles Close on a waiting request. It replies to Close, answers the held PickColor with
   response 2 and empty results, then unregisters the object. Unregistering comes last because it
   releases waiting through the g_free given at registration. */
static void requestCall(GDBusConnection* bus, const char* sender, const char* path, const char* interface,
                        const char* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  Waiting* waiting = data;
  (void)bus, (void)sender, (void)path, (void)interface, (void)method, (void)parameters;
  say("closed");
  g_dbus_method_invocation_return_value(invocation, NULL);
  if (waiting->invocation) {
    GVariantBuilder empty;
    g_variant_builder_init(&empty, G_VARIANT_TYPE_VARDICT);
    g_dbus_method_invocation_return_value(waiting->invocation, g_variant_new("(ua{sv})", 2, &empty));
    waiting->invocation = NULL;
  }
  g_dbus_connection_unregister_object(waiting->bus, waiting->object);
}

static const GDBusInterfaceVTable requestTable = {requestCall, NULL, NULL, {0}};

/* Any method other than PickColor, such as Screenshot, is answered at once with response 2. */
static void screenshotCall(GDBusConnection* bus, const char* sender, const char* path, const char* interface,
                           const char* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                           gpointer data) {
  (void)sender, (void)path, (void)interface, (void)data;
  GVariantBuilder results;
  g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
  if (strcmp(method, "PickColor") != 0) {
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ua{sv})", 2, &results));
    return;
  }
  say("pick");
  const char* handle = NULL;
  /* The handle is borrowed from parameters, which stay valid for this call. */
  g_variant_get(parameters, "(&o&s&s@a{sv})", &handle, NULL, NULL, NULL);
  char* answer = NULL;
  /* The file is read again for every request, so a test can change the answer between picks. An
     unreadable file leaves answer NULL, which gives response 2. */
  g_file_get_contents(answerFile, &answer, NULL, NULL);
  double red = 0, green = 0, blue = 0;
  guint32 response = 2;
  /* For example, "colour 1 0.5 0" gives response 0 with a "color" entry of (1, 0.5, 0). "fail", or
     any text not matched below, keeps response 2. */
  if (answer && sscanf(answer, "colour %lf %lf %lf", &red, &green, &blue) == 3) {
    response = 0;
    g_variant_builder_add(&results, "{sv}", "color", g_variant_new("(ddd)", red, green, blue));
  } else if (answer && strncmp(answer, "cancel", 6) == 0) {
    response = 1;
  } else if (answer && strncmp(answer, "wait", 4) == 0) {
    /* Gives no reply now. Instead it places a Request object at the handle, so that the portal's
       Close reaches requestCall, which answers the held invocation. */
    Waiting* waiting = g_new0(Waiting, 1);
    waiting->bus = bus;
    waiting->invocation = invocation;
    waiting->object = g_dbus_connection_register_object(bus, handle, node->interfaces[1], &requestTable, waiting,
                                                        g_free, NULL);
    /* The builder is not used on this path, so it is cleared here. */
    g_variant_builder_clear(&results);
    g_free(answer);
    return;
  }
  g_free(answer);
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(ua{sv})", response, &results));
}

static GVariant* screenshotProperty(GDBusConnection* bus, const char* sender, const char* path, const char* interface,
                                    const char* property, GError** error, gpointer data) {
  (void)bus, (void)sender, (void)path, (void)interface, (void)property, (void)error, (void)data;
  /* Always reports version 2, the lowest version at which the program treats PickColor as offered. */
  return g_variant_new_uint32(2);
}

static const GDBusInterfaceVTable screenshotTable = {screenshotCall, screenshotProperty, NULL, {0}};

/* Every access dialog is answered with response 2, a refusal. */
static void accessCall(GDBusConnection* bus, const char* sender, const char* path, const char* interface,
                       const char* method, GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  (void)bus, (void)sender, (void)path, (void)interface, (void)method, (void)parameters, (void)data;
  GVariantBuilder results;
  g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(ua{sv})", 2, &results));
}

static const GDBusInterfaceVTable accessTable = {accessCall, NULL, NULL, {0}};

/* Registers the Screenshot and Access objects on the portal path as soon as the bus connection is
   made. */
static void onBus(GDBusConnection* bus, const char* name, gpointer data) {
  (void)name, (void)data;
  g_dbus_connection_register_object(bus, "/org/freedesktop/portal/desktop", node->interfaces[0], &screenshotTable,
                                    NULL, NULL, NULL);
  g_dbus_connection_register_object(bus, "/org/freedesktop/portal/desktop", node->interfaces[2], &accessTable, NULL,
                                    NULL, NULL);
}

static void onName(GDBusConnection* bus, const char* name, gpointer data) {
  (void)bus, (void)name, (void)data;
  /* Said only once the bus name is owned, so a test can wait for this word before starting the
     portal. */
  say("ready");
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: portal_backend <bus name> <answer file>\n");
    return 2;
  }
  answerFile = argv[2];
  node = g_dbus_node_info_new_for_xml(introspection, NULL);
  g_bus_own_name(G_BUS_TYPE_SESSION, argv[1], G_BUS_NAME_OWNER_FLAGS_NONE, onBus, onName, NULL, NULL, NULL);
  /* Runs until the process is killed; the loop is never quit. */
  g_main_loop_run(g_main_loop_new(NULL, FALSE));
  return 0;
}
