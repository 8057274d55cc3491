# The browser build (cmake --preset web): the game compiled to WebAssembly with Debian's emscripten.
# Everything that differs from the desktop build's settings is here: where the libraries come from, the
# toolchain's quirks, the link settings and what the page is made of (web/ holds the page's own files).

# The toolchain's own scripts run on node and need acorn, which Debian keeps in /usr/share/nodejs.
set(ICEBERRY_WEB_NODE_PATH "/usr/share/nodejs" CACHE PATH "Where node finds acorn for emscripten's scripts")
set(ENV{NODE_PATH} "${ICEBERRY_WEB_NODE_PATH}")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${ICEBERRY_WEB_NODE_PATH})

# --- The libraries, built from the vendor folder's source archives into a cache that outlives checkouts.
if(NOT ICEBERRY_VENDOR_DIR)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-vendor-dir.sh
    OUTPUT_VARIABLE found_vendor OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(ICEBERRY_VENDOR_DIR "${found_vendor}" CACHE PATH
    "Folder of the web build's source archives with their SHA256SUMS (default: ../shared/vendor)" FORCE)
endif()
if(NOT EXISTS "${ICEBERRY_VENDOR_DIR}/SHA256SUMS")
  message(FATAL_ERROR "The web build needs the libraries' source archives: set ICEBERRY_VENDOR_DIR to the "
    "folder that holds them and their SHA256SUMS (README, \"The browser build\")")
endif()
execute_process(COMMAND emcc --version OUTPUT_VARIABLE emcc_version ERROR_QUIET)
string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" emcc_version "${emcc_version}")
file(READ "${ICEBERRY_VENDOR_DIR}/SHA256SUMS" vendor_sums)
file(READ "${PROJECT_SOURCE_DIR}/scripts/build-web-vendor.sh" vendor_recipe)
string(SHA256 vendor_key "${vendor_sums}${emcc_version}${vendor_recipe}")
string(SUBSTRING "${vendor_key}" 0 16 vendor_key)
if(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
  set(cache_home "$ENV{XDG_CACHE_HOME}")
else()
  set(cache_home "$ENV{HOME}/.cache")
endif()
# Worked out again at each configure (the archives, the recipe or the toolchain may have changed since),
# never kept in the cache, where the first folder would stay linked. Builds before kept it there.
unset(ICEBERRY_WEB_LIBS CACHE)
set(ICEBERRY_WEB_LIBS "${cache_home}/iceberry/web-libs/emscripten-${emcc_version}-${vendor_key}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${ICEBERRY_VENDOR_DIR}/SHA256SUMS" "${PROJECT_SOURCE_DIR}/scripts/build-web-vendor.sh")
if(NOT EXISTS "${ICEBERRY_WEB_LIBS}/complete")
  message(STATUS "Building the web libraries into ${ICEBERRY_WEB_LIBS} (once, a few minutes)")
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-web-vendor.sh "${ICEBERRY_VENDOR_DIR}"
    "${ICEBERRY_WEB_LIBS}" COMMAND_ERROR_IS_FATAL ANY)
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${ICEBERRY_WEB_LIBS}")
list(PREPEND CMAKE_PREFIX_PATH "${ICEBERRY_WEB_LIBS}")

# Ours, not the toolchain's stand-in for SDL (which would download SDL's sources).
find_package(SDL2 CONFIG REQUIRED PATHS "${ICEBERRY_WEB_LIBS}" NO_DEFAULT_PATH)
# SDL_image reads PNG with its built-in reader here, yet its CMake file asks for libpng all the same.
add_library(PNG::PNG INTERFACE IMPORTED)
foreach(addon SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${addon} CONFIG REQUIRED PATHS "${ICEBERRY_WEB_LIBS}" NO_DEFAULT_PATH)
endforeach()
find_package(Freetype REQUIRED)
find_package(SQLite3 REQUIRED)
# The desktop's names for what the browser build gets otherwise: the add-ons' static libraries, and
# HarfBuzz (whose own CMake file points at the wrong folder once installed).
foreach(addon SDL2_image SDL2_ttf SDL2_mixer)
  add_library(${addon}::${addon} INTERFACE IMPORTED)
  target_link_libraries(${addon}::${addon} INTERFACE ${addon}::${addon}-static)
endforeach()
add_library(PkgConfig::HarfBuzz STATIC IMPORTED)
set_target_properties(PkgConfig::HarfBuzz PROPERTIES IMPORTED_LOCATION "${ICEBERRY_WEB_LIBS}/lib/libharfbuzz.a"
  INTERFACE_INCLUDE_DIRECTORIES "${ICEBERRY_WEB_LIBS}/include/harfbuzz")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${ICEBERRY_WEB_LIBS}/include")
