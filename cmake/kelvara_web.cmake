# The browser build (Emscripten): SDL's libraries as ports/build-libraries.sh built them from
# Debian's sources, the page and its files. `make web` configures this through the web preset.
include_guard(GLOBAL)

set(KELVARA_WEB_LIBRARIES "" CACHE PATH
    "Folder that holds SDL's libraries built for the browser (ports/build-libraries.sh)")
if(NOT EXISTS ${KELVARA_WEB_LIBRARIES}/lib/libSDL2.a)
    message(FATAL_ERROR "KELVARA_WEB_LIBRARIES (${KELVARA_WEB_LIBRARIES}) holds no libSDL2.a: "
                        "`make web` builds the libraries and names their folder")
endif()

# The same target names as the desktop's pkg-config ones, each linked by its file's path: a
# bare -lSDL2_mixer would make emcc take its own SDL2 port, which it would download.
function(kelvara_web_library target file)
    add_library(${target} STATIC IMPORTED)
    set_target_properties(${target} PROPERTIES
        IMPORTED_LOCATION ${KELVARA_WEB_LIBRARIES}/lib/${file}
        INTERFACE_INCLUDE_DIRECTORIES ${KELVARA_WEB_LIBRARIES}/include/SDL2
        INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
kelvara_web_library(PkgConfig::SDL2 libSDL2.a)
kelvara_web_library(kelvara_web_freetype libfreetype.a)
kelvara_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a PkgConfig::SDL2)
kelvara_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a PkgConfig::SDL2 kelvara_web_freetype)
kelvara_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a PkgConfig::SDL2)

# The game throws its load errors up to the entry file, which reports them: catching needs
# emcc's exception support, off by default, in every object and at the link.
target_compile_options(kelvara_options INTERFACE -fexceptions)
target_link_options(kelvara_options INTERFACE -fexceptions)

# The heads-up display's face: Debian's Liberation Sans, the face fontconfig gives for Arial,
# copied in with its licence, as a page cannot reach the player's installed fonts.
set(KELVARA_WEB_FONT_SOURCE /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf)
set(KELVARA_WEB_FONT_LICENCE /usr/share/doc/fonts-liberation/copyright)
set(KELVARA_WEB_FONT font/LiberationSans-Regular.ttf)
foreach(file IN ITEMS ${KELVARA_WEB_FONT_SOURCE} ${KELVARA_WEB_FONT_LICENCE})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is missing: the web build bundles Liberation Sans "
                            "(Debian package fonts-liberation)")
    endif()
endforeach()
target_compile_definitions(kelvara_options INTERFACE
    KELVARA_BUNDLED_FONT="${KELVARA_WEB_FONT}")

# The folder any static web host serves as it is.
set(KELVARA_WEB_SITE ${CMAKE_BINARY_DIR}/site)
# The music, which the page fetches after the first frame, the menu's first (the asset list
# is read by the time the functions below are called).
macro(kelvara_web_music_files)
    set(KELVARA_WEB_MUSIC_FILES ${KELVARA_ASSET_menu_music} ${KELVARA_ASSET_songs})
endmacro()

# The files a page needs before its first frame, packed into TARGET's .data file: every asset
# but the music, and the bundled font. The music comes after, as files of its own.
function(kelvara_web_preload target)
    kelvara_web_music_files()
    set(first_frame_files ${KELVARA_ASSET_FILES} ${KELVARA_WEB_FONT})
    list(REMOVE_ITEM first_frame_files ${KELVARA_WEB_MUSIC_FILES})
    set(preloads "")
    foreach(file IN LISTS first_frame_files)
        list(APPEND preloads "SHELL:--preload-file ${KELVARA_ASSET_DIR}/${file}@${file}")
    endforeach()
    # Without these a page that opens the audio stops at once: "autoResumeAudioContext is not
    # defined". Their names start with a $, which no escaping carries through both Ninja and
    # the shell intact: emcc reads them from a response file.
    set(library_functions ${CMAKE_BINARY_DIR}/web-library-functions.rsp)
    file(WRITE ${library_functions}
        "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
    target_link_options(${target} PRIVATE ${preloads} -sALLOW_MEMORY_GROWTH=1
        @${library_functions})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
        "${KELVARA_ASSET_DIR}/${KELVARA_WEB_FONT}")
    add_dependencies(${target} assets)
