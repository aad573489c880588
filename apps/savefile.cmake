# Export and import of a saved game, shared by the desktop game and the headless runner.
file(GLOB SAVEFILE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/savefile/*.cpp)
add_library(savefile STATIC ${SAVEFILE_SOURCES})
target_include_directories(savefile PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(savefile PUBLIC game)
