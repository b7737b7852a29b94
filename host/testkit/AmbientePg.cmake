# Stand-in until vorn_db_test passes its environment list intact: gtest_discover_tests
# splits "ENVIRONMENT a;b;c" into separate arguments, so the pg copies of a database test
# lose VORN_TEST_ENGINE=pg and run on SQLite. vorn_db_test_ambiente(<target>) adds a test
# include file that sets the whole environment again on the pg copies once they are known.
function(vorn_db_test_ambiente target)
  set(arquivo ${CMAKE_CURRENT_BINARY_DIR}/${target}_ambiente_pg.cmake)
  file(WRITE ${arquivo}
    "foreach(t IN LISTS ${target}_TESTS)\n"
    "  if(t MATCHES \"^${target}\\\\.pg\\\\.\")\n"
    "    set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;VORN_PLUGIN_DIR=${VORN_PLUGIN_DIR};VORN_TEST_ENGINE=pg\")\n"
    "  endif()\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${arquivo})
endfunction()
