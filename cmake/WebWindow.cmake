# The window front end in the browser: emscripten's GLFW, WebGL 2 as OpenGL ES 3 (reached
# through the same <epoxy/gl.h> include as on the desktop), its OpenAL and the page's events.
target_include_directories(ironshift_window SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/web/shim)
target_link_libraries(ironshift_window PUBLIC ironshift_all stb ${third_party})
target_compile_definitions(ironshift_window PUBLIC IRONSHIFT_FONT_FILE="/fonts/DejaVuSans.ttf")
target_link_options(ironshift_window PUBLIC -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2 -lopenal)

# Most of the compile time is the standard library and the engine's headers, parsed once here.
set(web_common_headers <string> <vector> <memory> <functional> <map> <optional> <algorithm>
  "${CMAKE_SOURCE_DIR}/src/engine/Engine.h")
target_precompile_headers(ironshift_engine PRIVATE ${web_common_headers})
target_precompile_headers(ironshift_platform REUSE_FROM ironshift_engine)
target_precompile_headers(ironshift_game REUSE_FROM ironshift_engine)
target_precompile_headers(ironshift_window PRIVATE ${web_common_headers})
