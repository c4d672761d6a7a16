# Shared build settings: warnings, sanitizers, and the helper that declares a test binary.

add_library(orv_warnings INTERFACE)
target_compile_options(orv_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wmissing-include-dirs)
# GCC 12 reports "literal" + std::string as an overlapping memcpy inside libstdc++ once inlined at -O3
# or with the sanitizers (GCC bugs 105329, 105651, mended in 13): a false report on every such line.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(orv_warnings INTERFACE -Wno-restrict)
endif()

if(SANITIZE STREQUAL "thread")
  # -DSANITIZE=thread: data races between the window's thread and the works apart from it
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  # what Qt's own threads do unseen by the sanitizer is suppressed by name only (tests/sanitizer/tsan.supp)
  set(ORVANEL_SANITIZER_ENV
    "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/tsan.supp")
elseif(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Leaks reported inside fontconfig are its own cache, not ours: suppressed by library name only.
  set(ORVANEL_SANITIZER_ENV
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1")
endif()

# orvanel_test(<name> LABEL <layer> SOURCES <files...> LIBS <targets...>)
# One GoogleTest binary; each of its test cases is one CTest entry under the layer's label (listed
# when ctest runs), so that `ctest -j` spreads a long program over the cores. It links the test
# doubles. ORVANEL_TEST_DIR points at the test's source folder, where its fixtures live.
include(GoogleTest)
function(orvanel_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} orv_testing orv_warnings GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ORVANEL_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set(env "QT_QPA_PLATFORM=offscreen" ${ORVANEL_SANITIZER_ENV})
  # a list inside a property value keeps its separators escaped
  string(REPLACE ";" "\\;" env "${env}")
  # an emulated build (the 32-bit one under qemu, x87 arithmetic in software) runs its tests some
  # hundred times slower: the brute-force comparisons need that much more time
  set(timeout 300)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(timeout 6000)
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${timeout} ENVIRONMENT "${env}")
endfunction()

# orvanel_check_include_dirs(<folder>...)
# Every include folder a library of these folders sets lies inside the project (source or build tree):
# an include folder such as "/" or "/.." would let a header be found under any name.
function(orvanel_check_include_dirs)
  foreach(dir IN LISTS ARGN)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(own ${target} INCLUDE_DIRECTORIES)
      get_target_property(exported ${target} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(inc IN LISTS own exported)
        if(inc MATCHES "-NOTFOUND$" OR inc MATCHES "^\\$<")
          continue()
        endif()
        cmake_path(NORMAL_PATH inc)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${inc}" in_source)
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${inc}" in_build)
        if(NOT in_source AND NOT in_build)
          message(FATAL_ERROR "${target}: include folder ${inc} lies outside the project")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# orvanel_layer_rules(<layer folder>...)
# Writes which layers each layer may include (itself and the layers it links, transitively) and
# registers the test that checks every include of src/ against it. Run once the layers are added.
function(orvanel_layer_rules)
  set(rules "set(ORVANEL_LAYER_FOLDERS ${ARGN})\n")
  foreach(layer IN LISTS ARGN)
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/src/${layer} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      set(folder_of_${target} ${layer})
    endforeach()
  endforeach()
  foreach(layer IN LISTS ARGN)
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/src/${layer} PROPERTY BUILDSYSTEM_TARGETS)
    set(allowed ${layer})
    set(pending ${targets})
    set(seen "")
    while(pending)
      list(POP_FRONT pending target)
      if(target IN_LIST seen OR NOT TARGET ${target})
        continue()
      endif()
      list(APPEND seen ${target})
      if(DEFINED folder_of_${target})
        list(APPEND allowed ${folder_of_${target}})
      endif()
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(links ${target} ${property})
        if(links)
          list(APPEND pending ${links})
        endif()
      endforeach()
    endwhile()
    list(REMOVE_DUPLICATES allowed)
    string(MAKE_C_IDENTIFIER "${layer}" id)
    string(APPEND rules "set(ORVANEL_LAYER_ALLOWED_${id} ${allowed})\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layers.cmake "${rules}")
  add_test(NAME layering
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src -DRULES=${PROJECT_BINARY_DIR}/layers.cmake
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
  set_tests_properties(layering PROPERTIES LABELS "build")
endfunction()
