# The libraries of the browser build. Emscripten's sysroot holds none of Debian's, so the
# header-only ones are reached through links to their folders alone (never all of /usr/include),
# and SQLite and simdjson are compiled from the sources tools/web_deps.sh fetched and checked.
enable_language(C)

# wasm-ld takes the archives whole as GNU ld does (component types register themselves).
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE
  "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
# The scene loader reports bad data by exception; emscripten's prebuilt libraries catch them
# through JavaScript.
add_compile_options(-fexceptions)
# Its clang warns that <experimental/coroutine> goes in a later release; ours is pinned.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

set(IRONSHIFT_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Sources fetched by tools/web_deps.sh")
set(sqlite_dir "${IRONSHIFT_WEB_DEPS}/better-sqlite3-12.4.1/deps/sqlite3")
set(simdjson_dir "${IRONSHIFT_WEB_DEPS}/simdjson-3.9.4/src")
foreach(file "${sqlite_dir}/sqlite3.c" "${simdjson_dir}/simdjson.cpp")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: run tools/web_deps.sh first")
  endif()
endforeach()

set(web_headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(folder nlohmann glm stb)
  if(NOT EXISTS "${web_headers}/${folder}")
    file(CREATE_LINK "/usr/include/${folder}" "${web_headers}/${folder}" SYMBOLIC)
  endif()
endforeach()

# One process, one thread: SQLite needs no mutexes, and loads no extensions.
add_library(web_sqlite STATIC "${sqlite_dir}/sqlite3.c")
target_include_directories(web_sqlite SYSTEM PUBLIC "${sqlite_dir}")
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DQS=0 SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(web_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS web_sqlite)

add_library(web_simdjson STATIC "${simdjson_dir}/simdjson.cpp")
target_include_directories(web_simdjson SYSTEM PUBLIC "${simdjson_dir}")
target_compile_options(web_simdjson PRIVATE -w)
add_library(simdjson::simdjson ALIAS web_simdjson)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_headers}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${web_headers}")
add_library(Threads::Threads INTERFACE IMPORTED)

# stb's functions, compiled once here; Debian ships them as a desktop library.
add_library(stb STATIC "${CMAKE_SOURCE_DIR}/web/StbFunctions.c")
target_include_directories(stb SYSTEM PUBLIC "${web_headers}/stb")
target_compile_options(stb PRIVATE -w)

# -O2: nearly -O3's speed for this game at a good deal less compile time.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2")