add_library(Threads::Threads INTERFACE IMPORTED)  # one thread: the page's

# --- Compiling. The game is built for speed: -Os makes clang 14 refuse a tail call in coroutine code.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
# clang 14 finds the coroutine support only where libc++ 13 has it (engine/core/Coroutine.h), and warns
# that it will look elsewhere from clang 15 on.
target_compile_options(iceberry_options INTERFACE -Wno-deprecated-experimental-coroutine)
# The assets are packed into the page's data file and read from /assets.
set(ICEBERRY_INSTALLED_ASSETS "/assets")

# --- Linking the page's program (called from src/CMakeLists.txt on the iceberry target).
function(iceberry_web_program target)
  set(pack "${PROJECT_BINARY_DIR}/pack")
  # SDL 2.26's audio calls these library functions from JavaScript, where the linker cannot see them.
  # Their names begin with '$', which no command line carries intact through make and the shell. The
  # page's fetch (engine/web/FetchHttpClient) hands texts back in memory it allocates.
  file(WRITE "${PROJECT_BINARY_DIR}/web-link.rsp"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']\n")
  iceberry_web_pack(${pack})
  target_link_options(${target} PRIVATE
    -O2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    "@${PROJECT_BINARY_DIR}/web-link.rsp"
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    --preload-file "${pack}/assets@/assets"
    --use-preload-cache=0)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${pack}/stamp")
  add_dependencies(${target} iceberry_web_pack)
  iceberry_web_page(${target})
endfunction()

# The files packed into iceberry.data: the assets as they are, and the fonts cut down to the characters
# the game writes (its texts and ASCII).
function(iceberry_web_pack pack)
  set(ICEBERRY_WEB_PYTHON /usr/bin/python3 CACHE FILEPATH "A Python with fontTools (Debian's python3-fonttools)")
  execute_process(COMMAND ${ICEBERRY_WEB_PYTHON} -c "import fontTools.subset" RESULT_VARIABLE no_fonttools)
  if(no_fonttools)
    message(FATAL_ERROR "${ICEBERRY_WEB_PYTHON} has no fontTools: install python3-fonttools")
  endif()
  set(subset ${ICEBERRY_WEB_PYTHON} -m fontTools.subset)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  file(GLOB_RECURSE source_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
  set(nanum /usr/share/fonts/truetype/nanum)
  add_custom_command(OUTPUT "${pack}/stamp"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${pack}/assets"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${PROJECT_SOURCE_DIR}/assets" "${pack}/assets"
    COMMAND ${CMAKE_COMMAND} -E rm -f "${pack}/assets/sounds/README.md" "${pack}/assets/sprites/README.md"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${pack}/assets/fonts"
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-font-text.sh "${PROJECT_SOURCE_DIR}" "${pack}/font-text.txt"
    COMMAND ${subset} ${nanum}/NanumSquareRoundB.ttf --text-file=${pack}/font-text.txt
      --output-file=${pack}/assets/fonts/bold.ttf --layout-features=* --no-hinting --desubroutinize
    COMMAND ${subset} ${nanum}/NanumSquareRoundR.ttf --text-file=${pack}/font-text.txt
      --output-file=${pack}/assets/fonts/regular.ttf --layout-features=* --no-hinting --desubroutinize
    COMMAND ${CMAKE_COMMAND} -E touch "${pack}/stamp"
    DEPENDS ${asset_files} ${source_files} ${PROJECT_SOURCE_DIR}/scripts/web-font-text.sh
    COMMENT "Packing the assets and cutting the fonts for the web build"
    VERBATIM)
  add_custom_target(iceberry_web_pack DEPENDS "${pack}/stamp")
endfunction()

# The page around the program (web/): copied beside iceberry.js with the build's name and file sizes
# written in, the icons drawn, every file compressed for the transfer.
function(iceberry_web_page target)
  file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
  add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/build-id.txt"
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-page.sh "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}"
      "${PROJECT_VERSION}"
    DEPENDS ${target} ${page_files} ${PROJECT_SOURCE_DIR}/scripts/web-page.sh ${PROJECT_SOURCE_DIR}/assets/icon.svg
    COMMENT "Writing the page and compressing the web build"
    VERBATIM)
  add_custom_target(iceberry_web_page ALL DEPENDS "${PROJECT_BINARY_DIR}/build-id.txt")
endfunction()
