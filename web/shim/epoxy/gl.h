#pragma once
// The browser build draws through WebGL 2, which emscripten offers as OpenGL ES 3.0: the same
// subset of OpenGL the desktop build keeps to through libepoxy.
#include <GLES3/gl3.h>
