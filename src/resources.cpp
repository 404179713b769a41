// The program's resources, linked into its executable: the main icon, which the platform layer
// picks up by the name MAINICON. The picture is compiled in so that showing it needs no image
// reader and no image format plugin.
#include "icons/quadrato.xpm"

extern const char *const *const MAINICON;
const char *const *const MAINICON = MainIcon;
