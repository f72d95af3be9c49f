# slf_app_id(OUT address): the application id, the maker's domain reversed, then the program:
# example.lawfirm.ShouLiFei for https://www.lawfirm.example. "www" names the web server, not the maker,
# so it is left out; hyphens and leading digits, which ids must not have, become underscores as in D-Bus
# names. The desktop entry's file is named by it, and the Linux program says it to the desktop.
function(slf_app_id out address)
  string(REGEX REPLACE "^[^:]*://([^:/]+).*$" "\\1" host "${address}")
  string(TOLOWER "${host}" host)
  string(REGEX REPLACE "^www\\." "" domain "${host}")
  string(REPLACE "." ";" labels "${domain}")
  list(REVERSE labels)
  set(id "")
  foreach(label IN LISTS labels)
    string(REPLACE "-" "_" label "${label}")
    if(label MATCHES "^[0-9]")
      string(PREPEND label "_")
    endif()
    string(APPEND id "${label}.")
  endforeach()
  string(APPEND id "ShouLiFei")
  set(${out} "${id}" PARENT_SCOPE)
  set(${out}_DOMAIN "${domain}" PARENT_SCOPE)
endfunction()
