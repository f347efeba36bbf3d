# Helpers shared by the folders: one static library per src/ folder, one test program per tests/ folder.

# The project's own code compiles warning-free: a warning fails the build (JXC_WERROR OFF turns that off locally).
# Kinds are written as designated initializers that leave the defaults out, which is not a fault here.
option(JXC_WERROR "Fail the build on a warning in the project's own code" ON)
set(JXC_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
if(JXC_WERROR)
  list(APPEND JXC_WARNINGS -Werror)
endif()

# Two precompiled headers, each compiled once and loaded by every source of its targets: Qt Core only, for the
# layers that hold no widget (core, posting), and Qt Widgets besides for the rest.
function(jxc_pch_target name header)
  file(WRITE ${CMAKE_BINARY_DIR}/generated/${name}_anchor.cpp "// anchors a shared precompiled header\n")
  add_library(${name} STATIC ${CMAKE_BINARY_DIR}/generated/${name}_anchor.cpp)
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_compile_options(${name} PRIVATE ${JXC_WARNINGS})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/${header})
endfunction()
jxc_pch_target(jxc_pch_core pch_core.h Qt6::Core)
jxc_pch_target(jxc_pch pch.h Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Network)

# jxc_library(<name> [WIDGETS] [DEPS <targets...>] [SOURCES <files...>]): builds src/<name>/*.cpp (or the files
# named) into the static library jxc_<name>. Only a library that says WIDGETS links Qt Gui and Widgets, and a
# library without widgets may depend only on libraries without widgets, so the layer rule is a build rule.
function(jxc_library name)
  cmake_parse_arguments(A "WIDGETS" "" "DEPS;SOURCES" ${ARGN})
  if(A_SOURCES)
    list(TRANSFORM A_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE srcs)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(jxc_${name} STATIC ${srcs})
  target_include_directories(jxc_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(jxc_${name} PRIVATE ${JXC_WARNINGS})
  set_property(GLOBAL PROPERTY JXC_WIDGETS_jxc_${name} ${A_WIDGETS})
  if(A_WIDGETS)
    target_link_libraries(jxc_${name} PUBLIC ${A_DEPS} Qt6::Core Qt6::Gui Qt6::Widgets)
    target_precompile_headers(jxc_${name} REUSE_FROM jxc_pch)
  else()
    foreach(dep ${A_DEPS})
      get_property(widgets GLOBAL PROPERTY JXC_WIDGETS_${dep})
      if(widgets)
        message(FATAL_ERROR "jxc_${name} holds no widget, so it cannot depend on ${dep}")
      endif()
    endforeach()
    target_link_libraries(jxc_${name} PUBLIC ${A_DEPS} Qt6::Core)
    target_precompile_headers(jxc_${name} REUSE_FROM jxc_pch_core)
  endif()
endfunction()

# The tests of test_<name> that `filter` names, each a ctest entry, with the options of gtest_discover_tests after it.
function(jxc_discover name filter)
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${filter}" ${ARGN})
endfunction()

# jxc_tests(<name> LIBS <targets...> [SLOW <gtest filter>] [SERIAL <gtest filter>] [SCREEN <gtest filter>]): builds
# tests/<name>/*.cpp into test_<name>, each test a ctest entry; the tests the SLOW filter names carry the label "slow"
# (`ctest -L slow` runs them alone, `-LE slow` all others) and a longer time limit. The tests the SERIAL filter names
# run while no other test runs: they hold what every test's server work needs (a lock on a catalogue the server's
# databases share). The tests the SCREEN filter names run a second time, as "screen:<test>" with the label "screen",
# on an X server and window manager of their own, their input sent through the server (tests/support/screen.h).
function(jxc_tests name)
  cmake_parse_arguments(A "" "SLOW;SERIAL;SCREEN" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(test_${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/main/testmain.cpp)
  target_link_libraries(test_${name} PRIVATE jxc_testsupport ${A_LIBS})
  target_compile_options(test_${name} PRIVATE ${JXC_WARNINGS})
  target_precompile_headers(test_${name} REUSE_FROM jxc_pch)
  set(apart "")
  foreach(f ${A_SLOW} ${A_SERIAL})
    if(apart)
      set(apart "${apart}:${f}")
    else()
      set(apart "${f}")
    endif()
  endforeach()
  set(quick "*")
  if(apart)
    set(quick "-${apart}")
  endif()
  if(A_SERIAL)
    jxc_discover(${name} "${A_SERIAL}" PROPERTIES RUN_SERIAL TRUE TIMEOUT 900 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  if(A_SLOW)
    jxc_discover(${name} "${A_SLOW}"
      PROPERTIES LABELS slow TIMEOUT 1800 ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  endif()
  jxc_discover(${name} "${quick}" PROPERTIES TIMEOUT 600 ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  if(A_SCREEN)
    jxc_discover(${name} "${A_SCREEN}" TEST_PREFIX "screen:"
      PROPERTIES LABELS screen TIMEOUT 900 ENVIRONMENT "JXC_TEST_SCREEN=xvfb")
  endif()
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
