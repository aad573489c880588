# The desktop game `solvarn`: the game in a window, with the SDL backend.
if(SOLVARN_SDL)
  file(GLOB DESKTOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/desktop/*.cpp)
  add_executable(solvarn ${DESKTOP_SOURCES})
  target_link_libraries(solvarn PRIVATE game host engine_sdl engine_sqlite savefile)
  target_compile_definitions(solvarn PRIVATE SOLVARN_ASSETS_DIR="${SOLVARN_ASSETS_DIR}")
endif()
