# The page's files in ${CMAKE_BINARY_DIR}/site: our index.html, the game as ironshift.js and
# ironshift.wasm, and ironshift.data with what the game reads (content/ as it is at build time,
# the font, the runner's scripts), packed apart from the link so a content change repacks only
# the data.
set(site "${CMAKE_BINARY_DIR}/site")
set_target_properties(ironshift PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")
target_compile_definitions(ironshift PRIVATE IRONSHIFT_CONTENT_DIR="/content")
target_link_options(ironshift PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/SaveFolder.js")
set_property(TARGET ironshift APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/SaveFolder.js")

set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/* ${CMAKE_SOURCE_DIR}/tests/scripts/*.txt
  ${CMAKE_SOURCE_DIR}/tests/web/scripts/*.txt)
add_custom_command(
  OUTPUT "${site}/ironshift.data" "${site}/ironshift-data.js"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${site}"
  COMMAND python3 "${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py" "${site}/ironshift.data"
          --preload "${CMAKE_SOURCE_DIR}/content@/content" "${font}@/fonts/DejaVuSans.ttf"
          "${CMAKE_SOURCE_DIR}/tests/scripts@/scripts"
          "${CMAKE_SOURCE_DIR}/tests/web/scripts@/scripts"
          --js-output=${site}/ironshift-data.js --no-node
  DEPENDS ${packed} ${font}
  COMMENT "Packing content/ for the page")
add_custom_command(
  OUTPUT "${site}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${site}/index.html"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html")
add_custom_target(ironshift_page ALL DEPENDS "${site}/ironshift.data" "${site}/index.html")
