# The build tree stages a runnable installation folder under ${VQ_STAGE_DIR}:
#   bin/       programs
#   dll/       PLC driver modules (scanned by the catalogue)
#   driver/    panel-side driver images
#   Firmware/  the demonstration firmware files
#   ./         the utility library builds, the version module and our platform library
# Every staged binary finds its libraries through $ORIGIN, so the staged folder and an
# installed one (cmake --install) behave the same, wherever they lie.
set(VQ_STAGE_DIR "${CMAKE_BINARY_DIR}/stage" CACHE INTERNAL "staged installation folder")

# What `cmake --install` lays out under the prefix:
#   linux  the installation folder under lib/vqscribon, the programs on the path as links
#          into it, the machine settings file, documentation, manual pages and the
#          desktop files (packaging/CMakeLists.txt); what the Debian package holds
#   stage  the staged tree itself under the prefix, nothing around it
set(VQ_INSTALL_LAYOUT "linux" CACHE STRING "Install layout: linux or stage")
set_property(CACHE VQ_INSTALL_LAYOUT PROPERTY STRINGS linux stage)
if(VQ_INSTALL_LAYOUT STREQUAL "linux")
  set(VQ_INSTALL_DIR "lib/vqscribon")
elseif(VQ_INSTALL_LAYOUT STREQUAL "stage")
  set(VQ_INSTALL_DIR ".")
else()
  message(FATAL_ERROR "VQ_INSTALL_LAYOUT is \"${VQ_INSTALL_LAYOUT}\"; use linux or stage")
endif()
# The loader needs no execute bit on a shared library, and Debian wants none.
set(VQ_LIBRARY_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(MAKE_DIRECTORY "${VQ_STAGE_DIR}/bin" "${VQ_STAGE_DIR}/dll" "${VQ_STAGE_DIR}/driver")

set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_SKIP_BUILD_RPATH OFF)

# A program in bin/.
function(vq_stage_program target)
  set_property(GLOBAL APPEND PROPERTY VQ_STAGED_TARGETS ${target})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${VQ_STAGE_DIR}/bin"
    INSTALL_RPATH "$ORIGIN/..")
  install(TARGETS ${target} RUNTIME DESTINATION "${VQ_INSTALL_DIR}/bin")
endfunction()

# A shared library in the installation folder itself, under an exact file name
# (for instance VQSeriesText_Sarvel.dll); without FILE it keeps its lib<name>.so name.
function(vq_stage_library target)
  set_property(GLOBAL APPEND PROPERTY VQ_STAGED_TARGETS ${target})
  cmake_parse_arguments(ARG "" "FILE" "" ${ARGN})
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${VQ_STAGE_DIR}"
    INSTALL_RPATH "$ORIGIN")
  if(ARG_FILE)
    set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX "" OUTPUT_NAME "${ARG_FILE}")
  endif()
  install(TARGETS ${target} LIBRARY DESTINATION "${VQ_INSTALL_DIR}" PERMISSIONS ${VQ_LIBRARY_PERMISSIONS})
endfunction()

# A PLC driver module in dll/, under its exact file name.
function(vq_stage_module target)
  set_property(GLOBAL APPEND PROPERTY VQ_STAGED_TARGETS ${target})
  cmake_parse_arguments(ARG "" "FILE" "" ${ARGN})
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME "${ARG_FILE}"
    LIBRARY_OUTPUT_DIRECTORY "${VQ_STAGE_DIR}/dll"
    INSTALL_RPATH "$ORIGIN/..")
  install(TARGETS ${target} LIBRARY DESTINATION "${VQ_INSTALL_DIR}/dll" PERMISSIONS ${VQ_LIBRARY_PERMISSIONS})
endfunction()

# A file generated or copied into the staged tree at DEST (relative to the stage root).
function(vq_stage_file src dest)
  configure_file("${src}" "${VQ_STAGE_DIR}/${dest}" COPYONLY)
  get_filename_component(dir "${dest}" DIRECTORY)
  install(FILES "${src}" DESTINATION "${VQ_INSTALL_DIR}/${dir}")
endfunction()

# A help book: the pages, style sheet and pictures of one folder of docs/manual, copied
# into the staged tree at DEST (help/NAME for the program's help file NAME.hlp,
# dll/help/NAME for a driver module's) and installed there. A changed page is copied
# again by the next build.
function(vq_stage_help source dest)
  file(GLOB files CONFIGURE_DEPENDS "${source}/*.html" "${source}/*.css" "${source}/*.png")
  if(NOT files)
    message(FATAL_ERROR "no help pages in ${source}")
  endif()
  file(REMOVE_RECURSE "${VQ_STAGE_DIR}/${dest}")
  foreach(file ${files})
    get_filename_component(name "${file}" NAME)
    configure_file("${file}" "${VQ_STAGE_DIR}/${dest}/${name}" COPYONLY)
  endforeach()
  install(FILES ${files} DESTINATION "${VQ_INSTALL_DIR}/${dest}")
endfunction()

# One GoogleTest executable per test folder; it runs against the staged tree and links the
# test-support library (tests/support). ENVIRONMENT settings|stage|program sets the suite's
# isolated environment up to that level before its first test (TestEnvironment.h).
function(vq_add_test name)
  cmake_parse_arguments(ARG "" "ENVIRONMENT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vqtestsupport GTest::gtest GTest::gtest_main GTest::gmock
    Threads::Threads)
  if(ARG_ENVIRONMENT)
    target_link_libraries(${name} PRIVATE vqtestenv_${ARG_ENVIRONMENT})
  endif()
  target_compile_definitions(${name} PRIVATE
    VQ_STAGE_DIR="${VQ_STAGE_DIR}"
    VQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VQ_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${VQ_STAGE_DIR}" INSTALL_RPATH "${VQ_STAGE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "VQ_TEST=1" LABELS ${name})
endfunction()
