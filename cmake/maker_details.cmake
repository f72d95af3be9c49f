# The maker's details that a build is given (SLF_HOME_PAGE_ADDRESS, SLF_MAKER_FIRM_NAME,
# SLF_MAKER_AUTHOR_NAME, SLF_MAKER_TELEPHONE): the placeholders they default to, which name no real firm,
# and the one message of a build that keeps any of them. Included by cmake/maker.cmake and by its test alone.

set(SLF_PLACEHOLDER_HOME_PAGE_ADDRESS "https://www.lawfirm.example")
set(SLF_PLACEHOLDER_MAKER_FIRM_NAME "某某律师事务所")
set(SLF_PLACEHOLDER_MAKER_AUTHOR_NAME "某某")
set(SLF_PLACEHOLDER_MAKER_TELEPHONE "010-00000000")

function(slf_say_placeholder_maker_details)
  set(placeholders "")
  foreach(detail HOME_PAGE_ADDRESS MAKER_FIRM_NAME MAKER_AUTHOR_NAME MAKER_TELEPHONE)
    if("${SLF_${detail}}" STREQUAL "${SLF_PLACEHOLDER_${detail}}")
      list(APPEND placeholders "SLF_${detail}=${SLF_${detail}}")
    endif()
  endforeach()
  if(placeholders)
    list(JOIN placeholders "\n  " placeholders)
    message(WARNING
      "This build shows placeholder maker's details in the window, the packages and the links:\n"
      "  ${placeholders}\n"
      "Set the real ones when configuring, e.g. cmake --preset linux -DSLF_MAKER_FIRM_NAME=... "
      "(README, Building by hand).")
  endif()
endfunction()

# cmake -P: the test's own run, with the details as -D settings.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  foreach(detail HOME_PAGE_ADDRESS MAKER_FIRM_NAME MAKER_AUTHOR_NAME MAKER_TELEPHONE)
    if(NOT DEFINED SLF_${detail})
      set(SLF_${detail} "${SLF_PLACEHOLDER_${detail}}")
    endif()
  endforeach()
  slf_say_placeholder_maker_details()
endif()
