# Writes OUTPUT, a C++ source registering the SVG files in IMAGES as bitmap resources
# (a |-separated list of id:kind:width:height:file). Run with cmake -P at build time.
string(REPLACE "|" ";" IMAGES "${IMAGES}")
set(body "")
set(n 0)
foreach(entry IN LISTS IMAGES)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 id)
  list(GET parts 1 kind)
  list(GET parts 2 width)
  list(GET parts 3 height)
  list(GET parts 4 file)
  file(READ "${file}" svg)
  string(APPEND body "constexpr BitmapResource Image${n}{${id}, ImageKind::${kind}, ${width}, ${height}, R\"svg(${svg})svg\"};\n")
  string(APPEND body "const BitmapRegistration registerImage${n}(Image${n});\n")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from the SVG files of resources/images; do not edit.
#include \"platform/restypes.h\"

namespace {

${body}
}  // namespace
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
