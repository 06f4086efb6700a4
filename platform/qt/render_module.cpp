// The entry of the render module: its pm::RenderImageFile and pm::RenderImage.
#include "platform/render_module.h"

extern "C" __attribute__((visibility("default")))
const pm::TRenderModule plotan_render_module = {&pm::RenderImageFile, &pm::RenderImage};
