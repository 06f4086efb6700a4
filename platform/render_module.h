// The picture writer as a loadable module (pmqt_render), for a program that keeps the Qt
// libraries out of everything but drawing: it loads the module when it writes a picture. The
// module holds only the painter surface; the platform calls it makes are those of the program
// that loads it, which must export them.
#pragma once

#include "platform/render.h"

namespace pm {

struct TRenderModule {
    bool (*RenderImageFile)(
        const std::string &path, SIZEL size, const RenderFunction &draw, TFileWriteResult *written);
    bool (*RenderImage)(
        ImageFormat format, SIZEL size, const RenderFunction &draw, std::string &bytes);
};

// The name of the module's TRenderModule, a C symbol.
inline constexpr char kRenderModuleEntry[] = "plotan_render_module";

} // namespace pm
