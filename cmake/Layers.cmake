# One-way layers that the build enforces. A layer is a static library over folders of its own;
# it may include from those folders and from the folders of the layers it REACHES, nothing
# else, and its includes are checked before any of its files compiles. With LINK_CHECK (the
# layers that others build on) it is also linked whole, with only the layers it links, into a
# program that does nothing: a call that runs up or sideways is then an undefined reference,
# whatever links it later. The fuzz build, whose objects want libFuzzer, skips that program.
#   layer(TARGET FOLDERS folder... [REACHES folder...] [LINK_CHECK])
# Folders are named from the project's root ("platform/dos"); a folder holds only the files
# directly in it, a subfolder being named on its own.
function(layer target)
  cmake_parse_arguments(ARG "LINK_CHECK" "" "FOLDERS;REACHES" ${ARGN})
  set(files "")
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB folder_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
         ${PROJECT_SOURCE_DIR}/${folder}/*.hpp)
    list(APPEND files ${folder_files})
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} "-DFILES=${files}"
            "-DALLOWED=${ARG_FOLDERS};${ARG_REACHES}" -DLAYER=${target} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_layer_includes.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/check_layer_includes.cmake
    COMMENT "Checking that ${target} includes only its own layer and those below it"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)

  if(ARG_LINK_CHECK AND NOT FUZZ)
    set(program_source ${CMAKE_CURRENT_BINARY_DIR}/${target}_link_check.cpp)
    file(CONFIGURE OUTPUT ${program_source} CONTENT "int main() { return 0; }\n")
    add_executable(${target}_link_check ${program_source})
    target_link_libraries(${target}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  endif()
endfunction()
