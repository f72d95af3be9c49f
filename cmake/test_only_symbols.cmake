# The check that the programs carry nothing that only tests, probes or benchmarks use, over every target
# of the build: the product is each library outside tests/, bench/ and ui/testing/ (fee/ and common/ as
# the pure libraries they are), the test side every library and program in them
# (tests/test_only_symbols.py).

function(_slf_collect_targets dir)
  get_directory_property(targets DIRECTORY "${dir}" BUILDSYSTEM_TARGETS)
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${dir}" NORMALIZE ours)
  file(RELATIVE_PATH where "${PROJECT_SOURCE_DIR}" "${dir}")
  set(test_side OFF)
  if(where MATCHES "^(tests|bench|ui/testing)(/|$)" OR where MATCHES "/tests(/|$)")
    set(test_side ON)
  endif()
  foreach(target IN LISTS targets)
    if(NOT ours)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(test_side AND type MATCHES "^(EXECUTABLE|SHARED_LIBRARY)$")
      set_property(GLOBAL APPEND PROPERTY SLF_TEST_FILES "$<TARGET_OBJECTS:${target}>")
    elseif(test_side AND type STREQUAL "STATIC_LIBRARY")
      set_property(GLOBAL APPEND PROPERTY SLF_TEST_FILES "$<TARGET_FILE:${target}>")
    elseif(NOT test_side AND type STREQUAL "STATIC_LIBRARY" AND where MATCHES "^(fee|common)$")
      set_property(GLOBAL APPEND PROPERTY SLF_LIBRARY_FILES "$<TARGET_FILE:${target}>")
    elseif(NOT test_side AND type STREQUAL "STATIC_LIBRARY")
      set_property(GLOBAL APPEND PROPERTY SLF_PRODUCT_FILES "$<TARGET_FILE:${target}>")
    endif()
  endforeach()
  get_directory_property(subdirs DIRECTORY "${dir}" SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _slf_collect_targets("${subdir}")
  endforeach()
endfunction()

# Adds the test program_uses_what_it_carries.
function(slf_test_only_symbols_check)
  _slf_collect_targets("${PROJECT_SOURCE_DIR}")
  get_property(product GLOBAL PROPERTY SLF_PRODUCT_FILES)
  get_property(libraries GLOBAL PROPERTY SLF_LIBRARY_FILES)
  get_property(tests GLOBAL PROPERTY SLF_TEST_FILES)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  # The console program's objects on Windows carry code for optimisation across files too
  # (fee/CMakeLists.txt): nm is to read their own symbols, not that code's.
  set(object_format)
  if(WIN32)
    set(object_format --object-format pe-i386)
  endif()
  add_test(NAME program_uses_what_it_carries
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/test_only_symbols.py ${CMAKE_NM} ${CMAKE_OBJDUMP}
                   --programs $<TARGET_FILE:shoulifei> $<TARGET_FILE:shoulifei-fee>
                   --entries $<TARGET_OBJECTS:shoulifei> $<TARGET_OBJECTS:shoulifei-fee>
                   --product ${product} --libraries ${libraries} --tests ${tests}
                   # The property contract's reads and writes and the by-name lookup and error sink of a
                   # window: the layer's interface to any window, which the programs do not all use; and the
                   # one-column plan, which only the page uses and every build tests.
                   --offered ui::Window::Id ui::Window::Top ui::Window::ScrollMax ui::Window::SetScrollValue
                             ui::Window::SetErrorSink ui::NeedsNarrowPlan ui::PlanNarrowLayout
                   ${object_format}
           COMMAND_EXPAND_LISTS)
endfunction()
