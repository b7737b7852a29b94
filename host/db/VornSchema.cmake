# vorn_schema(<target> [PASTA <name>] [DIR <dir>]): compiles the migrations of a folder's
# schema/ directory (NNNN_name.sql, NNNN_name.sqlite.sql, NNNN_name.pg.sql) into <target>,
# which registers them with the migration runner when the library loads.
# <target> must be a shared library or plug-in (static initialisers of static libraries may be dropped)
# and be defined in the calling folder (the generated source belongs to that folder).
function(vorn_schema target)
  cmake_parse_arguments(A "" "PASTA;DIR" "" ${ARGN})
  set(gerador ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/GerarSchema.cmake)
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR}/schema)
  endif()
  if(NOT A_PASTA)
    file(RELATIVE_PATH A_PASTA ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB arquivos CONFIGURE_DEPENDS ${A_DIR}/*.sql)
  list(SORT arquivos)
  # One generated source per target and folder: a library may embed several schema folders.
  string(MAKE_C_IDENTIFIER "${target}_${A_PASTA}" ident)
  set(saida ${CMAKE_CURRENT_BINARY_DIR}/${ident}_schema.cpp)
  add_custom_command(OUTPUT ${saida}
    COMMAND ${CMAKE_COMMAND} -DPASTA=${A_PASTA} -DSAIDA=${saida} -DIDENT=${ident}
            "-DARQUIVOS=${arquivos}" -P ${gerador}
    DEPENDS ${arquivos} ${gerador}
    COMMENT "Migrações de ${A_PASTA}"
    VERBATIM)
  target_sources(${target} PRIVATE ${saida})
  if(NOT "${target}" STREQUAL "VornHostDb")
    target_link_libraries(${target} PRIVATE VornHostDb)
  endif()
endfunction()
