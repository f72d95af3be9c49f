# The program icon is kept as pixel art text; the .ico and PNGs are generated at build time.
#
# program_icon(OUT_VAR) sets OUT_VAR to the .ico path, and PROGRAM_ICON_PNG16 / PROGRAM_ICON_PNG32
# to the PNGs, all in the caller's scope, and adds the target program_icon that makes them.
# A custom command's outputs are only known in the directory that defines it, so call this from the
# directory whose targets use the files, or make those targets depend on program_icon. Call it once.

function(program_icon OUT_VAR)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)

  get_filename_component(root "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." ABSOLUTE)
  set(script "${root}/tools/make_icon.py")
  set(art_dir "${root}/app/icon")
  set(art "${art_dir}/icon32_mono.txt" "${art_dir}/icon32.txt" "${art_dir}/icon16.txt")

  set(out_dir "${CMAKE_BINARY_DIR}/icon")
  set(ico "${out_dir}/program.ico")
  set(png16 "${out_dir}/program-16.png")
  set(png32 "${out_dir}/program-32.png")

  add_custom_command(
    OUTPUT "${ico}" "${png16}" "${png32}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${out_dir}"
    COMMAND "${Python3_EXECUTABLE}" "${script}"
            --ico "${ico}" --png16 "${png16}" --png32 "${png32}" "${art_dir}"
    DEPENDS "${script}" ${art}
    COMMENT "Generating the program icon"
    VERBATIM)
  add_custom_target(program_icon DEPENDS "${ico}" "${png16}" "${png32}")

  set(${OUT_VAR} "${ico}" PARENT_SCOPE)
  set(PROGRAM_ICON_PNG16 "${png16}" PARENT_SCOPE)
  set(PROGRAM_ICON_PNG32 "${png32}" PARENT_SCOPE)
endfunction()
