# The web page: Debian's emscripten toolchain, told that the target is wasm32 (its default names x86, which
# would bring in the SSE2 flags of the desktop builds), with node running the tests that need no browser.
# Node 20 looks for fetch() before the 3.1.6 runtime's own file loading unless it is told not to.
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)
find_program(NODE_JS_EXECUTABLE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${NODE_JS_EXECUTABLE};--no-experimental-fetch" CACHE STRING
    "Runs the wasm tests that need no browser")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
