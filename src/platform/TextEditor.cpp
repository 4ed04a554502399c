// No Qt headers here: GLib's headers do not survive Qt's `signals` macro.
#include "platform/TextEditor.h"

#include <gio/gio.h>

#include <memory>

namespace platform {

namespace {

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Ref = std::unique_ptr<T, Unref>;

// g_app_info_launch runs the program through an intermediate child that it waits for itself,
// so the editor is left to init and nothing is left for us to reap: no child watch, no GLib
// main loop needed (seen with GLib 2.74). The Exec line, its field codes and quoting, Terminal=
// and the desktop-specific lists are all GIO's.
bool Launch(GAppInfo* app, GFile* file) {
  GList files{file, nullptr, nullptr};
  GError* error = nullptr;
  const bool started = g_app_info_launch(app, &files, nullptr, &error);
  g_clear_error(&error);
  return started;
}

}  // namespace

bool OpenInTextEditor(const std::string& path) {
  // Always text/plain, never the type guessed from the name: ".res" is taken for something
  // other than text.
  constexpr const char* kType = "text/plain";
  // The path's own bytes: a folder name that is not UTF-8 must reach the editor unchanged.
  const Ref<GFile> file(g_file_new_for_path(path.c_str()));
  const Ref<GAppInfo> preferred(g_app_info_get_default_for_type(kType, FALSE));
  if (preferred && Launch(preferred.get(), file.get())) return true;

  GList* recommended = g_app_info_get_recommended_for_type(kType);
  bool started = false;
  for (GList* l = recommended; l && !started; l = l->next) {
    GAppInfo* app = G_APP_INFO(l->data);
    if (!preferred || !g_app_info_equal(app, preferred.get())) started = Launch(app, file.get());
  }
  g_list_free_full(recommended, g_object_unref);
  return started;
}

}  // namespace platform
