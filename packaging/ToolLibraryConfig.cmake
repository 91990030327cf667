# find_package(ToolLibrary CONFIG): ToolLibrary::tool_library and the platform it runs on.
include("${CMAKE_CURRENT_LIST_DIR}/ToolLibraryTargets.cmake")
