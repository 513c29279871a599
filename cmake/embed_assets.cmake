# Writes OUTPUT, a C++ source that holds every file of ASSET_DIR as bytes: the
# web face's page is served from the program itself, never read at run time.
#   cmake -DASSET_DIR=... -DOUTPUT=... -P embed_assets.cmake
file(GLOB assets RELATIVE ${ASSET_DIR} ${ASSET_DIR}/*)
list(SORT assets)
set(arrays "")
set(rows "")
set(index 0)
foreach(name IN LISTS assets)
  file(READ ${ASSET_DIR}/${name} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "constexpr unsigned char asset_${index}[] = {\n    ${bytes}};\n")
  string(APPEND rows "      {\"${name}\", bytes_of(asset_${index}, sizeof asset_${index})},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(text "// Made by cmake/embed_assets.cmake from src/web/assets: edit those files.
#include \"web/page_assets.h\"

namespace tarvok::web {
namespace {

${arrays}
std::string_view bytes_of(const unsigned char* bytes, std::size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
}

}  // namespace

std::span<const embedded_file> embedded_files() {
  static const embedded_file files[] = {
${rows}  };
  return files;
}

}  // namespace tarvok::web
")
# Written only when it changed, so that a build after a configure compiles nothing anew.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
