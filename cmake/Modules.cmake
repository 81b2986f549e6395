# One static library per folder, so that a half-finished module never stops
# the others from building. Sources are found by glob; a new file is picked up
# on the next build.
function(quillamo_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# One test program per folder of tests/, linked against the given modules.
function(quillamo_tests name dir)
  # TIMEOUT: seconds a test of this program may take, for programs whose runs
  # are long by nature (the kill tests start the real program dozens of times);
  # the others keep the test command's default.
  cmake_parse_arguments(T "" "TIMEOUT" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} test_support GTest::gtest GTest::gmock GTest::gtest_main)
  set(props ENVIRONMENT "QUILLAMO_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets")
  if(T_TIMEOUT)
    list(APPEND props TIMEOUT ${T_TIMEOUT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

# Adds every direct subfolder of `dir` that has a CMakeLists.txt, in name order.
function(quillamo_add_subdirectories dir)
  file(GLOB entries RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  list(SORT entries)
  foreach(e ${entries})
    get_filename_component(sub ${e} DIRECTORY)
    add_subdirectory(${dir}/${sub})
  endforeach()
endfunction()
