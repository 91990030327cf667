# find_package(ToolLibrary CONFIG): ToolLibrary::tools, the tool library's C++ face
# (#include "sylvanet/tools/tools.hpp"). It needs no other package, so nothing here can stop the
# caller's configure.
include("${CMAKE_CURRENT_LIST_DIR}/ToolLibraryTargets.cmake")