endfunction()

# The page's files: the game (kelvara.js and .wasm), what the menu needs before its first
# frame in kelvara.data, and the music as files of their own, which the page fetches in the
# background once the menu shows.
function(kelvara_web_site target)
    kelvara_web_music_files()
    configure_file(${KELVARA_WEB_FONT_SOURCE} ${KELVARA_ASSET_DIR}/${KELVARA_WEB_FONT} COPYONLY)
    configure_file(${KELVARA_WEB_FONT_LICENCE}
        ${KELVARA_WEB_SITE}/font/LiberationSans-copyright.txt COPYONLY)
    kelvara_web_preload(${target})
    target_link_options(${target} PRIVATE
        # The page writes the music in as it arrives and tells the game.
        "-sEXPORTED_RUNTIME_METHODS=[FS,ccall]")
    set_target_properties(${target} PROPERTIES
        SUFFIX .js
        RUNTIME_OUTPUT_DIRECTORY ${KELVARA_WEB_SITE})
    # Compressed beside the originals, for hosts that send a file's .gz to browsers that take it
    # (scripts/serve-web.py, nginx's gzip_static): the first frame then needs half the bytes.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND gzip -9 -n -k -f kelvara.js kelvara.wasm kelvara.data
        WORKING_DIRECTORY ${KELVARA_WEB_SITE}
        VERBATIM)

    # The page, with the music files it fetches listed from the asset list.
    list(JOIN KELVARA_WEB_MUSIC_FILES "\", \"" music_items)
    set(KELVARA_WEB_MUSIC "[\"${music_items}\"]")
    configure_file(${CMAKE_SOURCE_DIR}/web/index.html.in ${KELVARA_WEB_SITE}/index.html @ONLY)
    configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${KELVARA_WEB_SITE}/LICENSE COPYONLY)
    string(REPLACE ";" "|" music_list "${KELVARA_WEB_MUSIC_FILES}")
    add_custom_target(web_music ALL
        COMMAND ${CMAKE_COMMAND} -DFROM=${KELVARA_ASSET_DIR} -DTO=${KELVARA_WEB_SITE}
                -DFILES=${music_list} -P ${CMAKE_SOURCE_DIR}/cmake/take_assets.cmake
        COMMENT "Copying the music beside the page"
        VERBATIM)
    add_dependencies(web_music assets)
endfunction()

# The endless game's heaviest frame (bench/endless_frame.cpp) as a page of its own in
# build-web/bench/, which `make bench` runs in Chromium beside the desktop build's.
function(kelvara_web_frame_bench)
    set(folder ${CMAKE_BINARY_DIR}/bench)
    add_executable(kelvara_frame_bench ${CMAKE_SOURCE_DIR}/bench/endless_frame.cpp)
    target_link_libraries(kelvara_frame_bench PRIVATE kelvara_game)
    target_include_directories(kelvara_frame_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    kelvara_web_preload(kelvara_frame_bench)
    set_target_properties(kelvara_frame_bench PROPERTIES
        SUFFIX .js
        RUNTIME_OUTPUT_DIRECTORY ${folder})
    file(WRITE ${folder}/index.html
        "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<link rel=\"icon\" href=\"data:,\"><title>Kelvara frame benchmark</title></head>\n"
        "<body><script>\nvar Module = {\n"
        "  printErr: (line) => console.error(line),\n"
        "  // The dummy audio driver needs a thread, which a page has not.\n"
        "  preRun: [() => { ENV.SDL_AUDIODRIVER = \"emscripten\"; }],\n"
        "};\n</script>\n"
        "<script src=\"kelvara_frame_bench.js\"></script></body></html>\n")
endfunction()
