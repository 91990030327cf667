# libpng and zlib as static archives, the imported targets ToolLibrary::png and
# ToolLibrary::zlib: the same lookup serves this build and a project that finds the installed
# package, whose platform library links them.
if(NOT TARGET ToolLibrary::png)
  find_library(TOOL_LIBRARY_PNG_ARCHIVE NAMES libpng16.a libpng.a REQUIRED)
  find_library(TOOL_LIBRARY_ZLIB_ARCHIVE NAMES libz.a REQUIRED)
  find_path(TOOL_LIBRARY_PNG_INCLUDE png.h REQUIRED)
  add_library(ToolLibrary::zlib STATIC IMPORTED GLOBAL)
  set_target_properties(ToolLibrary::zlib PROPERTIES IMPORTED_LOCATION "${TOOL_LIBRARY_ZLIB_ARCHIVE}")
  add_library(ToolLibrary::png STATIC IMPORTED GLOBAL)
  set_target_properties(ToolLibrary::png PROPERTIES
    IMPORTED_LOCATION "${TOOL_LIBRARY_PNG_ARCHIVE}"
    INTERFACE_INCLUDE_DIRECTORIES "${TOOL_LIBRARY_PNG_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "ToolLibrary::zlib;m")
endif()
