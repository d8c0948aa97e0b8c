# The browser build's libraries. Emscripten brings OpenAL, WebGL2 and the C++ library;
# SDL2 and Bullet come from the prefix scripts/web-deps builds from Debian's sources,
# and the header-only libraries from that prefix's copies (the system's CMake configs
# for them add /usr/include, whose host headers em++ must not see). Each is an imported
# target under the name the native build's find_package calls give it.
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-deps --print-prefix
                OUTPUT_VARIABLE web_prefix OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(FISTLINE_WEB_PREFIX "${web_prefix}" CACHE PATH "SDL2, Bullet and headers built for WebAssembly")
if(NOT EXISTS ${FISTLINE_WEB_PREFIX}/.complete)
  message(FATAL_ERROR "No WebAssembly libraries in ${FISTLINE_WEB_PREFIX}: run scripts/install-deps --web")
endif()
set(web_include ${FISTLINE_WEB_PREFIX}/include)
set(web_lib ${FISTLINE_WEB_PREFIX}/lib)

function(web_imported name)
  cmake_parse_arguments(W "" "" "INCLUDE;LINK;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDE}"
                        INTERFACE_LINK_LIBRARIES "${W_LINK}" INTERFACE_LINK_OPTIONS "${W_OPTIONS}")
endfunction()

web_imported(glm::glm INCLUDE ${web_include})
web_imported(nlohmann_json::nlohmann_json INCLUDE ${web_include})
web_imported(CLI11::CLI11 INCLUDE ${web_include})
web_imported(SDL2::SDL2 INCLUDE ${web_include}/SDL2 LINK ${web_lib}/libSDL2.a)
web_imported(PkgConfig::BULLET INCLUDE ${web_include}/bullet
             LINK ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
web_imported(OpenAL::OpenAL OPTIONS -lopenal)
# WebGL2 stands where libepoxy's GL 3.3 is on the desktop. The renderer draws with
# WebGL2's core alone, so the context does not turn on every extension the browser
# offers (a call each, tens of milliseconds of the page's start).
web_imported(PkgConfig::EPOXY OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
             -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)

# stb's implementations, which the desktop takes from Debian's libstb.
add_library(stb STATIC ${CMAKE_SOURCE_DIR}/cmake/web/stb.cpp)
target_include_directories(stb PUBLIC ${web_include})

# libc++ 13 keeps <coroutine> under std::experimental and lacks std::bit_cast and
# the float conversions of <charconv>: headers of ours fill them in.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/compat)

# Exceptions are caught where a file throws or catches (a damaged save is a caught
# parse error, not a crash): those files are compiled with them and the rest
# without. Emscripten lowers every call that may unwind into a call through
# JavaScript, which makes code with exceptions larger and slower; a file that
# gains a try or a throw fails to compile here until it is named below (the
# programs' own files: src/app/CMakeLists.txt). Without exceptions a header's throw
# becomes an abort, and the linker keeps one copy of each header function: so every
# file that reads values with nlohmann-json's throwing accessors (get, at) is named
# too, and the replay's catch meets a throw. Elsewhere an exception a sequence's
# body lets out ends the page rather than the sequence (on the desktop, a log line).
add_compile_options(-fno-exceptions -Wno-deprecated-experimental-coroutine)
set_source_files_properties(
  src/platform/seq/Sequence.cpp src/platform/scene/Template.cpp src/platform/nrbf/NrbfReader.cpp
  src/platform/input/Input.cpp src/platform/sdk/AdSettings.cpp src/platform/sdk/Device.cpp
  src/platform/storage/SettingsStore.cpp
  PROPERTIES COMPILE_OPTIONS -fexceptions)
add_link_options(-fexceptions)

# The browser build's test programs (the codec's tests, the fuzz targets' seed
# corpora): WebAssembly under Node on the host's files, where size_t is 32 bits.
# They are not built for size, so they keep exceptions throughout (GoogleTest too).
function(fistline_web_test_program target)
  target_compile_options(${target} PRIVATE -fexceptions)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
                      -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endfunction()
