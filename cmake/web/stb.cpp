// stb's implementations for the browser build; the desktop links Debian's libstb.
// The font packer places glyphs with stb_rect_pack there, and the font code uses
// that packer's rectangle type, so it comes first here too: without it stb_truetype
// falls back to a packer of its own with another rectangle layout.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
