# The browser build: the page shell, slots.js, slots.wasm and slots.data (machines and fonts)
# in VEXO_WEB_OUT, a static folder any web server can serve.
set(VEXO_WEB_OUT ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder the page is built into")
find_program(VEXO_HOST_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# What the page's test asks the running game; linked into the program itself so it is kept.
target_sources(slots PRIVATE ${CMAKE_SOURCE_DIR}/src/app/web/BrowserHooks.cpp)

file(GLOB_RECURSE web_font_inputs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
     ${CMAKE_SOURCE_DIR}/data/*.json)
set(web_fonts ${CMAKE_BINARY_DIR}/fonts)
add_custom_command(
  OUTPUT ${web_fonts}/noto/NotoColorEmoji.ttf ${web_fonts}/dejavu/DejaVuSans.ttf ${web_fonts}/dejavu/DejaVuSans-Bold.ttf
  COMMAND ${VEXO_HOST_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web-fonts.py ${web_fonts} ${CMAKE_SOURCE_DIR}/src
          ${CMAKE_SOURCE_DIR}/data
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web-fonts.py ${web_font_inputs}
  COMMENT "Cutting the fonts down to the characters the game uses")
add_custom_target(web_fonts DEPENDS ${web_fonts}/noto/NotoColorEmoji.ttf)
add_dependencies(slots web_fonts)

file(GLOB_RECURSE web_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set_target_properties(slots PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${VEXO_WEB_OUT}
                      LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${web_data};${web_fonts}/noto/NotoColorEmoji.ttf")
target_link_options(slots PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -lidbfs.js -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  # SDL's browser code calls these page helpers, which only Emscripten's own SDL would pull in.
  # (Read from a file: their names start with a dollar sign, which no shell passes on unharmed.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-page-helpers.json
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${web_fonts}@/usr/share/fonts/truetype")
add_custom_command(TARGET slots POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${VEXO_WEB_OUT}/index.html)
