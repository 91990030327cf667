# The include check of one layer (see Layers.cmake), run as a script:
#   cmake -DROOT=... -DFILES=a;b -DALLOWED=folder;... -DLAYER=name -DSTAMP=file -P this
# Every quoted include of FILES must name a header of an ALLOWED folder.
cmake_minimum_required(VERSION 3.25)
set(faults "")
foreach(file IN LISTS FILES)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    get_filename_component(folder "${header}" DIRECTORY)
    if(NOT folder IN_LIST ALLOWED)
      file(RELATIVE_PATH shown ${ROOT} ${file})
      string(APPEND faults "\n  ${shown} includes \"${header}\"")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN ALLOWED ", " allowed)
  message(FATAL_ERROR "${LAYER} reaches outside its layer and those below it (${allowed}):"
                      "${faults}")
endif()
file(TOUCH ${STAMP})
