# The program icon is kept as pixel art text; the .ico and PNGs are generated at build time.
#
# program_icon(OUT_VAR) sets OUT_VAR to the .ico path, PROGRAM_ICON_PNG_SIZES to the PNGs' sizes and
# PROGRAM_ICON_PNG<size> to each PNG (16 and 32 drawn, the larger ones whole-factor enlargements of
# them) and PROGRAM_ICON_PIXELS to a C++ header of the drawn sizes' pixels, all in the caller's scope,
# and adds the target program_icon that makes them.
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
  set(pixels "${out_dir}/program_icon_pixels.h")
  # GNOME's and KDE's application grids draw 48 to 256 px.
  set(sizes 16 32 48 64 128 256)
  set(pngs "")
  set(png_args "")
  foreach(size IN LISTS sizes)
    set(png${size} "${out_dir}/program-${size}.png")
    list(APPEND pngs "${png${size}}")
    list(APPEND png_args --png "${size}=${png${size}}")
  endforeach()

  add_custom_command(
    OUTPUT "${ico}" ${pngs} "${pixels}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${out_dir}"
    COMMAND "${Python3_EXECUTABLE}" "${script}" --ico "${ico}" ${png_args} --pixels "${pixels}" "${art_dir}"
    DEPENDS "${script}" ${art}
    COMMENT "Generating the program icon"
    VERBATIM)
  add_custom_target(program_icon DEPENDS "${ico}" ${pngs} "${pixels}")

  set(${OUT_VAR} "${ico}" PARENT_SCOPE)
  set(PROGRAM_ICON_PIXELS "${pixels}" PARENT_SCOPE)
  set(PROGRAM_ICON_PNG_SIZES ${sizes} PARENT_SCOPE)
  foreach(size IN LISTS sizes)
    set(PROGRAM_ICON_PNG${size} "${png${size}}" PARENT_SCOPE)
  endforeach()
endfunction()
