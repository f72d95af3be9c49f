# The maker's details, build-time settings with defaults, checked here once for every folder that uses
# them: the window's texts (app/), the desktop file name (ui/qt/), the packages and the tests. Sets
# SLF_APP_ID, the application id made from the home page's address (cmake/app_id.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/maker_details.cmake)
set(SLF_HOME_PAGE_ADDRESS "${SLF_PLACEHOLDER_HOME_PAGE_ADDRESS}" CACHE STRING "The maker's home page: scheme and host only")
set(SLF_MAKER_FIRM_NAME "${SLF_PLACEHOLDER_MAKER_FIRM_NAME}" CACHE STRING "The maker's firm")
set(SLF_MAKER_AUTHOR_NAME "${SLF_PLACEHOLDER_MAKER_AUTHOR_NAME}" CACHE STRING "The author, a lawyer of the firm")
set(SLF_MAKER_TELEPHONE "${SLF_PLACEHOLDER_MAKER_TELEPHONE}" CACHE STRING "The maker's telephone number")

# The address reaches the shell in the ANSI code page, and all four become C++ string literals.
if(NOT SLF_HOME_PAGE_ADDRESS MATCHES "^[A-Za-z][A-Za-z0-9+.-]*://[A-Za-z0-9.-]+(:[0-9]+)?$")
  message(FATAL_ERROR "SLF_HOME_PAGE_ADDRESS must be a scheme and a host name only, without path or trailing slash")
endif()
foreach(detail SLF_MAKER_FIRM_NAME SLF_MAKER_AUTHOR_NAME SLF_MAKER_TELEPHONE)
  if("${${detail}}" MATCHES "[\"\\\\\r\n]")
    message(FATAL_ERROR "${detail} must not hold quotes, backslashes or line breaks")
  endif()
endforeach()

slf_say_placeholder_maker_details()

slf_app_id(SLF_APP_ID "${SLF_HOME_PAGE_ADDRESS}")
