# Integration tests: the real executable under Xvfb and a private session bus.
# tavelune-automation is the same program with WebKit's automation allowed, so
# that WebKitWebDriver can drive its page; the shipped `tavelune` has no such switch.
add_executable(tavelune-automation host/tests/integration/automation_main.cpp)
target_link_libraries(tavelune-automation PRIVATE tavelune_shell)

add_executable(close_window host/tests/integration/close_window.c)
target_link_libraries(close_window PRIVATE PkgConfig::X11)
add_executable(window_colour host/tests/integration/window_colour.c)
target_link_libraries(window_colour PRIVATE PkgConfig::X11)
add_executable(colour_window host/tests/integration/colour_window.c)
target_link_libraries(colour_window PRIVATE PkgConfig::X11)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
add_executable(portal_backend host/tests/integration/portal_backend.c)
target_link_libraries(portal_backend PRIVATE PkgConfig::GIO)

find_program(NODE node REQUIRED)
file(GLOB INTEGRATION_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/tests/integration/*.test.mjs)
foreach(test_file IN LISTS INTEGRATION_TESTS)
  get_filename_component(test_name ${test_file} NAME_WE)
  add_test(NAME integration.${test_name}
           COMMAND ${NODE} --test ${test_file})
  set_tests_properties(integration.${test_name} PROPERTIES
    ENVIRONMENT "TAVELUNE_BIN=$<TARGET_FILE:tavelune>;TAVELUNE_TEST_BIN=$<TARGET_FILE:tavelune-automation>;TAVELUNE_CLOSE_WINDOW=$<TARGET_FILE:close_window>;TAVELUNE_WINDOW_COLOUR=$<TARGET_FILE:window_colour>;TAVELUNE_COLOUR_WINDOW=$<TARGET_FILE:colour_window>;TAVELUNE_PORTAL_BACKEND=$<TARGET_FILE:portal_backend>"
    TIMEOUT 1200)
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
add_test(NAME desktop_entry.valid
         COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/desktop/org.tavelune.Tavelune.desktop)
