# Helpers shared by the folders: one static library per src/ folder, one test program per tests/ folder.

set(JXC_PCH ${CMAKE_SOURCE_DIR}/cmake/pch.h)

# One precompiled header for every target: compiled once, loaded by each source.
file(WRITE ${CMAKE_BINARY_DIR}/generated/pch_anchor.cpp "// anchors the shared precompiled header\n")
add_library(jxc_pch STATIC ${CMAKE_BINARY_DIR}/generated/pch_anchor.cpp)
target_link_libraries(jxc_pch PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Network)
target_precompile_headers(jxc_pch PRIVATE ${JXC_PCH})

# jxc_library(<name> DEPS <targets...>): builds src/<name>/*.cpp into the static library jxc_<name>.
function(jxc_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(jxc_${name} STATIC ${srcs})
  target_include_directories(jxc_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(jxc_${name} PUBLIC ${A_DEPS} Qt6::Core Qt6::Gui Qt6::Widgets)
  target_precompile_headers(jxc_${name} REUSE_FROM jxc_pch)
endfunction()

# jxc_tests(<name> LIBS <targets...>): builds tests/<name>/*.cpp into test_<name>, each test a ctest entry.
function(jxc_tests name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(test_${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/main/testmain.cpp)
  target_link_libraries(test_${name} PRIVATE jxc_testsupport ${A_LIBS})
  target_precompile_headers(test_${name} REUSE_FROM jxc_pch)
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 600)
endfunction()

function(jxc_embed_schema)
  file(GLOB_RECURSE sqls CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/db/*.sql)
  list(SORT sqls)
  set(out ${CMAKE_BINARY_DIR}/generated/schema_scripts.cpp)
  string(REPLACE ";" "|" joined "${sqls}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DROOT=${CMAKE_SOURCE_DIR}/src "-DFILES=${joined}"
            -P ${CMAKE_SOURCE_DIR}/cmake/embed_schema.cmake
    DEPENDS ${sqls} ${CMAKE_SOURCE_DIR}/cmake/embed_schema.cmake
    COMMENT "Embedding database scripts" VERBATIM)
  add_library(jxc_schema STATIC ${out})
  target_include_directories(jxc_schema PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()
